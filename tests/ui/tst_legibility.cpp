// What the user sees, measured from the rendered windows rather than read back from
// the controls: numbers and links readable on the picture under them, in the theme's
// colours, and every label wide enough for its text. Run at 1x and, by a second test
// entry, with the screen scaled 2x.

#include "DialogTestSupport.h"
#include "RandomSources.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "platform/RandomSource.h"
#include "ui/common/Theme.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/frmNumbrio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// The theme's link blue, #0A4BB5, as the program's look was chosen.
const QColor kThemeLinkBlue(0x0A, 0x4B, 0xB5);

// The pixels a label's text adds to what lies under it.
struct Ink {
    int pixels = 0;        // pixels the text changes
    double contrast = 1;   // the strongest of them against the ground under it
    QList<QColor> colours; // those drawn at full strength, the glyphs' cores
};

// Renders the label's place in its parent with the label and without it.
Ink InkOf(QLabel* label) {
    QWidget* ground = label->parentWidget();
    const QRect place = label->geometry();
    const QImage written = ground->grab(place).toImage();
    label->hide();
    const QImage bare = ground->grab(place).toImage();
    label->show();
    Ink ink;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            const QColor text = written.pixelColor(x, y);
            const QColor under = bare.pixelColor(x, y);
            if (std::abs(text.red() - under.red()) + std::abs(text.green() - under.green()) +
                    std::abs(text.blue() - under.blue()) <
                24) {
                continue;
            }
            ++ink.pixels;
            const double contrast = Contrast(text, under);
            if (contrast > ink.contrast) {
                ink.contrast = contrast;
            }
            if (text == label->palette().color(QPalette::WindowText)) {
                ink.colours.append(text);
            }
        }
    }
    return ink;
}

// Whether the label shows its whole text: one line within its width, or wrapped
// lines within its height.
bool HoldsItsText(const QLabel* label) {
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        return label->heightForWidth(label->width()) <= label->height();
    }
    const QFontMetrics metrics(label->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, 100000, 100000),
                                            Qt::AlignLeft | Qt::AlignTop, label->text());
    return text.width() <= room.width();
}

// Every shown label of the window with text of its own holds it whole.
void CheckLabelsHoldTheirTexts(QWidget& window, const QString& where) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A dotted leader runs from edge to edge; its last dot may be cut unseen.
        const bool leader = label->text().count(QLatin1Char('.')) == label->text().size();
        if (label->text().isEmpty() || leader || !label->isVisibleTo(&window)) {
            continue;
        }
        QVERIFY2(HoldsItsText(label), qPrintable(QStringLiteral("%1: %2 \"%3\" in %4 x %5")
                                                     .arg(where, label->objectName(), label->text())
                                                     .arg(label->width())
                                                     .arg(label->height())));
    }
}

} // namespace

class LegibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;
    QueuedRandomSource random_;

    static QStringList AllKeys() {
        QStringList keys;
        for (const auto& game : gLotteries) {
            keys << QString::fromStdString(game->Key());
        }
        return keys;
    }

private slots:
    void initTestCase() { CreateLotteries(); }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        SetSharedRandomSource(&random_);
    }
    void cleanup() {
        SetSharedRandomSource(nullptr);
        folder_.reset();
    }

    // Every drawn number stands out from its ball, main and extra balls alike.
    void ballNumbersReadOnTheirBalls() {
        std::vector<std::string_view> keys;
        for (const auto& game : gLotteries) {
            keys.push_back(game->Key());
        }
        folder_->WriteSettings(SettingsText(keys));
        frmNumbrio window;
        Control<QPushButton>(window, "cmdGenerate")->click();
        int balls = 0;
        for (const auto& game : gLotteries) {
            auto* panel = Control<QLabel>(window, QString::fromStdString(game->Picture()));
            for (QLabel* ball : panel->findChildren<QLabel*>()) {
                const Ink ink = InkOf(ball);
                const QString where = ball->objectName() + QStringLiteral(" \"") + ball->text() +
                                      QStringLiteral("\"");
                QVERIFY2(ink.pixels >= 10, qPrintable(where));
                QVERIFY2(ink.contrast >= 7.0, qPrintable(where));
                ++balls;
            }
        }
        QVERIFY(balls > 5 * static_cast<int>(gLotteries.size()));
    }

    // The links are drawn in the theme's blue and read on what is under them; the
    // promotion texts read on the dark picture.
    void linksAndMessagesReadOnTheirGround() {
        QCOMPARE(LinkColour(), kThemeLinkBlue);
        folder_->WriteSettings(SettingsText({}));
        frmNumbrio window;
        for (const char* name : {"lblMoreInfo", "Label2"}) {
            const Ink ink = InkOf(Control<QLabel>(window, name));
            QVERIFY2(ink.contrast >= 4.5, name);
            QVERIFY2(ink.colours.contains(kThemeLinkBlue), name);
        }
        for (const char* name : {"lblDYK", "lblSelect"}) {
            QVERIFY2(InkOf(Control<QLabel>(window, name)).contrast >= 4.5, name);
        }
        frmOdds odds;
        const Ink company = InkOf(Control<QLabel>(odds, "lblCompany"));
        QVERIFY(company.contrast >= 4.5);
        QVERIFY(company.colours.contains(kThemeLinkBlue));
    }

    void mainWindowLabelsHoldTheirTexts() {
        folder_->WriteSettings(SettingsText({}));
        frmNumbrio window;
        CheckLabelsHoldTheirTexts(window, QStringLiteral("no game played"));
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions", "dailyplay"}));
        window.ArrangePanels();
        Control<QPushButton>(window, "cmdGenerate")->click();
        CheckLabelsHoldTheirTexts(window, QStringLiteral("after a draw"));
    }

    // Every game's odds, and the syndicate's, in the Odds window.
    void oddsLabelsHoldTheirTexts() {
        folder_->WriteSettings(SettingsText({}, "1"));
        frmOdds window;
        auto* select = Control<QComboBox>(window, "cboSelect");
        QCOMPARE(select->count(), static_cast<int>(gLotteries.size()) + 1);
        for (int i = 0; i < select->count(); ++i) {
            select->setCurrentIndex(i);
            CheckLabelsHoldTheirTexts(window, select->currentText());
        }
    }

    void dialogLabelsHoldTheirTexts() {
        folder_->WriteSettings(SettingsText({"uklotto", "powerball"}, "1"));
        {
            frmLeagueTable window;
            CheckLabelsHoldTheirTexts(window, QStringLiteral("League Table"));
        }
        {
            frmOptions window;
            CheckLabelsHoldTheirTexts(window, QStringLiteral("Options"));
        }
        {
            frmAbout window;
            window.grab(); // loads as it is first shown
            CheckLabelsHoldTheirTexts(window, QStringLiteral("About"));
        }
        auto* splash = new frmSplash;
        splash->grab(); // the version text is filled in as it is first painted
        CheckLabelsHoldTheirTexts(*splash, QStringLiteral("splash"));
        delete splash;
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(LegibilityTest)
#include "tst_legibility.moc"
