/*
 * Shows a two-column table of lottery titles and their overall odds, led by a fixed syndicate row.
 * The order comes from two option buttons, and a tick box adds lotteries not listed as played. The
 * constructor builds the controls, connects them and then loads the stored choice, which fills the
 * table. Each fill clears the rows, fits the columns and appends one row per known key of the
 * order. Columns are fitted again whenever the scroll bar's container shows or hides, and OK saves
 * the choice.
 */
#include "ui/dialogs/frmLeagueTable.h"

#include "model/Catalogue.h"
#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <string_view>

namespace numbrio {

namespace {

// The syndicate row's odds are fixed text, not taken from any game.
constexpr std::string_view kSyndicateOdds = "1 in 4";
// Widths in twips; Twips turns them into pixels.
constexpr int kTitleColumn = 2500; // twips
constexpr int kOddsColumn = 1530;

} // namespace

frmLeagueTable::frmLeagueTable(QWidget* parent) : QDialog(parent) {
    BuildControls();
    ConnectControls();
    LoadChoice();
}

void frmLeagueTable::BuildControls() {
    dialogs::SetUpDialogWindow(*this, "frmLeagueTable", tr("League Table"), 5850, 4785);

    QLabel* tableCaption =
        dialogs::MakeLabelTwips(this, "Label1", tr("Lottery League Table"), 120, 240, 2175, 255);

    // Starts with no rows and blank headers; FillTable sets the headers on every fill.
    grdTable_ = new QTableWidget(0, 2, this);
    grdTable_->setObjectName(QStringLiteral("grdTable"));
    grdTable_->setGeometry(TwipsRect(120, 480, 4125, 3855));
    grdTable_->setHorizontalHeaderLabels({QString(), QString()});
    grdTable_->verticalHeader()->hide();
    grdTable_->verticalHeader()->setDefaultSectionSize(Twips(240));
    grdTable_->verticalHeader()->setMinimumSectionSize(Twips(240));
    grdTable_->horizontalHeader()->setFixedHeight(Twips(255));
    grdTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTable_->horizontalHeader()->setHighlightSections(false);
    grdTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTable_->setWordWrap(false);
    // Tab moves on to the next control, as everywhere else; the arrows move in the grid.
    grdTable_->setTabKeyNavigation(false);
    // The columns always fit (FitColumns), so there is nothing to scroll sideways.
    grdTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // eventFilter watches this widget showing and hiding, to fit the columns again.
    grdTable_->verticalScrollBar()->parentWidget()->installEventFilter(this);
    QStringList titles{ToQString(kSyndicateTitle)};
    for (const auto& game : gLotteries) {
        titles << ToQString(game->Title());
    }
    // One face for every row, narrowed until the longest title fits beside the bar.
    const int titleRoom = TextRoom(Twips(kTitleColumn) - BarWidth());
    // One face for every row; AppendRow gives it to both cells.
    titleFont_ = FontFittingWidth(grdTable_->font(), titles, titleRoom);
    titleRoom_ = titleRoom;
    dialogs::GrowToText(tableCaption);
    dialogs::NameByLabel(tableCaption, grdTable_);
    dialogs::SayCurrentEntryOnFocus(grdTable_);

    auto button = [this](const char* name, const QString& text, int top) {
        return MakeButton(this, name, text, 4440, top, 1215, 375);
    };
    cmdOK_ = button("cmdOK", tr("OK"), 480);
    cmdOK_->setDefault(true);
    cmdCancel_ = button("cmdCancel", tr("Cancel"), 960);
    cmdHelp_ = button("cmdHelp", tr("&Help"), 1680);

    auto* sortFrame = new QGroupBox(tr("Sort By..."), this);
    sortFrame->setObjectName(QStringLiteral("fraSortBy"));
    sortFrame->setGeometry(TwipsRect(4440, 2520, 1215, 1815));
    optSortByLottery_ = new QRadioButton(tr("Lottery"), sortFrame);
    optSortByLottery_->setObjectName(QStringLiteral("optSortBy_1"));
    optSortByLottery_->setGeometry(TwipsRect(120, 480, 855, 255));
    optSortByOdds_ = new QRadioButton(tr("Odds"), sortFrame);
    optSortByOdds_->setObjectName(QStringLiteral("optSortBy_0"));
    optSortByOdds_->setGeometry(TwipsRect(120, 840, 735, 255));
    for (QRadioButton* option : {optSortByLottery_, optSortByOdds_}) {
        dialogs::GrowToTextStayingLeftOf(option, sortFrame->width());
    }
    auto* sortGroup = new QButtonGroup(this);
    // The ids are 0 for odds and 1 for lottery. Marking Lottery here fills nothing, because the
    // handlers are connected only afterwards.
    sortGroup->addButton(optSortByOdds_, 0);
    sortGroup->addButton(optSortByLottery_, 1);
    optSortByLottery_->setChecked(true);
    dialogs::TabStopsAtMarkedOption(sortGroup);

    chkViewAll_ = new QCheckBox(tr("Include ALL Lotteries"), this);
    chkViewAll_->setObjectName(QStringLiteral("chkViewAll"));
    chkViewAll_->setGeometry(TwipsRect(120, 4440, 1935, 255));

    dialogs::GrowToTextStayingLeftOf(chkViewAll_, Twips(4440));
    // The address keeps inside the window, ending under the buttons at the latest.
    dialogs::GrowToTextStayingLeftOf(dialogs::MakeCompanyLabelTwips(this, 3840, 4440),
                                     Twips(4440 + 1215));
}

void frmLeagueTable::ConnectControls() {
    // toggled fires for the button losing its mark as well, so only the newly marked one fills.
    connect(optSortByOdds_, &QRadioButton::toggled, this, [this](bool marked) {
        if (marked) {
            FillByOdds();
        }
    });
    connect(optSortByLottery_, &QRadioButton::toggled, this, [this](bool marked) {
        if (marked) {
            FillByLottery();
        }
    });
    connect(chkViewAll_, &QCheckBox::toggled, this, [this](bool ticked) {
        // Kept in a member because AddLeagueRow reads it on each fill.
        viewAll_ = ticked;
        FillInMarkedOrder();
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        BusyWhileWaiting busy;
        settings::SaveLeagueChoice(chkViewAll_->isChecked(),
                                   optSortByOdds_->isChecked() ? settings::LeagueOrder::ByOdds
                                                               : settings::LeagueOrder::ByLottery,
                                   busy.Notice());
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this,
            [] { OpenDocument(kHelpLeague, kNormalWindow); });
}

// Ticking the box fills the table once in the order marked so far; a stored order
// then fills it again, any other value leaves it as it is.
void frmLeagueTable::LoadChoice() {
    const settings::SettingsReadScope readsShareOneParse;
    viewAll_ = settings::ReadListAll();
    // The box starts unticked, so only a stored true raises toggled. That fills in Lottery order,
    // the one marked while the controls were built.
    chkViewAll_->setChecked(viewAll_);
    // Marking the stored order raises no fill of its own: the table is filled once.
    switch (settings::ReadLeagueOrder()) {
    case settings::LeagueOrder::ByOdds: {
        const QSignalBlocker quiet(optSortByOdds_);
        optSortByOdds_->setChecked(true);
        FillByOdds();
        break;
    }
    case settings::LeagueOrder::ByLottery: {
        const QSignalBlocker quiet(optSortByLottery_);
        optSortByLottery_->setChecked(true);
        FillByLottery();
        break;
    }
    // Neither leaves the table as the tick box left it, or empty with blank headers if no fill
    // ran.
    case settings::LeagueOrder::Neither:
        break;
    }
}

void frmLeagueTable::FillByOdds() {
    FillTable(kLeagueByOdds);
}

void frmLeagueTable::FillByLottery() {
    FillTable(kLeagueByLottery);
}

void frmLeagueTable::FillInMarkedOrder() {
    // Any state with Odds unmarked fills by lottery.
    if (optSortByOdds_->isChecked()) {
        FillByOdds();
    } else {
        FillByLottery();
    }
}

bool frmLeagueTable::eventFilter(QObject* watched, QEvent* event) {
    // The event always goes on to the base class; this only reacts to it.
    if (watched == grdTable_->verticalScrollBar()->parentWidget() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        FitColumns();
    }
    return QDialog::eventFilter(watched, event);
}

int frmLeagueTable::BarWidth() const {
    // The size hint is used so the width is known even while the bar is hidden.
    return grdTable_->verticalScrollBar()->sizeHint().width();
}

// Example: a focus margin of 2 gives a margin of 3, so a 200-pixel column leaves 200 - 1 - 6 = 193
// for text.
int frmLeagueTable::TextRoom(int columnWidth) const {
    // The grid line and the margins the style keeps on either side of a cell's text.
    const int margin =
        grdTable_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdTable_) + 1;
    return columnWidth - 1 - 2 * margin;
}

// The odds column is fixed. The title column gets the smaller of its design width less the bar and
// the room left, so the two never overrun the grid. Example, in pixels: a 300-wide grid with a
// 1-pixel frame and a 17 bar leaves 281. With odds at 102, 179 remains; a design width of 167 less
// 17 gives 150, and 150 is used.
void frmLeagueTable::FitColumns() {
    const bool barShown = !grdTable_->verticalScrollBar()->parentWidget()->isHidden();
    const int bar = barShown ? BarWidth() : 0;
    const int room = grdTable_->width() - 2 * grdTable_->frameWidth() - bar;
    const int odds = Twips(kOddsColumn);
    grdTable_->setColumnWidth(1, odds);
    grdTable_->setColumnWidth(0, std::min(Twips(kTitleColumn) - bar, room - odds));
}

void frmLeagueTable::AppendRow(const QString& title, const QString& oddsText) {
    const int row = grdTable_->rowCount();
    grdTable_->insertRow(row);
    auto* titleItem = new QTableWidgetItem(title);
    auto* odds = new QTableWidgetItem(oddsText);
    odds->setTextAlignment(Qt::AlignCenter);
    for (QTableWidgetItem* item : {titleItem, odds}) {
        item->setFont(titleFont_);
    }
    // A title that had to be narrowed is shown whole in its tool tip.
    if (QFontMetrics(grdTable_->font()).horizontalAdvance(title) > titleRoom_) {
        titleItem->setToolTip(title);
    }
    grdTable_->setItem(row, 0, titleItem);
    grdTable_->setItem(row, 1, odds);
}

void frmLeagueTable::FillTable(const LeagueOrderKeys& order) {
    const settings::SettingsReadScope readsShareOneParse;
    // Setting the row count to 0 removes every row and its items before the fill.
    grdTable_->setRowCount(0);
    FitColumns();
    grdTable_->setHorizontalHeaderLabels({tr("Lottery"), tr("Overall Odds")});
    grdTable_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    AppendRow(ToQString(kSyndicateTitle), ToQString(kSyndicateOdds));

    for (const std::string_view key : order) {
        // Keys that gLotto does not know are skipped.
        if (const auto game = gLotto(key)) {
            AddLeagueRow(*game);
        }
    }
}

void frmLeagueTable::AddLeagueRow(const Lotto& game) {
    // A game is shown only when it is listed as played, or when all lotteries are asked for.
    if (!settings::IsListedAsPlayed(game.Key()) && !viewAll_) {
        return;
    }
    AppendRow(ToQString(game.Title()), ToQString(game.OddsOverall()));
}

} // namespace numbrio
