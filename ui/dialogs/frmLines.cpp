/*
 * Shows the kept lines of a LinesDatabase in a LinesView table through a LinesModel, filtered by
 * lottery, a span of days and, optionally, winning lines only. The constructor's order matters:
 * the database is opened before the model that reads it, and the model exists before
 * ConnectControls wires its signals. Every filter change goes through ApplyFilter, which hands the
 * model a LineFilter, fetches the first page and refreshes the count and the buttons. The commands
 * change the store first and then refresh the model. Store faults go through TellFault, which
 * keeps fault_ for the count label, and Tell holds messages back until the window is on screen.
 */
#include "ui/dialogs/frmLines.h"

#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "model/ResultsCsv.h"
#include "store/KeptCheck.h"
#include "store/LineFormat.h"
#include "ui/common/Announcer.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/LinesModel.h"
#include "ui/dialogs/frmResult.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace numbrio {

namespace {

// The names of the settings layer's retention choices, in its order.
constexpr std::array<const char*, std::size(settings::kRetentionChoices)> kRetentionNames{
    QT_TRANSLATE_NOOP("numbrio::frmLines", "All"),
    QT_TRANSLATE_NOOP("numbrio::frmLines", "Last 1,000"),
    QT_TRANSLATE_NOOP("numbrio::frmLines", "Last 10,000")};

// These are marked for translation only and translated where they are used. Export compares the
// chosen filter with tr(kJsonFilter), so the filter list and that comparison must use the same
// translated text.
constexpr char kCsvFilter[] = QT_TRANSLATE_NOOP("numbrio::frmLines", "CSV files (*.csv)");
constexpr char kJsonFilter[] = QT_TRANSLATE_NOOP("numbrio::frmLines", "JSON files (*.json)");
constexpr char kAllFilter[] = QT_TRANSLATE_NOOP("numbrio::frmLines", "All files (*)");

// Rows of a list said in a message box before "and N more".
constexpr int kListedAtMost = 12;

// "1 2 3 4 5 + 6 7"
QString ResultNumbers(const KeptResult& result) {
    // The extra numbers win over the bonus when both exist. Example: main "1 2 3 4 5", no extra,
    // bonus "6" gives "1 2 3 4 5 + 6"; with neither, only the main numbers show.
    QString shown = ToQString(result.main);
    if (!result.extra.empty() || !result.bonus.empty()) {
        shown += QStringLiteral(" + ") + ToQString(result.extra.empty() ? result.bonus : result.extra);
    }
    return shown;
}

// The first kListedAtMost entries, one a line, and how many more there are.
QString Listed(const QStringList& entries) {
    // With 15 entries, the first 12 are kept and "and 3 more" follows them. With 12 or fewer, no
    // tail is added.
    QStringList shown = entries.mid(0, kListedAtMost);
    if (entries.size() > kListedAtMost) {
        shown << QCoreApplication::translate("numbrio::frmLines", "and %1 more")
                     .arg(entries.size() - kListedAtMost);
    }
    return shown.join(QLatin1Char('\n'));
}

QString Counted(std::int64_t count) {
    // Always the English locale, whatever the system's, so 12345 reads "12,345", like the "1,000"
    // in the retention names.
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(count));
}

// The table of lines: rows, not cells. The keyboard stands on a row's first cell,
// which says the whole line; Ctrl+C and Delete act on the selected rows.
class LinesView : public QTableView {
public:
    LinesView(frmLines& window, QWidget* parent) : QTableView(parent), window_(window) {}

protected:
    // Any move the base class makes is put back on the row's game column. The current cell
    // therefore stays on the first cell, whatever column the move reached. An invalid index is
    // returned unchanged.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex moved = QTableView::moveCursor(action, modifiers);
        return moved.isValid() ? moved.siblingAtColumn(LinesModel::kGameColumn) : moved;
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The platform's copy shortcut copies whole lines through the window, not the current
        // cell's text as the base class would.
        if (event->matches(QKeySequence::Copy)) {
            window_.CopySelected();
            event->accept();
            return;
        }
        // Only a bare Delete deletes. Delete with any modifier goes on to the base class.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            window_.DeleteSelected();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    frmLines& window_;
};

// The CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    // Unquoted when the text has no comma, quote, CR or LF. Otherwise it is wrapped in quotes and
    // each inner quote is doubled: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace

// database_ may still be null after OpenDatabase, and every command checks it. The model is built
// on that pointer before ConnectControls, because ConnectControls connects to the model's signals.
frmLines::frmLines(QWidget* parent, const std::string& gameKey) : QDialog(parent) {
    BuildControls();
    OpenDatabase();
    model_ = new LinesModel(database_.get(), this);
    grdLines_->setModel(model_);
    // Each column as wide as its longest text can be, so nothing is cut short.
    for (int column = 0; column < LinesModel::kColumnCount; ++column) {
        // The header has sections only once the model is set, so the widths computed in
        // BuildControls are applied here.
        grdLines_->horizontalHeader()->resizeSection(
            column, columnWidths_[static_cast<std::size_t>(column)]);
    }
    ConnectControls();
    LoadChoice();
    // An empty key means item 0, "All lotteries". A key not in the list makes findData return -1,
    // which std::max turns into 0.
    const int game =
        gameKey.empty() ? 0 : cboLottery_->findData(ToQString(gameKey), dialogs::kKeyRole);
    cboLottery_->setCurrentIndex(std::max(0, game));
    ApplyFilter();
}

frmLines::~frmLines() = default;

// The same path goes into the fault texts made by TellFault.
std::filesystem::path frmLines::DatabaseFile() {
    return LinesDatabasePath();
}

void frmLines::BuildControls() {
    dialogs::SetUpDialogWindow(*this, "frmLines", tr("My Lines"), 9600, 6600);

    auto* lblLottery = new QLabel(tr("&Lottery:"), this);
    lblLottery->setObjectName(QStringLiteral("lblLottery"));
    cboLottery_ = new QComboBox(this);
    cboLottery_->setObjectName(QStringLiteral("cboLottery"));
    // The titles are inserted in sorted order first, then "All lotteries" is put at index 0 with
    // empty data. ApplyFilter reads that empty key as no game filter, and ImportResults skips
    // index 0 when listing lotteries.
    for (const auto& game : gLotteries) {
        dialogs::InsertSorted(cboLottery_, ToQString(game->Title()), ToQString(game->Key()));
    }
    cboLottery_->insertItem(0, tr("All lotteries"), QString());
    dialogs::NameByLabel(lblLottery, cboLottery_);

    const auto dateField = [this](const char* name, const QString& caption, QDateEdit*& field) {
        auto* label = new QLabel(caption, this);
        // name + 3 drops the three-letter prefix, so "dtpFrom" gives a label named "lblFrom". The
        // names passed in must start with such a prefix.
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name + 3));
        field = new dialogs::DateField(this);
        field->setObjectName(QLatin1String(name));
        field->setCalendarPopup(true);
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dialogs::NameByLabel(label, field);
        return label;
    };
    QLabel* lblFrom = dateField("dtpFrom", tr("&From:"), dtpFrom_);
    QLabel* lblTo = dateField("dtpTo", tr("&To:"), dtpTo_);

    grdLines_ = new LinesView(*this, this);
    grdLines_->setObjectName(QStringLiteral("grdLines"));
    grdLines_->setAccessibleName(tr("Kept lines"));
    // Opened, the window stands on the newest line, and a screen reader says it.
    dialogs::SayCurrentEntryOnFocus(grdLines_);
    // Whole rows are selected, several at once with Shift or Ctrl. SelectedRows reads that
    // selection.
    grdLines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdLines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between cells, so the tab order set at the end of
    // this method holds.
    grdLines_->setTabKeyNavigation(false);
    grdLines_->setWordWrap(false);
    grdLines_->setShowGrid(false);
    grdLines_->setAlternatingRowColors(true);
    grdLines_->verticalHeader()->hide();
    grdLines_->horizontalHeader()->setHighlightSections(false);
    // The check's column fills the table and grows to its longest text (FitCheckColumn).
    grdLines_->horizontalHeader()->setStretchLastSection(false);
    grdLines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics metrics(font());
    // Row height is the font's line height plus 6 pixels.
    grdLines_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Each column as wide as its longest text can be, so nothing is cut short.
    int widest = 0;
    for (const auto& game : gLotteries) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(game->Title())));
    }
    // Two spaces plus 8 pixels. Example: with a 4-pixel space, every column gets 16 pixels beyond
    // its text.
    const int margin = 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 8;
    // Five widths, in the model's column order: game title, numbers, drawn time, origin and check.
    // The strings of 8s give the width of the longest number, date-time and check texts.
    columnWidths_ = {
        widest + margin,
        metrics.horizontalAdvance(QStringLiteral("88 88 88 88 88 88 + 88 88")) + margin,
        metrics.horizontalAdvance(QStringLiteral("8888-88-88 88:88")) + margin,
        std::max(metrics.horizontalAdvance(tr("Terminal")), metrics.horizontalAdvance(tr("From"))) +
            margin,
        // A short check; a longer one widens its column, the table scrolls sideways and
        // the whole check shows where the pointer rests (a window this wide still fits
        // a screen scaled 2x).
        metrics.horizontalAdvance(QStringLiteral("8888-88-88: matched 88 88 + 88; no prize")) + margin};
    // At its minimum width the table holds both frames, a vertical scroll bar and every column's
    // width. A horizontal scroll bar appears only when FitCheckColumn widens the check column.
    int tableWidth =
        2 * grdLines_->frameWidth() +
        grdLines_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdLines_);
    for (int width : columnWidths_) {
        tableWidth += width;
    }
    grdLines_->setMinimumSize(tableWidth, Twips(3600));
    lblCount_ = new QLabel(this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));
    lblCount_->setWordWrap(true);
    // Plain text, so file names and fault texts are shown as they are and not read as markup.
    lblCount_->setTextFormat(Qt::PlainText);

    const auto button = [this](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    cmdCopy_ = button("cmdCopy", tr("&Copy"));
    cmdExport_ = button("cmdExport", tr("&Export..."));
    cmdDelete_ = button("cmdDelete", tr("&Delete"));
    cmdClear_ = button("cmdClear", tr("Clear &All..."));
    cmdResult_ = button("cmdCheckResult", tr("Check a &Result..."));
    cmdImport_ = button("cmdImportResults", tr("&Import Results..."));
    chkWinning_ = new QCheckBox(tr("&Winning lines only"), this);
    chkWinning_->setObjectName(QStringLiteral("chkWinning"));
    cmdClose_ = button("cmdClose", tr("Close"));
    // Enter closes the window unless a focused button takes it.
    cmdClose_->setDefault(true);
    cmdHelp_ = button("cmdHelp", tr("&Help"));

    chkKeep_ = new QCheckBox(tr("&Keep my lines"), this);
    chkKeep_->setObjectName(QStringLiteral("chkKeep"));
    auto* lblRetention = new QLabel(tr("Lines to kee&p:"), this);
    lblRetention->setObjectName(QStringLiteral("lblRetention"));
    cboRetention_ = new QComboBox(this);
    cboRetention_->setObjectName(QStringLiteral("cboRetention"));
    for (std::size_t i = 0; i < kRetentionNames.size(); ++i) {
        // Each item's data is the settings layer's retention value. LoadChoice finds it as a
        // qlonglong, and ChooseRetention deletes nothing when the value is not positive.
        cboRetention_->addItem(tr(kRetentionNames[i]), settings::kRetentionChoices[i]);
    }
    dialogs::NameByLabel(lblRetention, cboRetention_);

    // Filters across the top; the table with its buttons beside it; the keeping
    // choices, Close and Help along the foot.
    auto* filters = new QHBoxLayout;
    filters->addWidget(lblLottery);
    filters->addWidget(cboLottery_, 1);
    filters->addSpacing(Twips(240));
    filters->addWidget(lblFrom);
    filters->addWidget(dtpFrom_);
    filters->addWidget(lblTo);
    filters->addWidget(dtpTo_);
    filters->addSpacing(Twips(240));
    filters->addWidget(chkWinning_);

    auto* commands = new QVBoxLayout;
    // The four row commands share one minimum width and stand in a column.
    for (QPushButton* command : {cmdCopy_, cmdExport_, cmdDelete_, cmdClear_}) {
        command->setMinimumWidth(Twips(1215));
        commands->addWidget(command);
    }
    commands->addSpacing(Twips(240));
    for (QPushButton* command : {cmdResult_, cmdImport_}) {
        // The window is as small as its layout allows: a button never below its text.
        command->setMinimumWidth(std::max(Twips(1215), command->sizeHint().width()));
        commands->addWidget(command);
    }
    commands->addStretch(1);

    // The count label sits under both the table and its buttons.
    auto* middle = new QGridLayout;
    middle->addWidget(grdLines_, 0, 0);
    middle->addLayout(commands, 0, 1);
    middle->addWidget(lblCount_, 1, 0, 1, 2);

    auto* foot = new QHBoxLayout;
    foot->addWidget(chkKeep_);
    foot->addSpacing(Twips(240));
    foot->addWidget(lblRetention);
    foot->addWidget(cboRetention_);
    foot->addStretch(1);
    for (QPushButton* command : {cmdClose_, cmdHelp_}) {
        command->setMinimumWidth(Twips(1215));
        foot->addWidget(command);
    }

    auto* window = new QVBoxLayout(this);
    window->addLayout(filters);
    window->addLayout(middle, 1);
    window->addLayout(foot);

    // A font wider than the program's own makes the window grow, never cut its texts.
    setFixedSize(size().expandedTo(window->minimumSize()));
    // The window is centred once its final fixed size is known.
    CentreOnScreen(*this);

    // announcer_ carries the short status texts given after copying, deleting, importing and
    // exporting.
    announcer_ = new Announcer(this);

    // Tab goes from the filters down the table and its commands to the foot.
    const std::array<QWidget*, 15> tabOrder{
        cboLottery_, dtpFrom_,   dtpTo_,    chkWinning_, grdLines_,     cmdCopy_,  cmdExport_, cmdDelete_,
        cmdClear_,   cmdResult_, cmdImport_, chkKeep_,   cboRetention_, cmdClose_, cmdHelp_};
    // Each widget is chained after the one before it, giving the 15-step order listed.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    grdLines_->setFocus();
}

void frmLines::ConnectControls() {
    // Every change of the lottery refilters. The setCurrentIndex call in the constructor also goes
    // through here.
    connect(cboLottery_, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
    connect(dtpFrom_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // Each date bounds the other, so From can never be set after To.
        dtpTo_->setMinimumDate(date);
        ApplyFilter();
    });
    connect(dtpTo_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        dtpFrom_->setMaximumDate(date);
        ApplyFilter();
    });
    // Faults met while the model reads pages go to the same report as store faults.
    connect(model_, &LinesModel::ReadFailed, this, &frmLines::TellFault);
    // As the table fetches more pages, the count is redone, so "found so far" grows with the rows.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { UpdateCount(); });
    connect(grdLines_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    connect(cmdCopy_, &QPushButton::clicked, this, &frmLines::CopySelected);
    connect(cmdExport_, &QPushButton::clicked, this, &frmLines::Export);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmLines::DeleteSelected);
    connect(cmdClear_, &QPushButton::clicked, this, &frmLines::ClearAll);
    connect(cmdResult_, &QPushButton::clicked, this, &frmLines::CheckResult);
    connect(cmdImport_, &QPushButton::clicked, this, &frmLines::ImportResults);
    connect(chkWinning_, &QCheckBox::toggled, this, [this](bool winning) {
        // The model's winning-only flag is set before refiltering, so the first page fetched
        // already honours it.
        model_->SetWinningOnly(winning);
        ApplyFilter();
    });
    // The keep choice is written at once, with no confirmation.
    connect(chkKeep_, &QCheckBox::toggled, this, [](bool keep) { settings::WriteKeepLines(keep); });
    // activated fires only on the user's choice, not on setCurrentIndex. The revert in
    // ChooseRetention and the setting in LoadChoice therefore do not come back here.
    connect(cboRetention_, &QComboBox::activated, this, &frmLines::ChooseRetention);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { OpenDocument(kHelpLines, kNormalWindow); });
}

void frmLines::OpenDatabase() {
    // Open gives the database, the path a damaged file was moved to, if any, and a status. Both
    // messages can be shown, and database_ may be left null.
    LinesDatabase::Opening opening = LinesDatabase::Open(DatabaseFile());
    database_ = std::move(opening.database);
    if (opening.movedAside) {
        Tell(tr("The file of your kept lines was damaged. It was set aside as %1, and a new "
                "one was started.")
                 .arg(QString::fromStdString(opening.movedAside->string())),
             "msgLinesMovedAside");
    }
    if (!opening.status.Ok()) {
        TellFault(opening.status);
    }
}

// The days span every kept line: from the oldest line's day to today, or to the
// newest line's day when the clock was later then.
void frmLines::LoadChoice() {
    {
        // Both settings reads share one parse within this scope. The inner braces end it before
        // the database is read.
        const settings::SettingsReadScope readsShareOneParse;
        // Without the blocker, toggled would write the value just read straight back.
        const QSignalBlocker quietKeep(chkKeep_);
        chkKeep_->setChecked(settings::ReadKeepLines());
        const int index =
            cboRetention_->findData(QVariant::fromValue<qlonglong>(settings::ReadLinesRetention()));
        retentionIndex_ = std::max(0, index);
        cboRetention_->setCurrentIndex(retentionIndex_);
    }
    QDate first = QDate::currentDate();
    QDate last = first;
    if (database_ != nullptr) {
        ReadCounts counts;
        // Returning false stops the walk after its first line, the oldest. first moves back to
        // that line's day only when it is earlier than today.
        database_->ForEachOldestFirst(
            {},
            [&first](const KeptLine& line) {
                first = std::min(first, QDateTime::fromMSecsSinceEpoch(line.drawnUtcMs).date());
                return false;
            },
            counts);
        std::vector<KeptLine> newest;
        // A one-line page read with no filter gives the newest line. last moves forward only when
        // that line's day is after today.
        if (database_->ReadPage({}, std::nullopt, 1, newest, counts).Ok() && !newest.empty()) {
            last = std::max(last, QDateTime::fromMSecsSinceEpoch(newest.front().drawnUtcMs).date());
        }
    }
    // The blockers keep these setDate calls from running ApplyFilter before the constructor does.
    // They also keep the date handlers from setting the bounds, which the two lines after them set
    // explicitly.
    const QSignalBlocker quietFrom(dtpFrom_);
    const QSignalBlocker quietTo(dtpTo_);
    dtpFrom_->setDate(first);
    dtpTo_->setDate(last);
    dtpFrom_->setMaximumDate(last);
    dtpTo_->setMinimumDate(first);
}

void frmLines::ApplyFilter() {
    LineFilter filter;
    // An empty key, "All lotteries", leaves filter.game unset, so every game is listed.
    const QString key = cboLottery_->currentData(dialogs::kKeyRole).toString();
    if (!key.isEmpty()) {
        filter.game = key.toStdString();
    }
    // From is inclusive from the start of its local day. Until is the start of the day after To
    // and is exclusive, so From and To on the same day cover exactly that day.
    filter.fromUtcMs = dtpFrom_->date().startOfDay().toMSecsSinceEpoch();
    filter.untilUtcMs = dtpTo_->date().addDays(1).startOfDay().toMSecsSinceEpoch();
    model_->SetFilter(filter);
    // The first page now, so the count and the buttons are right before any painting.
    if (model_->canFetchMore({})) {
        model_->fetchMore({});
    }
    UpdateCount();
    UpdateButtons();
}

void frmLines::FitCheckColumn() {
    // others sums every column before the check column, which the loop takes to be the last one.
    int others = 0;
    for (int column = 0; column < LinesModel::kCheckColumn; ++column) {
        others += grdLines_->columnWidth(column);
    }
    // The check column takes the largest of its computed width, the widest check text shown and
    // the room the others leave. Example: with a 900-pixel viewport and 700 for the others, it
    // gets at least 200. The cast reaches the public sizeHintForColumn of QAbstractItemView.
    const int width = std::max({columnWidths_[LinesModel::kCheckColumn],
                                static_cast<QAbstractItemView*>(grdLines_)->sizeHintForColumn(LinesModel::kCheckColumn),
                                grdLines_->viewport()->width() - others});
    grdLines_->setColumnWidth(LinesModel::kCheckColumn, width);
}

void frmLines::UpdateCount() {
    FitCheckColumn();
    // While a fault is known it replaces the count. If Count fails, the label keeps its old text.
    if (!fault_.isEmpty()) {
        lblCount_->setText(fault_);
        return;
    }
    std::int64_t shown = 0;
    if (database_ == nullptr || !database_->Count(model_->Filter(), shown).Ok()) {
        return;
    }
    QString text = shown == 1 ? tr("1 line") : tr("%1 lines").arg(Counted(shown));
    // rowCount counts only the winning rows fetched so far. Example: 3 fetched while more pages
    // remain gives "3 winning lines found so far among 500 lines".
    if (model_->WinningOnly()) {
        const int won = model_->rowCount();
        text = model_->canFetchMore({})
                   ? tr("%1 winning lines found so far among %2").arg(Counted(won), text)
                   : tr("%1 of %2 won a prize").arg(Counted(won), text);
    }
    // Lines the model could not read are counted apart and added in brackets.
    if (model_->Skipped() > 0) {
        text += QLatin1Char(' ') +
                tr("(%1 could not be read and are not shown)").arg(Counted(model_->Skipped()));
    }
    lblCount_->setText(text);
}

void frmLines::UpdateButtons() {
    // Copy needs only a selection. Delete also needs the database, and Export and Clear All need
    // the database and at least one row shown.
    const bool selected = grdLines_->selectionModel()->hasSelection();
    cmdCopy_->setEnabled(selected);
    cmdDelete_->setEnabled(selected && database_ != nullptr);
    cmdExport_->setEnabled(database_ != nullptr && model_->rowCount() > 0);
    cmdClear_->setEnabled(database_ != nullptr && model_->rowCount() > 0);
}

std::vector<int> frmLines::SelectedRows() const {
    std::vector<int> rows;
    // selectedRows gives one index per fully selected row, in selection order. The sort puts them
    // in table order, so copied text follows the table and front() is the topmost row.
    for (const QModelIndex& index : grdLines_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString frmLines::SelectedText() const {
    QStringList lines;
    for (const int row : SelectedRows()) {
        // Lines that LineAsText cannot turn into text are left out of the copy.
        if (const auto text = LineAsText(model_->Line(row))) {
            lines << ToQString(*text);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void frmLines::CopySelected() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        return;
    }
    // A line break is added after the last line as well. The count announced is the number of
    // selected rows.
    QGuiApplication::clipboard()->setText(SelectedText() + QLatin1Char('\n'));
    announcer_->Announce(rows.size() == 1 ? tr("1 line copied")
                                          : tr("%1 lines copied").arg(Counted(rows.size())));
}

void frmLines::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || database_ == nullptr) {
        return;
    }
    std::vector<std::int64_t> ids;
    for (const int row : rows) {
        // The store deletes by line id, and the ids are read before the model changes.
        ids.push_back(model_->Line(row).id);
    }
    std::int64_t deleted = 0;
    const StoreStatus status = database_->Delete(ids, deleted);
    if (!status.Ok()) {
        TellFault(status);
        return;
    }
    // Rows leave the model only after the store has deleted them. On failure the table is left as
    // it was.
    model_->RemoveRows(rows);
    // The keyboard stays where the first deleted line was.
    const int next = std::min(rows.front(), model_->rowCount() - 1);
    if (next >= 0) {
        grdLines_->selectionModel()->setCurrentIndex(model_->index(next, LinesModel::kGameColumn),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    }
    UpdateCount();
    UpdateButtons();
    announcer_->Announce(deleted == 1 ? tr("1 line deleted")
                                      : tr("%1 lines deleted").arg(Counted(deleted)));
}

void frmLines::ClearAll() {
    std::int64_t all = 0;
    if (database_ == nullptr) {
        return;
    }
    // An empty filter counts every kept line, not only the ones shown, and that is the number the
    // question gives.
    if (const StoreStatus status = database_->Count({}, all); !status.Ok()) {
        TellFault(status);
        return;
    }
    const bool confirmed = dialogs::AskBeforeDestroying(
        this, "msgClearAll", tr("My Lines"),
        all == 1 ? tr("Delete the one kept line?") : tr("Delete all %1 kept lines?").arg(Counted(all)),
        tr("Lines of every lottery and day are deleted, not only the ones shown. This cannot be "
           "undone."),
        tr("Delete All"), "cmdDeleteAll");
    if (!confirmed) {
        return;
    }
    std::int64_t deleted = 0;
    if (const StoreStatus status = database_->Clear(deleted); !status.Ok()) {
        TellFault(status);
        return;
    }
    // ApplyFilter reloads the model from the now empty store and resets the count and buttons.
    ApplyFilter();
    announcer_->Announce(tr("%1 lines deleted").arg(Counted(deleted)));
}

void frmLines::ChooseRetention(int index) {
    // The limit comes from the item's data. Only a limit smaller than the number of lines asks
    // anything. Example: a limit of 1,000 with 1,500 lines asks about deleting 500.
    const int keep = cboRetention_->itemData(index).toInt();
    std::int64_t all = 0;
    if (keep > 0 && database_ != nullptr && database_->Count({}, all).Ok() && all > keep) {
        const bool confirmed = dialogs::AskBeforeDestroying(
            this, "msgRetention", tr("My Lines"),
            tr("Keep only the newest %1 lines?").arg(Counted(keep)),
            tr("The %1 older lines are deleted now. This cannot be undone.").arg(Counted(all - keep)),
            tr("Delete Older Lines"), "cmdDeleteOlder");
        if (!confirmed) {
            // Cancel puts the previous choice back under a blocker, and the setting is left
            // unchanged.
            const QSignalBlocker quiet(cboRetention_);
            cboRetention_->setCurrentIndex(retentionIndex_);
            return;
        }
        std::int64_t deleted = 0;
        if (const StoreStatus status = database_->Prune(keep, deleted); !status.Ok()) {
            TellFault(status);
        }
    }
    // The choice is remembered and written after any pruning, and the table is refiltered so
    // deleted lines leave it.
    retentionIndex_ = index;
    settings::WriteLinesRetention(keep);
    ApplyFilter();
}

void frmLines::CheckResult() {
    if (database_ == nullptr) {
        Tell(fault_, "msgLinesFault");
        return;
    }
    // The dialog starts on the lottery chosen here; an empty key is passed for "All lotteries".
    frmResult dialog(*database_, cboLottery_->currentData(dialogs::kKeyRole).toString().toStdString(),
                     this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Kept()) {
        return;
    }
    // The model reloads its results before refiltering, so the checks and the winning filter use
    // the new result.
    model_->ReloadResults();
    ApplyFilter();
    announcer_->Announce(tr("Result of %1 kept; the lines are checked against it")
                             .arg(ToQString(dialog.Kept()->drawDate)));
}

void frmLines::ImportResults() {
    if (database_ == nullptr) {
        Tell(fault_, "msgLinesFault");
        return;
    }
    QString key = cboLottery_->currentData(dialogs::kKeyRole).toString();
    // With "All lotteries" chosen, the user must pick one lottery. The titles come from the combo
    // after item 0, and the chosen title is mapped back to its key with findText.
    if (key.isEmpty()) {
        QInputDialog ask(this);
        ask.setObjectName(QStringLiteral("dlgImportLottery"));
        ask.setWindowTitle(tr("Import Results"));
        ask.setLabelText(tr("&Lottery of the results:"));
        QStringList titles;
        for (int i = 1; i < cboLottery_->count(); ++i) {
            titles << cboLottery_->itemText(i);
        }
        ask.setComboBoxItems(titles);
        UseDialogFrame(ask);
        if (ask.exec() != QDialog::Accepted) {
            return;
        }
        key = cboLottery_->itemData(cboLottery_->findText(ask.textValue()), dialogs::kKeyRole).toString();
    }
    QFileDialog dialog(this, tr("Import Results"));
    dialog.setObjectName(QStringLiteral("dlgImport"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr(kCsvFilter), tr(kAllFilter)});
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    // Only the first selected file is read; the dialog allows just one.
    ImportResultsFrom(dialog.selectedFiles().front(), key.toStdString());
}

void frmLines::ImportResultsFrom(const QString& file, const std::string& gameKey) {
    // An unknown key, or no database, ends the import silently.
    const GameRow* game = FindGameRow(gameKey);
    if (database_ == nullptr || game == nullptr) {
        return;
    }
    const QString name = QFileInfo(file).fileName();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        Tell(tr("The results could not be read from %1: %2").arg(file, in.errorString()),
             "msgImportFailed");
        return;
    }
    // The whole file is read at once. A non-empty problem from the reader means nothing is
    // imported.
    const QByteArray text = in.readAll();
    const ResultsFile read =
        ReadResultsCsv(*game, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!read.problem.empty()) {
        Tell(tr("Nothing was imported from %1: %2.").arg(name, ToQString(read.problem)),
             "msgImportFailed");
        return;
    }
    std::vector<KeptResult> results;
    for (const DrawResult& result : read.results) {
        results.push_back(AsKeptResult(result));
    }
    std::vector<PlannedResult> plan;
    // The plan has one entry per result, in the same order, so plan[i] describes results[i].
    if (const StoreStatus status = database_->PlanResults(results, plan); !status.Ok()) {
        TellFault(status);
        return;
    }
    QStringList changed;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Only kept results that the file gives differently are listed. New and unchanged ones
        // need no confirmation.
        if (plan[i].change == ResultChange::Changed && plan[i].kept) {
            changed << tr("%1: kept %2, in the file %3")
                           .arg(ToQString(results[i].drawDate), ResultNumbers(*plan[i].kept),
                                ResultNumbers(results[i]));
        }
    }
    // The question is asked only when something would be replaced. Cancel imports nothing, not
    // even the new results.
    if (!changed.isEmpty() &&
        !dialogs::AskBeforeDestroying(
            this, "msgReplaceResults", tr("Import Results"),
            changed.size() == 1
                ? tr("Replace the kept result that %1 gives differently?").arg(name)
                : tr("Replace the %1 kept results that %2 gives differently?")
                      .arg(changed.size())
                      .arg(name),
            Listed(changed) + QStringLiteral("\n\n") +
                tr("Cancel imports nothing; the results kept stay as they are."),
            tr("Replace"), "cmdReplace")) {
        return;
    }
    ResultCounts counts;
    // Every result is written, and counts says how many were added, unchanged or replaced.
    if (const StoreStatus status = database_->PutResults(results, counts); !status.Ok()) {
        TellFault(status);
        return;
    }
    model_->ReloadResults();
    ApplyFilter();
    const QString summary = tr("%1 results imported from %2: %3 new, %4 unchanged, %5 replaced.")
                                .arg(Counted(static_cast<std::int64_t>(results.size())), name,
                                     Counted(counts.added), Counted(counts.same),
                                     Counted(counts.replaced));
    // A warning icon when rows were skipped. The first 12 go in the text, and the full list goes
    // in the details only when there are more.
    QMessageBox box(read.skipped.empty() ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Import Results"), summary, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("msgImported"));
    if (!read.skipped.empty()) {
        QStringList skipped;
        for (const SkippedRow& row : read.skipped) {
            skipped << tr("Line %1: %2").arg(row.line).arg(ToQString(row.reason));
        }
        box.setInformativeText((read.skipped.size() == 1
                                    ? tr("1 row was skipped:")
                                    : tr("%1 rows were skipped:").arg(read.skipped.size())) +
                               QLatin1Char('\n') + Listed(skipped));
        if (skipped.size() > kListedAtMost) {
            box.setDetailedText(skipped.join(QLatin1Char('\n')));
        }
    }
    UseDialogFrame(box);
    box.exec();
    // The summary is announced after the box is closed.
    announcer_->Announce(summary);
}

void frmLines::Export() {
    QFileDialog dialog(this, tr("Export Lines"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr(kCsvFilter), tr(kJsonFilter)});
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("my-lines.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString file = dialog.selectedFiles().front();
    // The file's own ending decides; without one, the chosen kind of file gives it.
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Example: "lines.json" is JSON and "lines.csv" is CSV, whatever the filter. "lines" with the
    // JSON filter becomes "lines.json". "lines.txt" with the CSV filter is written as CSV and
    // keeps its name.
    const bool json =
        suffix == QStringLiteral("json") ||
        (suffix != QStringLiteral("csv") && dialog.selectedNameFilter() == tr(kJsonFilter));
    if (suffix.isEmpty()) {
        file += json ? QStringLiteral(".json") : QStringLiteral(".csv");
    }
    const ExportForm form = json ? ExportForm::Json : ExportForm::Csv;
    QString failure;
    if (!ExportTo(file, form, failure)) {
        Tell(tr("The lines could not be exported to %1: %2").arg(file, failure), "msgExportFailed");
        return;
    }
    announcer_->Announce(tr("Lines exported to %1").arg(QFileInfo(file).fileName()));
}

bool frmLines::ExportTo(const QString& file, ExportForm form, QString& failure) {
    if (database_ == nullptr) {
        failure = fault_;
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any old file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        failure = out.errorString();
        return false;
    }
    // CSV starts with its header row, JSON with an object holding a "draws" array. The lines read
    // use the same filter as the table.
    std::string text =
        form == ExportForm::Json ? "{\n  \"draws\": [" : "key,title,main,extra,drawn,from\n";
    bool first = true;
    bool written = true;
    ReadCounts counts;
    const StoreStatus status = database_->ForEachOldestFirst(
        model_->Filter(),
        [&](const KeptLine& line) {
            if (form == ExportForm::Json) {
                // Lines that LineAsJson cannot render are skipped. first places the comma before
                // every object after the first.
                if (const auto object = LineAsJson(line)) {
                    text.append(first ? "\n    " : ",\n    ");
                    object->AppendText(text, 4);
                    first = false;
                }
            } else {
                // An unknown game leaves the title field empty. Each of the six fields is followed
                // by a comma, and the last comma becomes the line break: fields a and b give
                // "a,b\n".
                const Lotto* game = GameOfLine(line);
                for (const std::string& field :
                     {line.game, game != nullptr ? game->Title() : std::string(), line.main,
                      line.extra, IsoUtcTime(line.drawnUtcMs),
                      std::string(OriginName(line.origin))}) {
                    text.append(CsvField(field)).push_back(',');
                }
                text.back() = '\n';
            }
            // Written a block at a time: years of lines take the memory of one block.
            if (text.size() >= 64 * 1024) {
                // A short write sets written to false, and returning false stops the walk.
                written = out.write(text.data(), static_cast<qint64>(text.size())) ==
                          static_cast<qint64>(text.size());
                text.clear();
            }
            return written;
        },
        counts);
    if (form == ExportForm::Json) {
        text.append("\n  ]\n}\n");
    }
    // The final write happens only when every earlier write succeeded.
    written = written && out.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size());
    // A store failure cancels the temporary file and reports the store's reason ahead of any write
    // error.
    if (!status.Ok()) {
        out.cancelWriting();
        failure = ToQString(status.reason);
        return false;
    }
    if (!written || !out.commit()) {
        failure = out.errorString();
        return false;
    }
    return true;
}

void frmLines::TellFault(const StoreStatus& status) {
    // Only the first fault shows a message box. Later ones replace fault_ and the label text
    // quietly.
    const bool first = fault_.isEmpty();
    fault_ = ToQString(StoreFaultText(status, DatabaseFile()));
    lblCount_->setText(fault_);
    if (first) {
        Tell(fault_, "msgLinesFault");
    }
}

void frmLines::Tell(const QString& message, const char* name) {
    // The message and name are captured by value, so the deferred box still has them after this
    // call returns.
    const auto say = [this, message, name] {
        QMessageBox box(QMessageBox::Warning, tr("My Lines"), message, QMessageBox::Ok, this);
        box.setObjectName(QLatin1String(name));
        UseDialogFrame(box);
        box.exec();
    };
    // Met while the window is being built, it is said once the window is on screen.
    if (isVisible()) {
        say();
    } else {
        QMetaObject::invokeMethod(this, say, Qt::QueuedConnection);
    }
}

} // namespace numbrio
