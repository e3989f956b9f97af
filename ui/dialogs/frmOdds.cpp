#include "ui/dialogs/frmOdds.h"

#include "model/GameText.h"
#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "ui/art/Artwork.h"
#include "ui/art/ScreenPicture.h"
#include "ui/common/AccessibleControls.h"
#include "ui/common/Announcer.h"
#include "ui/common/FocusRing.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

#include <exception>
#include <optional>

namespace numbrio {

namespace {

enum class Look { Wrapped, Heading, Overall, Leader };

struct FixedLabel {
    const char* name;
    int left;
    int top;
    // Leaders run on to the odds text; the other sized labels fit their text. 0: the
    // label takes its text's size.
    int width = 0;
    int height = 0;
    Look look;
    const char* text;
};

// Where the syndicate panel's overall odds start; the dotted leaders run up to them.
constexpr int kSyndicateOddsLeft = 4080;

// The syndicate panel never changes at run time.
constexpr FixedLabel kSyndicateIntro{
    .name = "Label122",
    .left = 1440,
    .top = 360,
    .width = 4575,
    .height = 1095,
    .look = Look::Wrapped,
    .text = QT_TRANSLATE_NOOP(
        "numbrio::frmOdds",
        "An online syndicate based on the UK National Lotto & EuroMillions that greatly improves "
        "your chances of winning more cash prizes, more often due to their unique multi-win "
        "system.")};

// One of the syndicate's two games: its heading and sentence, then its overall odds with
// the leader running up to them.
struct SyndicateGame {
    FixedLabel heading;
    FixedLabel sentence;
    FixedLabel leader;
    FixedLabel words;
    FixedLabel odds;
};

constexpr SyndicateGame kSyndicateGames[] = {
    {{.name = "Label155",
      .left = 240,
      .top = 1560,
      .look = Look::Heading,
      .text = QT_TRANSLATE_NOOP("numbrio::frmOdds", "UK National Lotto")},
     {.name = "Label156",
      .left = 240,
      .top = 1800,
      .width = 5655,
      .height = 855,
      .look = Look::Wrapped,
      .text = QT_TRANSLATE_NOOP("numbrio::frmOdds",
                                "The Syndira syndicate system gives you a huge 702% "
                                "greater chance of scooping the jackpot "
                                "over playing the normal way. What this means is your "
                                "chances of winning a cash prize jump "
                                "from 1 in 54, to an amazing 1 in 13.")},
     {.name = "Label158",
      .left = 1095,
      .top = 2640,
      .width = kSyndicateOddsLeft - 1095,
      .look = Look::Leader,
      .text = ""},
     {.name = "Label157",
      .left = 240,
      .top = 2640,
      .look = Look::Overall,
      .text = kOverallOddsText},
     {.name = "Label159",
      .left = kSyndicateOddsLeft,
      .top = 2640,
      .look = Look::Overall,
      .text = QT_TRANSLATE_NOOP("numbrio::frmOdds", "1 in 13")}},
    {{.name = "Label160",
      .left = 240,
      .top = 3240,
      .look = Look::Heading,
      .text = QT_TRANSLATE_NOOP("numbrio::frmOdds", "EuroMillions")},
     {.name = "Label161",
      .left = 240,
      .top = 3480,
      .width = 5655,
      .height = 975,
      .look = Look::Wrapped,
      .text = QT_TRANSLATE_NOOP(
          "numbrio::frmOdds",
          "The Syndira syndicate system works in a similar way with the EuroMillions but with an "
          "even greater advantage - a whopping 3,600% greater chance of scooping the jackpot over "
          "playing the normal way. This means your chances of winning a cash prize jump from 1 in "
          "24, "
          "to a truly staggering 1 in 4.")},
     {.name = "Label164",
      .left = 1185,
      .top = 4560,
      .width = kSyndicateOddsLeft - 1185,
      .look = Look::Leader,
      .text = ""},
     {.name = "Label163",
      .left = 240,
      .top = 4560,
      .look = Look::Overall,
      .text = kOverallOddsText},
     {.name = "Label162",
      .left = kSyndicateOddsLeft,
      .top = 4560,
      .look = Look::Overall,
      .text = QT_TRANSLATE_NOOP("numbrio::frmOdds", "1 in 4")}},
};
static_assert(std::size(kSyndicateGames) == std::tuple_size_v<frmOdds::SyndicateOddsLabels>);

constexpr int kRightEdge = 6255; // of the buttons and the panels
constexpr int kButtonTop = 6480;
constexpr int kButtonHeight = 375;
// The publisher line below the buttons: a sentence ending just before the address.
constexpr int kPublisherTop = 6960;
constexpr int kPublisherLeft = 4440;
constexpr int kSentenceWidth = 4335;

// A text the terminal shows too (its words live in the toolkit-free core), in the
// user's language.
QString SharedText(const char* text) {
    return QCoreApplication::translate("numbrio::frmOdds", text);
}

// The two panels share one rectangle; the lottery panel's odds area stands inside it.
constexpr int kPanelsLeft = 120;
constexpr int kPanelsWidth = 6135;
constexpr int kOddsAreaLeft = 600;

constexpr int kMatchLeft = 120;
constexpr int kOddsLeft = 3600;
constexpr int kFirstRowTop = 480;
constexpr int kRowStep = 240;
constexpr int kRowHeight = 255;
constexpr int kOverallTop = 3600;
constexpr int kOverallLeaderLeft = 675;

QFont LookFont(Look look) {
    switch (look) {
    case Look::Heading:
        return SansFont(8.25, FontStyle::BoldUnderline);
    case Look::Overall:
        return SansFont(12, FontStyle::Bold);
    case Look::Leader:
        return SansFont(12);
    case Look::Wrapped:
        break;
    }
    return DefaultFont();
}

// The address keeps inside the window, and the sentence leading to it ends just before
// it. Where a wide font no longer fits the sentence on its line, its words wrap into
// the room between the buttons and the foot of the window, ending beside the address.
void FitPublisherLine(QLabel* sentence, QLabel* address) {
    dialogs::GrowToTextStayingLeftOf(address, Twips(kRightEdge));
    const int room = address->x() - Twips(kPublisherLeft - kSentenceWidth);
    sentence->resize(room, sentence->height());
    if (SizeHintMeasuredOncePixels(*sentence).width() <= room) {
        return;
    }
    const QWidget* window = sentence->parentWidget();
    const int top = Twips(kButtonTop + kButtonHeight) + 1;
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    sentence->setGeometry(0, top, room, window->height() - top);
    address->move(address->x(), window->height() - address->height());
}

// The prize tiers for the keyboard and a screen reader: a table lying over the tier
// labels that paints nothing but a focus ring round the row it is at, so that the
// picture stays the labels' own. Its rows are the tiers the game has and the overall
// odds, without the leaders' dots.
class TierTable : public QTableWidget {
public:
    explicit TierTable(QWidget* parent) : QTableWidget(0, 2, parent) {
        setObjectName(QStringLiteral("grdTiers"));
        setAccessibleName(frmOdds::tr("Prize tiers"));
        setHorizontalHeaderLabels({SharedText(kMatchHeading), SharedText(kOddsHeading)});
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setFrameShape(QFrame::NoFrame);
        setShowGrid(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setTabKeyNavigation(false);
        setFocusPolicy(Qt::TabFocus);
        // The mouse reads the labels below; the keyboard reaches the rows.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAutoFillBackground(false);
        dialogs::SayCurrentEntryOnFocus(this);
    }

    // One row: what is matched, its odds, and the labels that show them.
    void AddRow(const QString& match, const QString& odds, const QRect& shownAt) {
        const int row = rowCount();
        insertRow(row);
        // Each cell says its column's heading with it: the headings are not on show.
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(column == 0 ? match : odds);
            cell->setData(Qt::AccessibleTextRole, horizontalHeaderItem(column)->text() +
                                                      QStringLiteral(": ") + cell->text());
            setItem(row, column, cell);
        }
        shownAt_.push_back(shownAt);
    }
    void Clear() {
        setRowCount(0);
        shownAt_.clear();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const int row = currentRow();
        if (!hasFocus() || row < 0 || row >= static_cast<int>(shownAt_.size())) {
            return;
        }
        QPainter painter(viewport());
        const int ring = kFocusRingWidth;
        DrawFocusRing(painter, shownAt_[static_cast<std::size_t>(row)].adjusted(-ring, -1, ring, 1),
                      palette());
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTableWidget::focusOutEvent(event);
        viewport()->update();
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableWidget::currentChanged(current, previous);
        viewport()->update();
    }

private:
    std::vector<QRect> shownAt_; // in the viewport's pixels, which are the area's
};

// The syndicate's entry is no game: its key is one no game has.
QString SyndicateKey() {
    return QStringLiteral("-");
}

// The key of the entry a title names: gSelectedLottery holds titles.
QString KeyOfTitle(const std::string& title) {
    if (title == kSyndicateTitle) {
        return SyndicateKey();
    }
    for (const auto& game : gLotteries) {
        if (game && game->Title() == title) {
            return ToQString(game->Key());
        }
    }
    return {};
}

} // namespace

frmOdds::frmOdds(QWidget* parent) : QDialog(parent) {
    BuildControls();
    ConnectControls();
    LoadChoice();
}

void frmOdds::BuildControls() {
    dialogs::SetUpDialogWindow(*this, "frmOdds", tr("Odds Of Winning"), 6390, 7275);

    QLabel* selectCaption =
        dialogs::MakeLabelTwips(this, "Label177", tr("Select a Lottery"), 120, 240, 2175, 255);
    dialogs::GrowToText(selectCaption);

    cboSelect_ = new QComboBox(this);
    cboSelect_->setObjectName(QStringLiteral("cboSelect"));
    dialogs::NameByLabel(selectCaption, cboSelect_);
    cboSelect_->setEditable(false);
    cboSelect_->setGeometry(TwipsRect(120, 480, 3975, 315));

    chkViewAll_ = new QCheckBox(tr("Include ALL Lotteries"), this);
    chkViewAll_->setObjectName(QStringLiteral("chkViewAll"));
    chkViewAll_->setGeometry(TwipsRect(4320, 600, 1935, 255));
    dialogs::GrowToTextStayingLeftOf(chkViewAll_, Twips(kRightEdge));

    panels_ = new QStackedWidget(this);
    panels_->setGeometry(TwipsRect(kPanelsLeft, 960, kPanelsWidth, 5415));
    BuildSyndicatePanel();
    BuildLotteryPanel();

    cmdOK_ = MakeButton(this, "cmdOK", tr("OK"), 2400, kButtonTop, 1215, kButtonHeight);
    cmdOK_->setDefault(true);
    cmdCancel_ = MakeButton(this, "cmdCancel", tr("Cancel"), 3720, kButtonTop, 1215, kButtonHeight);
    cmdHelp_ = MakeButton(this, "cmdHelp", tr("&Help"), 5040, kButtonTop, 1215, kButtonHeight);

    QLabel* publisherSentence = dialogs::MakeLabelTwips(
        this, "Label34", tr("For more information about the Syndira advantage, just visit:"), 0,
        kPublisherTop, kSentenceWidth, 255);
    publisherSentence->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ClickableLabel* lblCompany =
        dialogs::MakeCompanyLabelTwips(this, kPublisherLeft, kPublisherTop);
    FitPublisherLine(publisherSentence, lblCompany);
    dialogs::LeadsToLink(publisherSentence, lblCompany);
    announcer_ = new Announcer(this);
}

void frmOdds::ConnectControls() {
    connect(cboSelect_, &QComboBox::currentIndexChanged, this, [this] { ApplySelection(); });
    // The user's own choice: a screen reader hears the new overall odds with it.
    connect(cboSelect_, &QComboBox::activated, this, [this] { AnnounceOverallOdds(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        BusyWhileWaiting busy;
        settings::WriteListAll(chkViewAll_->isChecked(), busy.Notice());
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { OpenDocument(kHelpOdds, kNormalWindow); });
}

// The stored choice decides the list, then the box shows it; the box is heard only
// from then on, so that loading fills the list once.
void frmOdds::LoadChoice() {
    const settings::SettingsReadScope readsShareOneParse;
    const bool viewAll = settings::ReadListAll();
    FillLotteryList(viewAll);
    connect(chkViewAll_, &QCheckBox::toggled, this,
            [this](bool ticked) { FillLotteryList(ticked); });
    chkViewAll_->setChecked(viewAll);
}

void frmOdds::BuildSyndicatePanel() {
    fraSyndira_ = new QGroupBox(tr("Syndira Advantage"));
    fraSyndira_->setObjectName(QStringLiteral("fraSyndira"));
    panels_->addWidget(fraSyndira_);

    auto* syndicateLogo = new QLabel(fraSyndira_);
    syndicateLogo->setObjectName(QStringLiteral("Picture12"));
    syndicateLogo->setGeometry(TwipsRect(240, 360, 1050, 810));
    art::ShowScreenPicture(*syndicateLogo, [syndicateLogo] {
        return art::KeptPicture("syndicate", syndicateLogo->size(), &art::SyndicateLogo);
    });
    syndicateLogo->setAccessibleName(tr("%1 logo").arg(ToQString(kSyndicateTitle)));

    const auto make = [this](const FixedLabel& fixed) {
        QLabel* label = dialogs::MakeLabelTwips(
            fraSyndira_, fixed.name, QCoreApplication::translate("numbrio::frmOdds", fixed.text),
            fixed.left, fixed.top, fixed.width, fixed.height);
        label->setFont(LookFont(fixed.look));
        switch (fixed.look) {
        case Look::Wrapped:
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            MakeTransparent(label);
            dialogs::ReadableByKeys(label);
            break;
        case Look::Leader:
            label->resize(label->width(), SizeHintMeasuredOncePixels(*label).height());
            dialogs::MakeLeader(label);
            break;
        case Look::Heading:
        case Look::Overall:
            ResizeToTextMeasuredOnce(label);
            break;
        }
        return label;
    };
    make(kSyndicateIntro);
    for (std::size_t i = 0; i < std::size(kSyndicateGames); ++i) {
        const SyndicateGame& game = kSyndicateGames[i];
        QLabel* heading = make(game.heading);
        make(game.sentence);
        // Made before the texts it runs between, so that they lie above its dots.
        QLabel* leader = make(game.leader);
        QLabel* words = make(game.words);
        QLabel* odds = make(game.odds);
        dialogs::LeadBetween(leader, words, odds);
        syndicateOdds_[i] = {heading, odds};
    }
}

void frmOdds::BuildLotteryPanel() {
    fraLottery_ = new QGroupBox;
    fraLottery_->setObjectName(QStringLiteral("fraLottery"));
    panels_->addWidget(fraLottery_);

    picLottery_ = new QLabel(fraLottery_);
    picLottery_->setObjectName(QStringLiteral("picLottery"));
    picLottery_->setGeometry(TwipsRect(240, 360, 1050, 810));
    picLottery_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picLottery_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblDescription_ =
        dialogs::MakeLabelTwips(fraLottery_, "lblDescription", QString(), 1440, 360, 4575, 1095);
    lblDescription_->setWordWrap(true);
    lblDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dialogs::ReadableByKeys(lblDescription_);
    // Reached only once a game's texts are in it.
    lblDescription_->setFocusPolicy(Qt::NoFocus);

    auto* tierArea = new QWidget(fraLottery_);
    tierArea->setObjectName(QStringLiteral("Picture4"));
    // A borderless area that paints nothing of its own: the frame shows through it and
    // its texts. It reaches to the frame's inner edge (a few pixels past its nominal
    // width) so that the longest odds keep their last digits in wide fonts.
    tierArea->setGeometry(
        TwipsRect(kOddsAreaLeft, 1320, kPanelsWidth - kPanelsLeft - kOddsAreaLeft, 3975));

    // The tier table below says every tier, its match and its odds: a screen reader
    // passes over the labels that show them, which it would otherwise read out with
    // the window, each one short of the words it needs to be taken for a sentence.
    // Each is passed over before it holds a text, which would make it known as it is.
    const auto shownOnly = [tierArea](const char* name, const QString& text, int left, int top) {
        QLabel* label = dialogs::MakeLabelTwips(tierArea, name, QString(), left, top, 0, 0);
        PassOverForScreenReaders(label);
        label->setText(text);
        return label;
    };
    for (QLabel* heading : {shownOnly("Label60", SharedText(kMatchHeading), kMatchLeft, 120),
                            shownOnly("Label59", SharedText(kOddsHeading), kOddsLeft, 120)}) {
        heading->setFont(SansFont(8.25, FontStyle::BoldUnderline));
        ResizeToTextMeasuredOnce(heading);
    }

    const QFont tier = SansFont(9.75);

    for (int i = 0; i < Lotto::kTierCount; ++i) {
        const int top = kFirstRowTop + kRowStep * i;
        const QByteArray index = QByteArray::number(i);
        lblLine_[i] = dialogs::MakeLabelTwips(tierArea, ("lblLine_" + index).constData(), QString(),
                                              kMatchLeft, top, kOddsLeft - kMatchLeft, kRowHeight);
        lblLine_[i]->setFont(tier);
        dialogs::MakeLeader(lblLine_[i]);
        lblLine_[i]->hide();
        lblMatch_[i] = shownOnly(("lblMatch_" + index).constData(), QString(), kMatchLeft, top);
        lblOdds_[i] = shownOnly(("lblOdds_" + index).constData(), QString(), kOddsLeft, top);
        // Sized with their texts as the page is first shown (ShowLotteryOdds): the
        // syndicate's page stands in front of them until then.
        lblMatch_[i]->setFont(tier);
        lblOdds_[i]->setFont(tier);
    }

    const QFont overall = SansFont(12, FontStyle::Bold);
    QLabel* lineOverall =
        dialogs::MakeLabelTwips(tierArea, "lblLineOverall", QString(), kOverallLeaderLeft,
                                kOverallTop, kOddsLeft - kOverallLeaderLeft, 0);
    lineOverall->setFont(SansFont(12));
    lineOverall->resize(lineOverall->width(), SizeHintMeasuredOncePixels(*lineOverall).height());
    dialogs::MakeLeader(lineOverall);
    QLabel* matchOverall =
        shownOnly("lblMatchOverall", SharedText(kOverallOddsText), kMatchLeft, kOverallTop);
    lblOddsOverall_ = shownOnly("lblOddsOverall", QString(), kOddsLeft, kOverallTop);
    for (QLabel* label : {matchOverall, lblOddsOverall_}) {
        label->setFont(overall);
        ResizeToTextMeasuredOnce(label);
    }
    dialogs::LeadBetween(lineOverall, matchOverall, lblOddsOverall_);
    lblMatchOverall_ = matchOverall;

    grdTiers_ = new TierTable(tierArea);
    grdTiers_->setGeometry(tierArea->rect());
}

void frmOdds::FillLotteryList(bool viewAll) {
    const settings::SettingsReadScope readsShareOneParse;
    // The list is filled silently; the one selection at the end shows its panel.
    const QSignalBlocker quiet(cboSelect_);
    cboSelect_->clear();
    dialogs::InsertSorted(cboSelect_, ToQString(kSyndicateTitle), SyndicateKey());
    // A game whose played entry cannot be read is left out, even when every game is
    // to be listed, and the syndicate is selected in its place.
    for (const auto& game : gLotteries) {
        if (game && !AddLotteryToList(*game, viewAll)) {
            SelectSyndicate();
        }
    }
    const int index = cboSelect_->findData(KeyOfTitle(gSelectedLottery), dialogs::kKeyRole);
    if (index < 0) {
        SelectSyndicate();
        return;
    }
    try {
        cboSelect_->setCurrentIndex(index);
        ApplySelection();
    } catch (const std::exception&) {
        SelectSyndicate();
    }
}

bool frmOdds::AddLotteryToList(const Lotto& game, bool viewAll) {
    const std::optional<bool> played = settings::ReadListedAsPlayed(game.Key());
    if (!played) {
        return false;
    }
    if (*played || viewAll) {
        dialogs::InsertSorted(cboSelect_, ToQString(game.Title()), ToQString(game.Key()));
    }
    return true;
}

void frmOdds::SelectSyndicate() {
    const QSignalBlocker quiet(cboSelect_);
    cboSelect_->setCurrentIndex(cboSelect_->findData(SyndicateKey(), dialogs::kKeyRole));
    ApplySelection();
}

void frmOdds::AnnounceOverallOdds() {
    const QString shown = cboSelect_->currentText();
    QString odds = lblOddsOverall_->text();
    if (panels_->currentWidget() == fraSyndira_) {
        // The syndicate panel's two games, each with its overall odds.
        QStringList games;
        for (const SyndicateOdds& game : syndicateOdds_) {
            games << game.heading->text() + QLatin1Char(' ') + game.odds->text();
        }
        odds = games.join(QStringLiteral(", "));
    }
    announcer_->Announce(tr("%1: overall odds of a prize, %2").arg(shown, odds));
}

void frmOdds::ApplySelection() {
    // Named by its label, the drop-down tells its current entry as its description.
    cboSelect_->setAccessibleDescription(cboSelect_->currentText());
    const QString key = cboSelect_->currentData(dialogs::kKeyRole).toString();
    if (key == SyndicateKey()) {
        panels_->setCurrentWidget(fraSyndira_);
        gSelectedLottery = std::string(kSyndicateTitle);
        return;
    }
    if (const auto game = gLotto(key.toStdString())) {
        ShowLotteryOdds(*game);
    }
}

void frmOdds::ShowLotteryOdds(const Lotto& game) {
    fraLottery_->setTitle(ToQString(game.Title()));
    panels_->setCurrentWidget(fraLottery_);

    const int logo = game.LogoNumber();
    if (logo >= 1 && logo <= art::kOddsLogoCount) {
        const Lotto* shown = logo == 1 ? nullptr : &game;
        art::ShowScreenPicture(*picLottery_, [shown] { return art::OddsLogo(shown); });
        picLottery_->setAccessibleName(tr("%1 logo").arg(ToQString(game.Title())));
    } else {
        art::ShowScreenPicture(*picLottery_, [] { return QPixmap(); });
        picLottery_->setAccessibleName(QString());
    }

    lblDescription_->setText(ToQString(OddsDescription(game)));
    lblDescription_->setFocusPolicy(Qt::TabFocus);
    lblOddsOverall_->setText(ToQString(game.OddsOverall()));
    ResizeToTextMeasuredOnce(lblOddsOverall_);

    for (int i = 0; i < Lotto::kTierCount; ++i) {
        lblMatch_[i]->setText(ToQString(game.Match(i + 1)));
        lblOdds_[i]->setText(ToQString(game.Odds(i + 1)));
        ResizeToTextMeasuredOnce(lblMatch_[i]);
        ResizeToTextMeasuredOnce(lblOdds_[i]);
    }
    for (int i = 0; i < Lotto::kTierCount; ++i) {
        if (!lblMatch_[i]->text().isEmpty()) {
            dialogs::LeadBetween(lblLine_[i], lblMatch_[i], lblOdds_[i]);
        }
        lblLine_[i]->setVisible(!lblMatch_[i]->text().isEmpty());
    }

    auto* tiers = static_cast<TierTable*>(grdTiers_);
    tiers->Clear();
    for (int i = 0; i < Lotto::kTierCount; ++i) {
        if (!lblMatch_[i]->text().isEmpty() || !lblOdds_[i]->text().isEmpty()) {
            tiers->AddRow(lblMatch_[i]->text(), lblOdds_[i]->text(),
                          lblMatch_[i]->geometry().united(lblOdds_[i]->geometry()));
        }
    }
    tiers->AddRow(lblMatchOverall_->text(), lblOddsOverall_->text(),
                  lblMatchOverall_->geometry().united(lblOddsOverall_->geometry()));

    gSelectedLottery = game.Title();
}

} // namespace numbrio
