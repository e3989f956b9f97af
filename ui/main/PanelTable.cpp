/*
 * Holds the fixed table that ties each game key to its ball-label array name and the label places
 * on its logo, and answers questions about it. FindPanelRow looks a row up by key; BallLabelName
 * and BallLabelRects turn a row into label names and pixel rectangles. BallForLabel maps a label
 * index to one of the game's balls. NumbersAsWords and DrawAsSaid build the text a screen reader
 * hears.
 */
#include "ui/main/PanelTable.h"

#include "model/Catalogue.h"
#include "model/GameText.h"
#include "model/Lotto.h"
#include "ui/common/QtText.h"
#include "ui/common/Twips.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace numbrio {

namespace {

// Ball shapes in the logos sit in one row; the first five never move.
constexpr LabelPlace kBall1{1330, 255};
constexpr LabelPlace kBall2{1890, 255};
constexpr LabelPlace kBall3{2450, 255};
constexpr LabelPlace kBall4{3000, 255};
constexpr LabelPlace kBall5{3560, 255};

// Places are listed left to right in label-index order, and BallLabelRects and BallForLabel both
// rely on that order. Each High set differs from its Low twin only in the last label's top: 240
// instead of 255.
constexpr std::array kFour{kBall1, kBall2, kBall3, kBall4};
constexpr std::array kFive{kBall1, kBall2, kBall3, kBall4, kBall5};
constexpr std::array kSixLow{kBall1, kBall2, kBall3, kBall4, kBall5, LabelPlace{4110, 255}};
constexpr std::array kSixHigh{kBall1, kBall2, kBall3, kBall4, kBall5, LabelPlace{4110, 240}};
constexpr std::array kFivePlusOneLow{kBall1, kBall2, kBall3, kBall4, kBall5, LabelPlace{4620, 255}};
constexpr std::array kFivePlusOneHigh{kBall1, kBall2, kBall3,
                                      kBall4, kBall5, LabelPlace{4620, 240}};
// Seven places, so the game shown with this set needs MainBalls + ExtraBalls equal to seven for
// every label to have a ball.
constexpr std::array kEuro{
    kBall1, kBall2, kBall3, kBall4, kBall5, LabelPlace{4290, 255}, LabelPlace{5030, 255}};
// The sixth label sits at the raised top of 240, as in the High sets, but the seventh is back at
// 255.
constexpr std::array kDailyPlay{
    kBall1, kBall2, kBall3, kBall4, kBall5, LabelPlace{4110, 240}, LabelPlace{4655, 255}};
// Only four of the shared places are used; the fifth label sits at 4110, left of kBall5.
constexpr std::array kMegaMoney{kBall1, kBall2, kBall3, kBall4, LabelPlace{4110, 255}};

// Each row's span points into the constexpr arrays above, which have static storage, so the span
// stays valid for the whole run. A panel can keep its row by reference. A game whose key has no
// row here gets no panel.
constexpr std::array<PanelRow, kGameCount> kPanels{{
    {"uklotto", "lblUKLotto", kSixLow},
    {"euromillions", "lblEuro", kEuro},
    {"thunderball", "lblThunderball", kFivePlusOneLow},
    {"floridalotto", "lblFloridaLotto", kSixLow},
    {"dailyplay", "lblDailyPlay", kDailyPlay},
    {"megamoney", "lblMegamoney", kMegaMoney},
    {"fantasy5", "lblFantasy5", kFive},
    {"texaslotto", "lblTexas", kSixLow},
    {"megamillions", "lblMegamillions", kFivePlusOneLow},
    {"play4", "lblPlay4", kFour},
    {"superlotto", "lblSuperlotto", kFivePlusOneLow},
    {"pick", "lblPick", kSixLow},
    {"bc49", "lblBC", kSixLow},
    {"649", "lbl649", kSixLow},
    {"colorado", "lblColorado", kSixHigh},
    {"connecticut", "lblConnecticut", kSixHigh},
    {"illinois", "lblIllinois", kSixHigh},
    {"indiana", "lblIndiana", kSixHigh},
    {"louisiana", "lblLouisiana", kSixHigh},
    {"massachusetts", "lblMassachusetts", kSixHigh},
    {"michigan", "lblMichigan", kSixHigh},
    {"missouri", "lblMissouri", kSixHigh},
    {"newjersey", "lblNewJersey", kSixHigh},
    {"newyork", "lblNewYork", kSixHigh},
    {"oregon", "lblOregon", kSixHigh},
    {"quebec", "lblQuebec", kSixHigh},
    {"megabucks", "lblMegabucks", kSixHigh},
    {"hotlotto", "lblHotlotto", kFivePlusOneHigh},
    {"powerball", "lblPowerball", kFivePlusOneHigh},
    {"washington", "lblWashington", kSixHigh},
    {"wisconsin", "lblWisconsin", kSixHigh},
}};

// The slot-0 Tops the arrangement has always used, for 0 to 6 played games.
static_assert(BaseTop(0) == 0 && BaseTop(1) == 1800 && BaseTop(2) == 1380 && BaseTop(3) == 960 &&
              BaseTop(4) == 540 && BaseTop(5) == 120 && BaseTop(6) == 0);

} // namespace

// A linear search by exact key. It returns a pointer into the static table, valid for the
// program's life, or nullptr when no row matches.
const PanelRow* FindPanelRow(std::string_view key) {
    const auto row = std::find_if(kPanels.begin(), kPanels.end(), [key](const PanelRow& candidate) {
        return candidate.key == key;
    });
    return row == kPanels.end() ? nullptr : &*row;
}

// For example, the row named "lblEuro" with index 3 gives "lblEuro_3". The index is not checked
// against the row's label count.
QString BallLabelName(const PanelRow& row, int index) {
    return ToQString(row.labelArray) + QLatin1Char('_') + QString::number(index);
}

// There is one rectangle per place, in the same order, so rects[i] belongs to label i. Every label
// has the same kBallLabelWidth by kBallLabelHeight size and only its corner differs.
std::vector<QRect> BallLabelRects(const PanelRow& row) {
    std::vector<QRect> rects;
    rects.reserve(row.labels.size());
    for (const LabelPlace& place : row.labels) {
        rects.push_back(TwipsRect(place.left, place.top, kBallLabelWidth, kBallLabelHeight));
    }
    return rects;
}

// The index is zero-based, while MainBall and ExtraBall count from 1. For a game with five main
// balls, index 4 gives MainBall(5), index 5 gives ExtraBall(1) and index 6 gives ExtraBall(2). No
// range check is made.
std::int16_t BallForLabel(const Lotto& game, int index) {
    return index < game.MainBalls() ? game.MainBall(index + 1)
                                    : game.ExtraBall(index - game.MainBalls() + 1);
}

// Translated under the panel's context, so these strings sit with the panel's other texts. When
// not drawn, the game's balls are never read.
QString NumbersAsWords(const Lotto& game, bool drawn) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("numbrio::LotteryPanel", text); };
    if (!drawn) {
        return tr("not drawn yet");
    }
    // Numbers are joined with ", "; an empty list gives an empty string.
    const auto joined = [](const std::vector<std::int16_t>& numbers) {
        QStringList words;
        for (const std::int16_t number : numbers) {
            words << QString::number(number);
        }
        return words.join(QStringLiteral(", "));
    };
    const QString main = joined(MainNumbers(game));
    // The bonus part is added only for games with extra balls. With main {2, 14} and extra {11}
    // the result is "2, 14, bonus 11".
    return game.ExtraBalls() > 0 ? tr("%1, bonus %2").arg(main, joined(ExtraNumbers(game))) : main;
}

// This always passes drawn as true, so it never says "not drawn yet". Callers use it only right
// after a draw.
QString DrawAsSaid(const Lotto& game) {
    return QCoreApplication::translate("numbrio::LotteryPanel", "%1: %2.")
        .arg(ToQString(game.Name()), NumbersAsWords(game, true));
}

} // namespace numbrio
