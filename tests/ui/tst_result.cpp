// Checking kept lines in My Lines: a result typed into "Check a Result" (each group
// of numbers checked as typed), a results file imported, and each line's check in
// the table, said to a screen reader, and filtered to the winning lines.

#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "store/LinesDatabase.h"
#include "ui/app/StartUp.h"
#include "ui/dialogs/LinesModel.h"
#include "ui/dialogs/frmLines.h"
#include "ui/dialogs/frmResult.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// Helpers at the top build kept lines, open the lines database, read back what was kept, and drive
// windows by typing, access keys and watched modal dialogs. The test class owns a program folder
// with settings for two games and a data folder that holds XDG_DATA_HOME and the written results
// files; both are made anew in init and dropped in cleanup, so no test sees another's lines. Each
// test fills the database first, then opens frmResult or frmLines and reads back what the table
// model, accessibility interface, message boxes and database show. Database is reopened for every
// read, so it sees what a window wrote.
qint64 LocalMs(const QDate& date, const QTime& time) {
    return QDateTime(date, time).toMSecsSinceEpoch();
}

// The draw time is fixed at local noon on the given day and turned into epoch milliseconds, so
// day.addDays(-2) from 8 May 2026 gives 6 May 2026 12:00 local, the day the screen reader text of
// that line names.
KeptLine Line(const char* game, const char* main, const char* extra, const QDate& drawn) {
    KeptLine line;
    line.game = game;
    line.main = main;
    line.extra = extra;
    line.drawnUtcMs = LocalMs(drawn, QTime(12, 0));
    return line;
}

// Each call opens its own connection and hands ownership to the caller; a failed open ends the
// whole run with qFatal rather than letting later checks fail one by one.
std::unique_ptr<LinesDatabase> Database() {
    LinesDatabase::Opening opening = LinesDatabase::Open(LinesDatabasePath());
    if (!opening.status.Ok()) {
        qFatal("cannot open the test database: %s", opening.status.reason.c_str());
    }
    return std::move(opening.database);
}

// The result is looked up by game and a yyyy-MM-dd day string; the optional stays empty when
// nothing is kept for that day.
std::optional<KeptResult> KeptFor(const char* game, const char* date) {
    std::optional<KeptResult> found;
    Database()->FindResult(game, date, found);
    return found;
}

// Every result kept for the game, as ReadResults fills it; tests compare only the count and single
// days.
std::vector<KeptResult> KeptOf(const char* game) {
    std::vector<KeptResult> results;
    Database()->ReadResults(game, results);
    return results;
}

// Select-all and Backspace clear any earlier text, then the text is typed key by key, so the
// field's check runs as a user would set it off. A failed QVERIFY2 here only leaves this helper;
// the failure is still recorded for the test.
void Type(QWidget& window, const char* field, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY2(edit != nullptr, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// An access key pressed where the keyboard stands.
void AltKey(Qt::Key key) {
    // When no widget holds focus, the key goes to the active window instead.
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at != nullptr ? at : QApplication::activeWindow(), key, Qt::AltModifier);
}

// The windows a watcher met, My Lines itself left out: it is modal too, and met
// whenever it is the one on top.
QStringList WithoutWindow(QStringList opened) {
    // removeAll drops every entry with that name, however often My Lines was met.
    opened.removeAll(QStringLiteral("frmLines"));
    return opened;
}

// The fault label is found by name, "lbl" + group + "Fault", so the group "Extra" reads
// lblExtraFault.
QString FaultOf(QWidget& window, const char* group) {
    return Control<QLabel>(window, (QByteArray("lbl") + group + "Fault").constData())->text();
}

} // namespace

// folder_ and data_ exist only between init and cleanup; helpers that write files need data_ set.
class ResultCheckTest : public QObject {
    Q_OBJECT

private:
    // The program folder whose settings list the games offered.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // The data folder: XDG_DATA_HOME points here, and WriteFile puts the results files to import
    // here too.
    std::unique_ptr<TemporaryFolder> data_;

    // The lines table, named grdLines in both the window and the column readers below.
    static QTableView* Table(QWidget& window) { return Control<QTableView>(window, "grdLines"); }
    // Texts are read through the table's model, so only rows the model holds now count: a page not
    // yet read, or a line filtered out, is not listed.
    static QStringList Column(QWidget& window, int column) {
        QStringList texts;
        const QAbstractItemModel* model = Table(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->index(row, column).data().toString();
        }
        return texts;
    }
    // The text a screen reader gets for a row is the accessible name of its first cell; a missing
    // cell gives an empty string, so a startsWith or endsWith check fails instead of crashing.
    static QString Said(QWidget& window, int row) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table(window));
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
        return cell != nullptr ? cell->text(QAccessible::Name) : QString();
    }
    // The bytes are written as given, with no newline translation, so a file's CRLF or LF endings
    // reach the importer unchanged; a short write ends the run.
    QString WriteFile(const char* name, const QByteArray& text) {
        const QString path = QString::fromStdString((data_->Path() / name).string());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }
    // Imports file through the window's button and the file dialog, as a user does;
    // each other box that opens goes to answer.
    // The file typed, as a user may: the dialog's list of the folder may not know a
    // file written a moment ago, so choosing it there would select nothing.
    static void ChooseFile(QFileDialog& files, const QString& file) {
        // The full path goes into the dialog's name field, then the dialog is accepted as if the
        // user pressed Open.
        auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name != nullptr, "the file dialog has no field for the name");
        name->setText(file);
        static_cast<QDialog&>(files).accept();
    }

    // Returns the object names of the dialogs the watcher met, in order; a file dialog gets the
    // file, a message box goes to answer, and any other dialog is rejected.
    static QStringList ImportThroughDialog(frmLines& window, const QString& file,
                                           const std::function<void(QMessageBox&)>& answer) {
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                ChooseFile(*files, file);
            } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                answer(*box);
            } else {
                dialog.reject();
            }
        });
        // The watcher must exist before the button is pressed, since the dialogs it handles open
        // inside that press.
        Press(window, "cmdImportResults");
        return watcher.opened;
    }

private slots:
    // Runs once before all tests: the application and the lotteries are set up for every test that
    // follows.
    void initTestCase() {
        SetUpApplication();
        CreateLotteries();
    }
    // XDG_DATA_HOME is set to the fresh folder before any window or database is opened in the
    // test. The settings name euromillions and powerball.
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        folder_->WriteSettings(SettingsText({"euromillions", "powerball"}));
        data_ = std::make_unique<TemporaryFolder>();
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_->Path().string()));
    }
    // The program folder goes first, then the data folder, with each test's database and written
    // files.
    void cleanup() {
        folder_.reset();
        data_.reset();
    }

    // Each group is checked as it is typed; what breaks it is said beside the field
    // and given to the field as its description, and OK waits for every group.
    void eachGroupIsCheckedAsTyped_data() {
        // One row per case: the game, the two groups typed, the text expected beside and on each
        // field, and whether OK ends up enabled.
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("second"); // the extra numbers, or the bonus number
        QTest::addColumn<QString>("mainSaid");
        QTest::addColumn<QString>("secondSaid");
        QTest::addColumn<bool>("ok");
        const QString emMain = "5 numbers from 1 to 50, each once.";
        const QString emExtra = "2 lucky stars from 1 to 9.";
        // A valid group shows its rule rather than a fault, so the expected text for both fields
        // is the rule itself.
        QTest::newRow("valid") << "euromillions" << "5 12 19 33 41" << "3 8" << emMain << emExtra << true;
        QTest::newRow("commas and blanks") << "euromillions" << " 5, 12,19 33  41" << "3,8" << emMain
                                           << emExtra << true;
        QTest::newRow("too few") << "euromillions" << "5 12 19" << "3 8"
                                 << "Needs 5 main numbers, not 3." << emExtra << false;
        QTest::newRow("too many extra") << "euromillions" << "5 12 19 33 41" << "3 8 9" << emMain
                                        << "Needs 2 extra numbers, not 3." << false;
        QTest::newRow("out of range") << "euromillions" << "5 12 19 33 51" << "3 8"
                                      << "Main number 51 is outside 1 to 50." << emExtra << false;
        QTest::newRow("extra out of range") << "euromillions" << "5 12 19 33 41" << "0 8" << emMain
                                            << "Extra number 0 is outside 1 to 9." << false;
        QTest::newRow("repeat") << "euromillions" << "5 12 12 33 41" << "3 8"
                                << "Main number 12 is repeated." << emExtra << false;
        QTest::newRow("not a number") << "euromillions" << "5 12 x 33 41" << "3 8"
                                      << "'x' is not a whole number." << emExtra << false;
        // An empty second group shows no fault, only the rule, yet OK stays disabled because every
        // group must be filled.
        QTest::newRow("an empty group") << "euromillions" << "5 12 19 33 41" << "" << emMain << emExtra
                                        << false;
        // play4 has no second group here: the second and secondSaid columns are empty and only the
        // main field is typed.
        QTest::newRow("digits may repeat")
            << "play4" << "1 1 0 9" << "" << "4 numbers from 0 to 9, in the order drawn." << "" << true;
        QTest::newRow("bonus valid") << "uklotto" << "1 2 3 4 5 6" << "7"
                                     << "6 numbers from 1 to 49, each once."
                                     << "1 number from 1 to 49, not a main number." << true;
        // The bonus check needs the main numbers, which is why the main group is typed before the
        // second in the test body.
        QTest::newRow("bonus among the main numbers")
            << "uklotto" << "1 2 3 4 5 6" << "6" << "6 numbers from 1 to 49, each once."
            << "Bonus number 6 is one of the main numbers." << false;
    }
    // Each row opens frmResult on its game and types the groups, then compares the fault labels,
    // accessible descriptions and OK with the row's values.
    void eachGroupIsCheckedAsTyped() {
        QFETCH(QString, game);
        QFETCH(QString, main);
        QFETCH(QString, second);
        QFETCH(QString, mainSaid);
        QFETCH(QString, secondSaid);
        QFETCH(bool, ok);
        auto database = Database();
        frmResult dialog(*database, game.toStdString());
        dialog.show();
        const GameRow* row = FindGameRow(game.toStdString());
        // The second group is "Extra" when the game draws extra balls, otherwise "Bonus" when it
        // draws a bonus, otherwise none: euromillions gives Extra, uklotto Bonus, and play4 none,
        // as its empty columns expect.
        const char* secondGroup = row->extraBalls > 0 ? "Extra" : DrawsBonus(*row) ? "Bonus" : nullptr;
        QCOMPARE(Control<QLineEdit>(dialog, "txtExtra")->isVisible(), row->extraBalls > 0);
        QCOMPARE(Control<QLineEdit>(dialog, "txtBonus")->isVisible(), DrawsBonus(*row));
        // Nothing is typed yet, so OK must start disabled in every row.
        QVERIFY(!Control<QPushButton>(dialog, "cmdOK")->isEnabled());
        Type(dialog, "txtMain", main);
        if (secondGroup != nullptr) {
            Type(dialog, (QByteArray("txt") + secondGroup).constData(), second);
            QCOMPARE(FaultOf(dialog, secondGroup), secondSaid);
            QCOMPARE(Control<QLineEdit>(dialog, (QByteArray("txt") + secondGroup).constData())
                         ->accessibleDescription(),
                     secondSaid);
        }
        // The main fault is read after the second group is typed, so a text that depends on both
        // groups is already up to date.
        QCOMPARE(FaultOf(dialog, "Main"), mainSaid);
        QCOMPARE(Control<QLineEdit>(dialog, "txtMain")->accessibleDescription(), mainSaid);
        QCOMPARE(Control<QPushButton>(dialog, "cmdOK")->isEnabled(), ok);
    }

    // Opened from My Lines on the game shown, with keys alone: OK keeps the result
    // and the lines are checked against it; the same day typed again differently
    // asks, showing both, and Cancel keeps the old.
    void okKeepsTheResultAndAChangedOneAsks() {
        // Catches the URLs the help button opens, so the help page asked for can be checked
        // without a browser.
        UrlCatcher catcher;
        const QUrl page = WriteHelpPage(*folder_, "lines.html");
        const QDate day(2026, 5, 8);
        // The line is drawn the day before the result typed, so the result on 8 May is the first
        // on or after its draw and the line is checked against it.
        QVERIFY(Database()->Keep(std::vector<KeptLine>{Line("euromillions", "5 12 19 33 41", "3 8",
                                                             day.addDays(-1))}).Ok());
        // My Lines is opened on euromillions; the result dialog must open on that game.
        frmLines window(nullptr, "euromillions");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Each question asked, as its text and informative text joined by '|'.
        QStringList asked;
        // Starts as "no dialog", so the check after the first entry fails if frmResult never
        // opened; otherwise BelongsTo's text replaces it, and the test expects that to be empty.
        QString failure = QStringLiteral("no dialog");
        // Opens Check a Result with Alt+R, sets the date, types main with Alt+M and "3 8" with
        // Alt+X, and presses Return; answer is what a replace question gets: Escape, or the button
        // named. Returns the dialogs met, My Lines left out.
        const auto enter = [&](const QString& main, const char* answer) {
            ModalWatcher watcher([&](QDialog& dialog) {
                if (&dialog == &window) { // on screen before the access key's click
                    return;
                }
                if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                    asked << box->text() + QLatin1Char('|') + box->informativeText();
                    if (QLatin1String(answer) == QLatin1String("Escape")) {
                        QTest::keyClick(box, Qt::Key_Escape);
                    } else {
                        Press(*box, answer);
                    }
                    return;
                }
                // BelongsTo's text must stay empty: anything it returns is kept as the failure and
                // reported after this entry.
                failure = BelongsTo(dialog, window);
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                // The game box must show the game My Lines was opened on.
                if (Control<QComboBox>(dialog, "cboGame")->currentText() != TitleOf("euromillions")) {
                    failure = QStringLiteral("opened on another game");
                }
                // Help is opened only on the first entry: once a URL is caught, later entries
                // leave it alone and the count stays one.
                if (catcher.urls.isEmpty()) {
                    AltKey(Qt::Key_H); // the button is clicked a moment later, as on screen
                    QTRY_COMPARE(catcher.urls.size(), 1);
                }
                // The date is set directly, since typing into a date edit depends on the locale's
                // format.
                Control<QDateEdit>(dialog, "dtpDate")->setDate(day);
                // Alt+M and Alt+X move the keyboard to the main and extra fields, and typing goes
                // to whichever widget then has focus.
                AltKey(Qt::Key_M);
                QTest::keyClicks(QApplication::focusWidget(), main);
                AltKey(Qt::Key_X);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3 8"));
                // Pressed once this handler is done, so that the question OK may ask
                // is met by the watcher too.
                QTimer::singleShot(0, &dialog, [&dialog] {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    if (dialog.isVisible()) { // asked, and kept open by Cancel
                        QTest::keyClick(&dialog, Qt::Key_Escape);
                    }
                });
            });
            window.activateWindow(); // where the keyboard is once the last dialog closed
            (void)QTest::qWaitForWindowActive(&window);
            AltKey(Qt::Key_R);
            (void)QTest::qWaitFor([&] {
                return watcher.opened.contains(QStringLiteral("frmResult")) &&
                       QApplication::activeModalWidget() == &window;
            });
            return WithoutWindow(watcher.opened);
        };
        // Typed in falling order and nothing asked, since no result is kept for that day yet; the
        // Escape answer is not used.
        QCOMPARE(enter(QStringLiteral("41 33 19 12 5"), "Escape"), QStringList{"frmResult"});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(catcher.urls.size(), 1);
        // Help opened with Alt+H lands on the lines help page at its check fragment.
        QCOMPARE(catcher.urls.front().fragment(), QStringLiteral("check"));
        QCOMPARE(catcher.urls.front().adjusted(QUrl::RemoveFragment), page);
        // Kept as the numbers rise, and the line checked against it at once.
        QVERIFY(KeptFor("euromillions", "2026-05-08"));
        QCOMPARE(KeptFor("euromillions", "2026-05-08")->main, std::string("5 12 19 33 41"));
        // The kept line matches all 5 main numbers and both stars, and its check column shows it
        // without reopening the window.
        QCOMPARE(Column(window, LinesModel::kCheckColumn),
                 QStringList{"2026-05-08: matched 5 12 19 33 41 + 3 8; 5 Main Balls + 2 Lucky "
                             "Stars, 1 in 76,275,360"});
        // The same numbers again: nothing asked.
        QCOMPARE(enter(QStringLiteral("5 12 19 33 41"), "Escape"), QStringList{"frmResult"});
        QVERIFY(asked.isEmpty());

        // One main number differs, so the replace question opens, shows both results, and Escape
        // keeps the old one.
        QCOMPARE(enter(QStringLiteral("5 12 19 33 40"), "Escape"),
                 QStringList({"frmResult", "msgReplaceResult"}));
        QCOMPARE(asked, QStringList{"Replace the result kept for Europe: EuroMillions on 2026-05-08?|"
                                    "Kept: 5 12 19 33 41 + 3 8\nTyped: 5 12 19 33 40 + 3 8"});
        QCOMPARE(KeptFor("euromillions", "2026-05-08")->main, std::string("5 12 19 33 41"));
        // The same numbers answered with Replace: the result kept for the day becomes the typed
        // one.
        QCOMPARE(enter(QStringLiteral("5 12 19 33 40"), "cmdReplace"),
                 QStringList({"frmResult", "msgReplaceResult"}));
        QCOMPARE(KeptFor("euromillions", "2026-05-08")->main, std::string("5 12 19 33 40"));
        // With 41 changed to 40, the line "5 12 19 33 41" matches only 5 12 19 33 and both stars,
        // so the tier falls to 4 main balls.
        QCOMPARE(Column(window, LinesModel::kCheckColumn),
                 QStringList{"2026-05-08: matched 5 12 19 33 + 3 8; 4 Main Balls + 2 Lucky Stars, "
                             "1 in 339,002"});
    }

    // Each line is checked against the first result of its game on or after the
    // day it was drawn; the table shows it and a screen reader hears it after the
    // line. A line with no result says so, never "no prize".
    void eachLineShowsAndSaysItsCheck() {
        const QDate day(2026, 5, 8);
        // Fields in order: game, day, main numbers, extra numbers, bonus; the uklotto result
        // carries its bonus 7 in the last field.
        const std::vector<KeptResult> results{
            {"euromillions", "2026-05-05", "4 15 28 36 47", "2 9", ""},
            {"euromillions", "2026-05-08", "12 19 23 33 41", "3 8", ""},
            {"uklotto", "2026-05-09", "1 2 3 4 5 6", "", "7"}};
        ResultCounts counts;
        QVERIFY(Database()->PutResults(results, counts).Ok());
        // The first line is drawn on 6 May, so the 5 May result comes before it and the 8 May one
        // is used. The last is drawn on 9 May, when no euromillions result follows.
        QVERIFY(Database()->Keep(std::vector<KeptLine>{
                    Line("euromillions", "5 12 19 33 44", "2 8", day.addDays(-2)), // wins
                    Line("euromillions", "1 2 3 4 12", "5 6", day),                // loses
                    Line("uklotto", "1 2 3 4 5 7", "", day),                       // the bonus
                    Line("euromillions", "1 2 3 4 5", "1 2", day.addDays(1)),      // no result
                }).Ok());
        frmLines window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The expected rows put the latest drawn line first. The winning line "5 12 19 33 44 + 2
        // 8" against "12 19 23 33 41 + 3 8" matches 12, 19, 33 and star 8; the losing one matches
        // only 12.
        QCOMPARE(Column(window, LinesModel::kCheckColumn),
                 QStringList({"no result kept yet",
                              "2026-05-09: matched 1 2 3 4 5, bonus 7; 5 Main Ball + Bonus Ball, "
                              "1 in 2,330,636",
                              "2026-05-08: matched 12; no prize",
                              "2026-05-08: matched 12 19 33 + 8; 3 Main Balls + 1 Lucky Star, 1 "
                              "in 550"}));
        // A line with no result says that plainly after its own text instead of "no prize".
        QVERIFY(Said(window, 0).endsWith(QStringLiteral(" in the window, no result kept for its draw yet")));
        QVERIFY2(Said(window, 2).endsWith(
                     QStringLiteral(" in the window, draw of 8 May 2026 matches 12: no prize")),
                 qPrintable(Said(window, 2)));
        // The spoken start lists the game, the numbers one by one and the stars as "2 and 8", then
        // the draw day in words.
        QVERIFY2(Said(window, 3).startsWith(QStringLiteral("EuroMillions, 5, 12, 19, 33, 44, lucky "
                                                           "stars 2 and 8, drawn on 6 May 2026 at")),
                 qPrintable(Said(window, 3)));
        // The spoken check joins the matched numbers with "and" and names the tier with its odds.
        QVERIFY2(Said(window, 3).endsWith(QStringLiteral(
                     " in the window, draw of 8 May 2026 matches 12, 19 and 33 and lucky star 8: "
                     "prize tier 3 Main Balls + 1 Lucky Star, 1 in 550")),
                 qPrintable(Said(window, 3)));
        QVERIFY2(Said(window, 1).endsWith(QStringLiteral(
                     "draw of 9 May 2026 matches 1, 2, 3, 4 and 5 and bonus number 7: prize tier 5 "
                     "Main Ball + Bonus Ball, 1 in 2,330,636")),
                 qPrintable(Said(window, 1)));

        // Winning lines only, by its access key; cleared, every line again.
        AltKey(Qt::Key_W);
        // QTRY waits until the access key has checked the box, since the filter may not apply at
        // once.
        QTRY_VERIFY(Control<QCheckBox>(window, "chkWinning")->isChecked());
        QCOMPARE(Column(window, LinesModel::kNumbersColumn),
                 QStringList({"1 2 3 4 5 7", "5 12 19 33 44 + 2 8"}));
        // Two of the four lines won: the uklotto line and the 6 May euromillions line.
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), QStringLiteral("2 of 4 lines won a prize"));
        // With the lottery narrowed to euromillions, only its winning line is left.
        Choose(Control<QComboBox>(window, "cboLottery"), TitleOf("euromillions"));
        QCOMPARE(Column(window, LinesModel::kNumbersColumn), QStringList{"5 12 19 33 44 + 2 8"});
        // Clearing the filter brings back every euromillions line, three of the four kept.
        AltKey(Qt::Key_W);
        QTRY_COMPARE(Table(window)->model()->rowCount(), 3);
    }

    // Winning lines far down a long list are found, a page at a time.
    void winningLinesOnlyReadsOnUntilOneWon() {
        // The only winner is drawn 30 days before, so it is the oldest line; 3 * kPageSize losing
        // lines drawn on the day come before it in the list.
        const QDate day(2026, 5, 8);
        std::vector<KeptLine> lines{Line("euromillions", "12 19 23 33 41", "1 2", day.addDays(-30))};
        for (int i = 0; i < 3 * LinesModel::kPageSize; ++i) {
            KeptLine line = Line("euromillions", "1 2 3 4 5", "6 7", day);
            // Each losing line gets its own drawn time, one millisecond apart from the last.
            line.drawnUtcMs += i;
            lines.push_back(line);
        }
        QVERIFY(Database()->Keep(lines).Ok());
        ResultCounts counts;
        QVERIFY(Database()->PutResults(std::vector<KeptResult>{{"euromillions", "2026-05-08",
                                                                 "12 19 23 33 41", "3 8", ""}},
                                       counts).Ok());
        frmLines window;
        window.show();
        // Only the first page is read when the window opens, so the winner is not among the rows
        // yet.
        QCOMPARE(Table(window)->model()->rowCount(), LinesModel::kPageSize);
        // The click lands 4 pixels in and at mid height, on the box's left side, so it toggles the
        // check.
        QTest::mouseClick(Control<QCheckBox>(window, "chkWinning"), Qt::LeftButton, {},
                          QPoint(4, Control<QCheckBox>(window, "chkWinning")->height() / 2));
        QCOMPARE(Column(window, LinesModel::kNumbersColumn), QStringList{"12 19 23 33 41 + 1 2"});
        // 601 lines in all is the winner plus 3 * kPageSize losing lines, so kPageSize is 200
        // here.
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(), QStringLiteral("1 of 601 lines won a prize"));
    }

    // A file with a bad row: the row is listed with its reason, the rest kept. A
    // file whose results change kept ones asks first, and Cancel keeps nothing of
    // it; a file that cannot be read keeps nothing.
    void importListsSkippedRowsAndKeepsAllOrNothing() {
        // My Lines on euromillions: the import takes the file as that lottery without asking.
        frmLines window(nullptr, "euromillions");
        window.show();
        const QString first = WriteFile(
            "first.csv", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\r\n"
                         "\"Fri 08 May 2026\",12,19,23,33,41,3,8\r\n"
                         "\"Tue 05 May 2026\",4,15,28,36,77,2,9\r\n"
                         "\"Fri 01 May 2026\",7,9,21,30,44,5,6\r\n");
        QStringList said;
        // Records each box as "name: text|informative text" and accepts it.
        const auto record = [&said](QMessageBox& box) {
            said << box.objectName() + QStringLiteral(": ") + box.text() + QLatin1Char('|') +
                        box.informativeText();
            box.accept();
        };
        // The two good rows are kept and the bad one is listed with its reason, which names 77.
        QCOMPARE(ImportThroughDialog(window, first, record), QStringList({"dlgImport", "msgImported"}));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().startsWith(QStringLiteral(
                     "msgImported: 2 results imported from first.csv: 2 new, 0 unchanged, 0 replaced.|"
                     "1 row was skipped:\nLine 3: ")),
                 qPrintable(said.front()));
        QVERIFY2(said.front().contains(QStringLiteral("77")), qPrintable(said.front()));
        QCOMPARE(KeptOf("euromillions").size(), std::size_t(2));

        // One result changed and one new: asked, and Cancel keeps neither.
        const QString second = WriteFile(
            "second.csv", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n"
                          "2026-05-12,1,2,3,4,5,6,7\n"
                          "2026-05-08,12,19,23,33,42,3,8\n");
        said.clear();
        // Like record, but Escape answers the box, which cancels the replace question.
        const auto cancel = [&said](QMessageBox& box) {
            said << box.objectName() + QStringLiteral(": ") + box.text() + QLatin1Char('|') +
                        box.informativeText();
            QTest::keyClick(&box, Qt::Key_Escape);
        };
        QCOMPARE(ImportThroughDialog(window, second, cancel),
                 QStringList({"dlgImport", "msgReplaceResults"}));
        QVERIFY2(said.front().startsWith(QStringLiteral(
                     "msgReplaceResults: Replace the kept result that second.csv gives differently?|"
                     "2026-05-08: kept 12 19 23 33 41 + 3 8, in the file 12 19 23 33 42 + 3 8\n")),
                 qPrintable(said.front()));
        // Cancel keeps nothing of the file: still two results, and 8 May unchanged, although 12
        // May was new.
        QCOMPARE(KeptOf("euromillions").size(), std::size_t(2));
        QCOMPARE(KeptFor("euromillions", "2026-05-08")->main, std::string("12 19 23 33 41"));

        said.clear();
        // Replace answers the question; the summary that follows is accepted.
        const auto replace = [&said](QMessageBox& box) {
            said << box.objectName() + QStringLiteral(": ") + box.text();
            if (box.objectName() == QStringLiteral("msgReplaceResults")) {
                Press(box, "cmdReplace");
            } else {
                box.accept();
            }
        };
        QCOMPARE(ImportThroughDialog(window, second, replace),
                 QStringList({"dlgImport", "msgReplaceResults", "msgImported"}));
        // One new day and one replaced day, so three results are kept afterwards.
        QCOMPARE(said.back(), QStringLiteral("msgImported: 2 results imported from second.csv: 1 "
                                             "new, 0 unchanged, 1 replaced."));
        QCOMPARE(KeptOf("euromillions").size(), std::size_t(3));
        QCOMPARE(KeptFor("euromillions", "2026-05-08")->main, std::string("12 19 23 33 42"));

        // No date column: nothing of the file is kept.
        const QString broken = WriteFile("broken.csv", "Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,"
                                                       "Lucky Star 2\n1,2,3,4,5,6,7\n");
        said.clear();
        QCOMPARE(ImportThroughDialog(window, broken, record), QStringList({"dlgImport", "msgImportFailed"}));
        QVERIFY2(said.front().startsWith(QStringLiteral("msgImportFailed: Nothing was imported from broken.csv: ")),
                 qPrintable(said.front()));
        QCOMPARE(KeptOf("euromillions").size(), std::size_t(3));
    }

    // With every lottery shown, the import asks which lottery the file holds.
    void importAsksTheLotteryWhenAllAreShown() {
        // thunderball is not among the games in the settings, yet it is offered in the lottery
        // question.
        const QString file = WriteFile("thunder.csv", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Thunderball\n"
                                                      "2026-05-09,1,2,3,4,5,6\n");
        // Opened with no game, so every lottery is shown and the import has to ask which one the
        // file holds.
        frmLines window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ModalWatcher watcher([&](QDialog& dialog) {
            if (&dialog == &window) { // on screen before the access key's click
                return;
            }
            // The lottery question is answered by choosing thunderball's title in its combo box.
            if (dialog.objectName() == QStringLiteral("dlgImportLottery")) {
                auto* box = dialog.findChild<QComboBox*>();
                box->setCurrentIndex(box->findText(TitleOf("thunderball")));
                dialog.accept();
            } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                ChooseFile(*files, file);
            } else {
                dialog.accept();
            }
        });
        AltKey(Qt::Key_I);
        // The lottery is asked before the file dialog, and the summary closes the import.
        QTRY_COMPARE(WithoutWindow(watcher.opened), QStringList({"dlgImportLottery", "dlgImport", "msgImported"}));
        QCOMPARE(KeptOf("thunderball").size(), std::size_t(1));
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init and
// cleanup around each.
QTEST_MAIN(ResultCheckTest)
#include "tst_result.moc"
