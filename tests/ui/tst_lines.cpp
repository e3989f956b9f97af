// The My Lines window: opened from the Lottery menu and from a panel's pop-up, its
// lines read a page at a time, filtered, copied, exported, deleted and cleared, and
// the keeping choices written to the settings file.

#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "store/LineFormat.h"
#include "store/LinesDatabase.h"
#include "ui/dialogs/LinesModel.h"
#include "ui/dialogs/frmLines.h"
#include "ui/app/StartUp.h"
#include "ui/main/frmNumbrio.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// Times are milliseconds since the epoch, as drawnUtcMs holds them, so kMinute is 60,000 and kDay
// works out to 86,400,000.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kDay = 24 * 60 * kMinute;

// The QDateTime is built in the local time zone and then turned into milliseconds since the epoch.
// This lets a test place a line at the first or last minute of a local day, which is what the day
// filters are checked against.
qint64 LocalMs(const QDate& date, const QTime& time) {
    return QDateTime(date, time).toMSecsSinceEpoch();
}

// Fields not set here keep the defaults of a default-constructed KeptLine; origin defaults to
// Window, as most tests want.
KeptLine Line(const char* game, const char* main, const char* extra, std::int64_t drawnUtcMs,
              LineOrigin origin = LineOrigin::Window) {
    KeptLine line;
    line.game = game;
    line.main = main;
    line.extra = extra;
    line.drawnUtcMs = drawnUtcMs;
    line.origin = origin;
    return line;
}

// count lines of EuroMillions a minute apart, the newest a minute before now.
std::vector<KeptLine> ManyLines(int count) {
    // The newest line lies a minute before now, so every line is already in the past when the
    // window opens.
    std::vector<KeptLine> lines;
    const std::int64_t newest = QDateTime::currentMSecsSinceEpoch() - kMinute;
    // Lines are pushed oldest first. For count 3 their times are newest minus 2 minutes, newest
    // minus 1 minute, then newest, so lines.back() is always the newest.
    for (int i = count - 1; i >= 0; --i) {
        lines.push_back(Line("euromillions", "1 2 3 4 5", "1 2", newest - i * kMinute));
    }
    return lines;
}

} // namespace

// Every slot runs with a new program folder whose settings show EuroMillions and Powerball, and
// with a new data folder holding the lines database. The helpers open the database anew on each
// call, so they always see what the window has written.
class LinesWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<TemporaryFolder> data_;

    // The path follows XDG_DATA_HOME as init sets it. A failed open ends the whole run through
    // qFatal, since no slot can go on without the database.
    static std::unique_ptr<LinesDatabase> Database() {
        LinesDatabase::Opening opening = LinesDatabase::Open(LinesDatabasePath());
        if (!opening.status.Ok()) {
            qFatal("cannot open the test database: %s", opening.status.reason.c_str());
        }
        return std::move(opening.database);
    }
    // QVERIFY records the failure and returns from this helper alone, so the calling slot carries
    // on.
    static void Keep(const std::vector<KeptLine>& lines) { QVERIFY(Database()->Keep(lines).Ok()); }
    // The returned status is not looked at. Because count starts at -1, a failed Count still
    // returns a number that no expected count equals.
    static std::int64_t KeptCount(const LineFilter& filter = {}) {
        std::int64_t count = -1;
        Database()->Count(filter, count);
        return count;
    }
    static QTableView* Table(QWidget& window) { return Control<QTableView>(window, "grdLines"); }
    // The static_cast holds only while the table's model is a LinesModel; the tests read lines and
    // rows through it.
    static LinesModel* Model(QWidget& window) {
        return static_cast<LinesModel*>(Table(window)->model());
    }
    // rowCount counts only the rows read so far, so a column may hold fewer entries than the
    // database keeps, as the paging test shows.
    static QStringList Column(QWidget& window, int column) {
        QStringList texts;
        const QAbstractItemModel* model = Table(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->index(row, column).data().toString();
        }
        return texts;
    }
    // The table takes focus so that later key clicks reach it, and the old selection is cleared
    // first. Each index in column 0 selects its whole row; the order of rows passed in makes no
    // difference to what ends up selected.
    static void SelectRows(QWidget& window, const std::vector<int>& rows) {
        QTableView* table = Table(window);
        table->setFocus();
        table->clearSelection();
        for (int row : rows) {
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
        }
    }
    // Scrolls down until every line is read, as a user pressing Ctrl+End does.
    static void ReadToTheEnd(QWidget& window) {
        QTableView* table = Table(window);
        table->setFocus();
        // There are at most 100 presses. canFetchMore stops the loop once every page is read, and
        // processEvents lets each fetch finish before the next check.
        for (int i = 0; i < 100 && table->model()->canFetchMore({}); ++i) {
            QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
    }
    // Chooses file and its kind in the export dialog as a user does.
    static void ExportThroughDialog(frmLines& window, const QString& file, const QString& filter) {
        // The text starts as a failure, so the check after Press fails if no modal dialog appears
        // at all. It is cleared only when a QFileDialog arrives; any other dialog is rejected and
        // named.
        QString failure = QStringLiteral("no file dialog");
        ModalWatcher watcher([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (files == nullptr) {
                failure = QStringLiteral("unexpected ") + dialog.objectName();
                dialog.reject();
                return;
            }
            failure.clear();
            // The name filter is chosen before the file; in the second export, a file named
            // without an ending then comes out with .json. Return in the name field accepts, as
            // Enter would for a user.
            files->selectNameFilter(filter);
            files->selectFile(file);
            QTest::keyClick(Control<QLineEdit>(*files, "fileNameEdit"), Qt::Key_Return);
        });
        Press(window, "cmdExport");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Exactly one modal dialog may open during the export, and it must be the one named
        // dlgExport.
        QCOMPARE(watcher.opened, QStringList{"dlgExport"});
    }

private slots:
    // Runs once for the whole run, before the first slot's init.
    void initTestCase() { SetUpApplication(); }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        // Only EuroMillions and Powerball are shown, so a draw from the main window keeps exactly
        // two lines.
        folder_->WriteSettings(SettingsText({"euromillions", "powerball"}));
        data_ = std::make_unique<TemporaryFolder>();
        // Redirects the data folder, so LinesDatabasePath lands inside this slot's temporary
        // folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_->Path().string()));
    }
    void cleanup() {
        folder_.reset();
        data_.reset();
    }

    // The entry stands after League Table, with a separator before it, and opens the
    // window as the other entries open theirs; from a panel's pop-up it shows that
    // panel's game alone.
    void opensFromTheMenuAndFromAPanelsPopUp() {
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        // The three lines lie a minute apart with Thunderball newest. Thunderball is not a shown
        // game, yet it still appears under All lotteries.
        Keep({Line("euromillions", "5 12 19 33 41", "3 8", now - 3 * kMinute),
              Line("powerball", "1 2 3 4 5", "6", now - 2 * kMinute),
              Line("thunderball", "1 2 3 4 5", "7", now - kMinute)});
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* menu = Control<QMenu>(main, "mnuLottery");
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries << action->objectName() + QLatin1Char(' ') + action->text();
        }
        // Each entry is its object name plus its text, so the separator, which has no text, reads
        // "mnuLotterySep1 " with a trailing space.
        QCOMPARE(entries,
                 QStringList({"mnuOdds &Odds Of Winning...", "mnuLeagueTable &League Table...",
                              "mnuLotterySep1 ", "mnuLines &My Lines...", "mnuNumbers My &Numbers..."}));
        QVERIFY(menu->actions()[2]->isSeparator());

        QString failure = QStringLiteral("no window opened");
        QString lottery;
        QStringList games;
        // The callback records the owner check, the chosen lottery and the game column, then
        // closes the window with Escape. BelongsTo's result must be empty for the check at 577 to
        // pass.
        ModalWatcher watcher([&](QDialog& dialog) {
            failure = BelongsTo(dialog, main);
            lottery = Control<QComboBox>(dialog, "cboLottery")->currentText();
            games = Column(dialog, LinesModel::kGameColumn);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // A draw just made is there at once: its two lines newest.
        QTest::keyClick(&main, Qt::Key_Return);
        // Return on the main window makes a draw first, so the window opened next must already
        // show its two new lines.
        main.findChild<QAction*>("mnuLines")->trigger();
        QCOMPARE(watcher.opened, QStringList{"frmLines"});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(lottery, QStringLiteral("All lotteries"));
        // There are 5 rows: the 3 kept before plus the 2 just drawn. The drawn pair are the
        // newest, but their order between them is not fixed, hence the sort.
        QCOMPARE(games.size(), 5);
        QStringList drawn = games.mid(0, 2);
        drawn.sort();
        QCOMPARE(drawn, QStringList({"Europe: EuroMillions", "USA: Powerball"}));
        // The older three follow newest first: Thunderball at one minute ago, Powerball at two,
        // and EuroMillions at three.
        QCOMPARE(games.mid(2),
                 QStringList({"UK: Thunderball", "USA: Powerball", "Europe: EuroMillions"}));

        // The right click opens a pop-up menu that holds the test inside its own event loop. A
        // timer polls every 10 ms for the active pop-up and clicks My Lines in it, stopping first
        // so that the click happens once.
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                chooser.stop();
                QAction* lines = popup->findChild<QAction*>("mnuLines");
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(lines).center());
            }
        });
        chooser.start(10);
        QTest::mouseClick(
            main.findChild<QLabel*>(QString::fromStdString(gLotto("powerball")->Picture())),
            Qt::RightButton);
        // The second window shows Powerball alone: the line kept at the start and the one drawn by
        // Return.
        QCOMPARE(watcher.opened, QStringList({"frmLines", "frmLines"}));
        QCOMPARE(lottery, QStringLiteral("USA: Powerball"));
        QCOMPARE(games, QStringList({"USA: Powerball", "USA: Powerball"}));
        // Both windows closed, leaving only the main window visible.
        QCOMPARE(VisibleWindows(), QStringList{"frmNumbrio"});
    }

    // Starting the program reads no kept line: the database is not even made.
    void startingTheProgramLeavesTheDatabaseAlone() {
        // Showing the window and waiting 50 ms must not create even the folder above the database
        // file.
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTest::qWait(50);
        QVERIFY(!std::filesystem::exists(LinesDatabasePath().parent_path()));
    }

    // 1,000 lines open with one page read; scrolling reads the rest, newest first,
    // each line once.
    void linesAreReadAsTheyAreShown() {
        // With 1,000 lines, only one page is read at opening, yet lblCount gives the total, with a
        // group separator.
        Keep(ManyLines(1000));
        frmLines window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(Model(window)->rowCount(), LinesModel::kPageSize);
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), QStringLiteral("1,000 lines"));
        ReadToTheEnd(window);
        QCOMPARE(Model(window)->rowCount(), 1000);
        std::set<std::int64_t> ids;
        // Strictly falling draw times show the rows run newest first with none repeated. The set
        // of 1,000 ids shows that every line was read exactly once.
        for (int row = 0; row < 1000; ++row) {
            ids.insert(Model(window)->Line(row).id);
            if (row > 0) {
                QVERIFY(Model(window)->Line(row).drawnUtcMs <
                        Model(window)->Line(row - 1).drawnUtcMs);
            }
        }
        QCOMPARE(ids.size(), std::size_t(1000));
    }

    void filtersByLotteryAndByDays() {
        const QDate today = QDate::currentDate();
        // The times sit at day edges: 23:59 ten days ago, exactly 00:00 nine days ago, noon nine
        // days ago, and 00:01 today.
        Keep({Line("euromillions", "1 2 3 4 5", "1 2", LocalMs(today.addDays(-10), QTime(23, 59))),
              Line("powerball", "1 2 3 4 5", "6", LocalMs(today.addDays(-9), QTime(0, 0))),
              Line("euromillions", "6 7 8 9 10", "3 4", LocalMs(today.addDays(-9), QTime(12, 0))),
              Line("euromillions", "11 12 13 14 15", "5 6", LocalMs(today, QTime(0, 1)))});
        frmLines window;
        window.show();
        auto* from = Control<QDateEdit>(window, "dtpFrom");
        auto* to = Control<QDateEdit>(window, "dtpTo");
        // The days open spanning every line.
        QCOMPARE(from->date(), today.addDays(-10));
        QCOMPARE(to->date(), today);
        QCOMPARE(Model(window)->rowCount(), 4);

        Choose(Control<QComboBox>(window, "cboLottery"), TitleOf("euromillions"));
        QCOMPARE(Column(window, LinesModel::kNumbersColumn),
                 QStringList({"11 12 13 14 15 + 5 6", "6 7 8 9 10 + 3 4", "1 2 3 4 5 + 1 2"}));
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), QStringLiteral("3 lines"));

        // One day, its last minute included.
        to->setDate(today.addDays(-10));
        QCOMPARE(Column(window, LinesModel::kNumbersColumn), QStringList{"1 2 3 4 5 + 1 2"});
        to->setDate(today);
        // Another, its first minute included, by keys in the field.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_End);
        // End puts the cursor in the last section of the date, the day, and Up moves it from ten
        // days back to nine.
        QTest::keyClick(from, Qt::Key_Up); // the day, the last part, moves on by one
        QCOMPARE(from->date(), today.addDays(-9));
        to->setDate(today.addDays(-9));
        // From and to are both the ninth day back. The EuroMillions filter leaves only the noon
        // line, while the Powerball line at 00:00 waits for All lotteries below.
        QCOMPARE(Column(window, LinesModel::kNumbersColumn), QStringList{"6 7 8 9 10 + 3 4"});
        Choose(Control<QComboBox>(window, "cboLottery"), QStringLiteral("All lotteries"));
        QCOMPARE(Column(window, LinesModel::kGameColumn),
                 QStringList({"Europe: EuroMillions", "USA: Powerball"}));
        // The last row is the Powerball line at exactly 00:00, showing that the "from" day counts
        // from its first minute. The drawn column shows local time as yyyy-MM-dd HH:mm.
        QCOMPARE(Column(window, LinesModel::kDrawnColumn).back(),
                 today.addDays(-9).toString(QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" 00:00"));
    }

    // Ctrl+C copies the selected lines as --draw prints them, top to bottom.
    void copiesTheSelectedLinesAsTheTerminalPrintsThem() {
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        // Shown newest first, these are row 0 Powerball (terminal), row 1 UK Lotto, and row 2
        // EuroMillions.
        Keep({Line("euromillions", "5 12 19 33 41", "3 8", now - 3 * kMinute),
              Line("uklotto", "2 14 23 31 35 45", "", now - 2 * kMinute),
              Line("powerball", "1 2 3 4 5", "6", now - kMinute, LineOrigin::Terminal)});
        frmLines window;
        window.show();
        QGuiApplication::clipboard()->clear();
        // Rows are chosen in the order 2 then 1, yet the copy runs top to bottom. Each line ends
        // with a newline, and UK Lotto, which has no extra balls, has no " + ".
        SelectRows(window, {2, 1});
        QTest::keyClick(Table(window), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("UK: National Lotto: 2 14 23 31 35 45\n"
                                "Europe: EuroMillions: 5 12 19 33 41 + 3 8\n"));
        QCOMPARE(Column(window, LinesModel::kFromColumn),
                 QStringList({"Terminal", "Window", "Window"}));
    }

    // Every line the filter takes is exported, also those not read into the table
    // yet, oldest first as --history lists them; both files read back whole.
    void exportsTheShownLinesAsCsvAndJson() {
        // The lines are 450 EuroMillions, then Powerball and then Thunderball, each 1 ms after the
        // one before, so those two are the newest. Thunderball is from the terminal.
        std::vector<KeptLine> lines = ManyLines(450);
        lines.push_back(Line("powerball", "1 2 3 4 5", "6", lines.back().drawnUtcMs + 1));
        lines.push_back(Line("thunderball", "1 2 3 4 5", "7", lines.back().drawnUtcMs + 1,
                             LineOrigin::Terminal));
        Keep(lines);
        frmLines window;
        window.show();
        Choose(Control<QComboBox>(window, "cboLottery"), TitleOf("euromillions"));
        // Fewer than 450 rows are read, so the export must reach lines the table has not fetched.
        QVERIFY(Model(window)->rowCount() < 450);

        const QString csv = QString::fromStdString((data_->Path() / "lines.csv").string());
        ExportThroughDialog(window, csv, QStringLiteral("CSV files (*.csv)"));
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csvFile.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(rows.size(), 452); // the header, 450 lines and the empty end of the last
        QCOMPARE(rows.front(), QStringLiteral("key,title,main,extra,drawn,from"));
        // The first data row is the oldest line, lines.front(), and its time is written as
        // IsoUtcTime gives it.
        QCOMPARE(rows[1],
                 QStringLiteral("euromillions,Europe: EuroMillions,1 2 3 4 5,1 2,%1,window")
                     .arg(QString::fromStdString(IsoUtcTime(lines.front().drawnUtcMs))));
        // Row 450 is the 450th EuroMillions line, lines[449]; field 4 of its comma-separated
        // columns is the draw time.
        QCOMPARE(rows[450].section(QLatin1Char(','), 4, 4),
                 QString::fromStdString(IsoUtcTime(lines[449].drawnUtcMs)));
        QVERIFY(rows.back().isEmpty());

        // All lotteries, into a file named without its ending: JSON chosen as its kind.
        Choose(Control<QComboBox>(window, "cboLottery"), QStringLiteral("All lotteries"));
        const QString json = QString::fromStdString((data_->Path() / "lines").string());
        ExportThroughDialog(window, json, QStringLiteral("JSON files (*.json)"));
        QFile jsonFile(json + QStringLiteral(".json"));
        QVERIFY(jsonFile.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(jsonFile.readAll(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray draws = document.object().value(QStringLiteral("draws")).toArray();
        // There are 452 draws: all 450 EuroMillions lines plus Powerball and Thunderball. The last
        // is the newest, and its numbers are written as arrays of integers.
        QCOMPARE(draws.size(), 452);
        const QJsonObject last = draws.last().toObject();
        QCOMPARE(last.value("key").toString(), QStringLiteral("thunderball"));
        QCOMPARE(last.value("title").toString(), QStringLiteral("UK: Thunderball"));
        QCOMPARE(last.value("main").toArray(), QJsonArray({1, 2, 3, 4, 5}));
        QCOMPARE(last.value("extra").toArray(), QJsonArray({7}));
        QCOMPARE(last.value("from").toString(), QStringLiteral("terminal"));
        QCOMPARE(last.value("drawn").toString(),
                 QString::fromStdString(IsoUtcTime(lines.back().drawnUtcMs)));
    }

    void deletesTheSelectedLines() {
        Keep(ManyLines(5));
        frmLines window;
        window.show();
        // Row 0 is the newest. After rows 0, 1 and 3 are deleted, the rows once at 2 and 4 remain,
        // and the former row 2 becomes the new row 0.
        const std::int64_t kept = Model(window)->Line(2).id;
        const std::int64_t first = Model(window)->Line(0).id;
        const std::int64_t third = Model(window)->Line(3).id;
        SelectRows(window, {0, 1, 3});
        QTest::keyClick(Table(window), Qt::Key_Delete);
        QCOMPARE(KeptCount(), std::int64_t(2));
        QCOMPARE(Model(window)->rowCount(), 2);
        QCOMPARE(Model(window)->Line(0).id, kept);
        QVERIFY(Model(window)->Line(1).id != first && Model(window)->Line(1).id != third);
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), QStringLiteral("2 lines"));
        // The button does the same.
        SelectRows(window, {1});
        // cmdDelete removes the selected row 1, the former row 4, and leaves the line remembered
        // as kept.
        Press(window, "cmdDelete");
        QCOMPARE(KeptCount(), std::int64_t(1));
        QCOMPARE(Model(window)->Line(0).id, kept);
    }

    // The question says how many lines of every lottery go; Cancel keeps them all.
    void clearAllAsksFirstSayingHowMany() {
        // 1,233 EuroMillions lines plus one Powerball line make 1,234.
        std::vector<KeptLine> lines = ManyLines(1233);
        lines.push_back(Line("powerball", "1 2 3 4 5", "6", lines.back().drawnUtcMs + 1));
        Keep(lines);
        // The window opens on Powerball alone, yet the question counts the lines of every lottery:
        // 1,234, not the one shown.
        frmLines window(nullptr, "powerball");
        window.show();
        QStringList asked;
        // The first pass cancels with Escape, and the count must stay at 1,234. The second presses
        // cmdDeleteAll, and the question must be the same both times.
        for (const char* answer : {"Cancel", "cmdDeleteAll"}) {
            ModalWatcher watcher([&](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                QVERIFY(box != nullptr);
                asked << box->text();
                if (QLatin1String(answer) == QLatin1String("Cancel")) {
                    QTest::keyClick(box, Qt::Key_Escape);
                } else {
                    Press(*box, answer);
                }
            });
            Press(window, "cmdClear");
            QCOMPARE(watcher.opened, QStringList{"msgClearAll"});
            if (QLatin1String(answer) == QLatin1String("Cancel")) {
                QCOMPARE(KeptCount(), std::int64_t(1234));
            }
        }
        QCOMPARE(asked,
                 QStringList({"Delete all 1,234 kept lines?", "Delete all 1,234 kept lines?"}));
        QCOMPARE(KeptCount(), std::int64_t(0));
        QCOMPARE(Model(window)->rowCount(), 0);
    }

    // Both keeping choices are stored at once, in [lines]; a retention that would
    // delete lines asks first.
    void keepingChoicesAreWrittenToTheSettingsFile() {
        // 1,100 lines are more than a retention of 1,000 keeps but fewer than 10,000. This decides
        // which choices ask first.
        Keep(ManyLines(1100));
        {
            frmLines window;
            window.show();
            auto* keep = Control<QCheckBox>(window, "chkKeep");
            QVERIFY(keep->isChecked()); // no entry yet: kept
            // The click lands 4 pixels in from the left, at mid height, so it hits the box itself;
            // keep=0 must be written at once.
            QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(4, keep->height() / 2));
            QVERIFY(folder_->ReadSettings().contains("[lines]\nkeep=0"));
            auto* retention = Control<QComboBox>(window, "cboRetention");
            QCOMPARE(retention->currentText(), QStringLiteral("All"));
            QString asked;
            ModalWatcher cancel([&](QDialog& dialog) {
                asked = static_cast<QMessageBox&>(dialog).text();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            // The arrow picks the next choice, as a click in the list does.
            retention->setFocus();
            // Down picks "Last 1,000", which would delete 100 lines, so the question comes. Escape
            // cancels it, leaving the choice at All, writing nothing and deleting nothing.
            QTest::keyClick(retention, Qt::Key_Down);
            QCOMPARE(asked, QStringLiteral("Keep only the newest 1,000 lines?"));
            QCOMPARE(retention->currentText(), QStringLiteral("All"));
            QVERIFY(!folder_->ReadSettings().contains("retention="));
            QCOMPARE(KeptCount(), std::int64_t(1100));
            // "Last 10,000" deletes nothing from 1,100 lines, so it is written without a question.
            Choose(retention, QStringLiteral("Last 10,000"));
            QVERIFY(folder_->ReadSettings().contains("retention=10000"));
        }
        // A new window reads both choices back from the settings file.
        frmLines again;
        QVERIFY(!Control<QCheckBox>(again, "chkKeep")->isChecked());
        QCOMPARE(Control<QComboBox>(again, "cboRetention")->currentText(),
                 QStringLiteral("Last 10,000"));
        again.show();
        // This time the question is answered with cmdDeleteOlder, so the 100 oldest lines go and
        // retention=1000 is written.
        ModalWatcher confirm([](QDialog& dialog) { Press(dialog, "cmdDeleteOlder"); });
        Choose(Control<QComboBox>(again, "cboRetention"), QStringLiteral("Last 1,000"));
        QCOMPARE(confirm.opened, QStringList{"msgRetention"});
        QVERIFY(folder_->ReadSettings().contains("retention=1000\n"));
        QCOMPARE(KeptCount(), std::int64_t(1000));
        // The oldest went.
        const std::int64_t oldestKept = Model(again)->Line(0).drawnUtcMs - 999 * kMinute;
        QCOMPARE(KeptCount({std::nullopt, std::nullopt, oldestKept}), std::int64_t(0));
    }

    // Esc closes; Help opens its page and leaves the window open.
    void escapeClosesAndHelpOpensItsPage() {
        UrlCatcher catcher;
        // WriteHelpPage returns the address Help must open, and UrlCatcher records each address
        // opened.
        const QUrl page = WriteHelpPage(*folder_, "lines.html");
        frmLines window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* help = Control<QPushButton>(window, "cmdHelp");
        QCOMPARE(help->text(), QStringLiteral("&Help")); // Alt+H
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>{page});
        QVERIFY(window.isVisible());
        // Escape goes to whatever widget has focus, as it would for a user, and must close the
        // window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Each row is one sentence for a screen reader, said from its first cell.
    void eachRowIsOneSentence_data() {
        QTest::addColumn<qint64>("drawn");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("said");
        const QDate today = QDate::currentDate();
        // 00:04 today is spoken as "today". EuroMillions calls its two extra balls lucky stars,
        // joined by "and".
        QTest::newRow("two extra balls, today") << LocalMs(today, QTime(0, 4)) << "euromillions"
                                                << "5 12 19 33 41"
                                                << "3 8" << false
                                                << "EuroMillions, 5, 12, 19, 33, 41, lucky stars 3 "
                                                   "and 8, drawn today at 00:04 in the window, no result kept for its "
                                                   "draw yet";
        // Yesterday is spoken as "yesterday". Thunderball's single extra ball is named after the
        // game, and the origin is the terminal.
        QTest::newRow("one extra ball, yesterday, the terminal")
            << LocalMs(today.addDays(-1), QTime(21, 4)) << "thunderball"
            << "1 2 3 4 5"
            << "7" << true
            << "Thunderball, 1, 2, 3, 4, 5, thunderball 7, drawn yesterday at 21:04 in the "
               "terminal, no result kept for its draw yet";
        // An older day is spoken in full, and a game with no extra ball has no extra clause.
        QTest::newRow("no extra ball, a day long ago")
            << LocalMs(QDate(2024, 3, 9), QTime(9, 30)) << "uklotto"
            << "2 14 23 31 35 45"
            << "" << false
            << "National Lotto, 2, 14, 23, 31, 35, 45, drawn on 9 March 2024 at 09:30 in the "
               "window, no result kept for its draw yet";
    }
    void eachRowIsOneSentence() {
        QFETCH(qint64, drawn);
        QFETCH(QString, game);
        QFETCH(QString, main);
        QFETCH(QString, extra);
        QFETCH(bool, terminal);
        QFETCH(QString, said);
        // The QByteArray temporaries last to the end of this full expression, so their data
        // outlives the call to Line.
        Keep({Line(game.toLatin1().constData(), main.toLatin1().constData(),
                   extra.toLatin1().constData(), drawn,
                   terminal ? LineOrigin::Terminal : LineOrigin::Window)});
        frmLines window;
        window.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table(window));
        // The whole sentence is the name of the row's first cell, taken from the table's
        // accessible interface.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), said);
        // The keyboard stays on the row's first cell, the one that says it.
        Table(window)->setFocus();
        Table(window)->setCurrentIndex(Table(window)->model()->index(0, 0));
        // Right must leave the current cell in column 0, the cell that speaks the row.
        QTest::keyClick(Table(window), Qt::Key_Right);
        QCOMPARE(Table(window)->currentIndex().column(), 0);
    }

    // A database that cannot be opened is said once, with the reason; the window
    // still opens, helps and closes.
    void aDatabaseThatCannotBeOpenedIsSaidOnce() {
        // A folder at the file's path makes the database fail to open.
        std::filesystem::create_directories(LinesDatabasePath()); // a folder where the file goes
        UrlCatcher catcher;
        WriteHelpPage(*folder_, "lines.html");
        QStringList said;
        // Message boxes are recorded and accepted. The window itself gets Help pressed twice, a
        // change of lottery and Escape, so that the fault can be seen not to come back.
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                said << box->objectName() + QStringLiteral(": ") + box->text();
                box->accept();
                return;
            }
            Press(dialog, "cmdHelp");
            Press(dialog, "cmdHelp");
            dialog.findChild<QComboBox*>("cboLottery")->setCurrentIndex(3);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        frmLines window;
        // exec runs the window modally, so the watcher sees it as one more dialog.
        window.exec();
        // Two dialogs open: the fault box and the window. Only one message is said, despite two
        // Help presses and a filter change.
        QCOMPARE(watcher.opened.size(), 2);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().startsWith(QStringLiteral("msgLinesFault: ")) &&
                     said.front().contains(QString::fromStdString(LinesDatabasePath().string())),
                 qPrintable(said.front()));
        QCOMPARE(catcher.urls.size(), 2);
        // section keeps everything after the first ": ", so lblCount must show the same reason as
        // the box.
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), said.front().section(": ", 1));
    }
};

QTEST_MAIN(LinesWindowTest)
#include "tst_lines.moc"
