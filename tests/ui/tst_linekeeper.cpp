// The window keeps the lines of every draw: the shown games' on Numbrio, one game's
// on a panel click, as Ctrl+C copies them; only at the first draw does it open the
// database; keeping switched off keeps nothing; a fault is said once and the window
// goes on drawing.

#include "SettingsFile.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "store/LineFormat.h"
#include "store/LinesDatabase.h"
#include "ui/common/QtText.h"
#include "ui/main/LineKeeper.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace numbrio {

// Every slot gets a fresh program folder and a fresh data folder, and init points XDG_DATA_HOME at
// the data folder before any window opens, so the lines database each slot sees starts out absent
// and no slot reads another's lines.
class LineKeeperTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TemporaryProgramFolder> folder_;
    std::unique_ptr<testing::TemporaryFolder> data_;

    // The file the tests expect the keeper to write. Kept and the retention test open it directly,
    // and the fault test looks for this path in the message.
    std::filesystem::path Database() const { return data_->Path() / "numbrio" / "numbrio.db"; }

    // The settings show EuroMillions and UK Lotto, and extra is appended after them, so a caller
    // can add a [lines] section such as keep=0. The window is activated so that the Ctrl+C key
    // clicks reach it; if it never becomes active, this only warns.
    std::unique_ptr<frmNumbrio> Open(const std::string& extra = {}) {
        folder_->WriteSettings(QByteArray::fromStdString(testing::SettingsFileText({"euromillions", "uklotto"}) + extra));
        auto window = std::make_unique<frmNumbrio>();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            qWarning("the window did not become active");
        }
        return window;
    }
    // The slots read the database only after this returns, so what they find includes the draws
    // made so far. QVERIFY here returns from this helper alone, not from the calling slot.
    static void WaitUntilKept(frmNumbrio& window) {
        auto* keeper = window.findChild<LineKeeper*>();
        QVERIFY(keeper != nullptr);
        keeper->WaitUntilKept();
    }
    // The kept lines, oldest first, in the form Ctrl+C copies.
    QStringList Kept() const {
        // A new connection is opened on each call, so it reads whatever the keeper has written.
        // Lines whose origin is not Window get a suffix, so a terminal line can never equal the
        // copied text.
        auto opening = LinesDatabase::Open(Database());
        QStringList lines;
        ReadCounts counts;
        opening.database->ForEachOldestFirst({}, [&](const KeptLine& line) {
            lines << ToQString(LineAsText(line).value_or("?")) +
                         (line.origin == LineOrigin::Window ? QString() : QStringLiteral(" (not the window's)"));
            return true;
        }, counts);
        return lines;
    }
    // Found by object name among the window's children. It is null while no fault is being shown.
    static QMessageBox* FaultBox(const frmNumbrio& window) {
        return window.findChild<QMessageBox*>(QStringLiteral("msgLinesFault"));
    }

private slots:
    // Overwrite is 1, so an XDG_DATA_HOME already set in the environment is replaced for this
    // process.
    void init() {
        folder_ = std::make_unique<testing::TemporaryProgramFolder>();
        data_ = std::make_unique<testing::TemporaryFolder>();
        ::setenv("XDG_DATA_HOME", data_->Path().c_str(), 1);
    }
    void cleanup() {
        folder_.reset();
        data_.reset();
    }

    void drawsAreKeptAsTheyAreCopied() {
        auto window = Open();
        // Opening the window alone must not create the numbrio folder; the database is made at the
        // first draw only.
        QVERIFY2(!std::filesystem::exists(data_->Path() / "numbrio"), "opened before the first draw");
        QTest::mouseClick(testing::Control<QPushButton>(*window, "cmdGenerate"), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        WaitUntilKept(*window);
        // The two shown games, not the 29 drawn behind them.
        QCOMPARE(Kept().join(QLatin1Char('\n')), copied.trimmed());

        // Clicking the picLotto panel draws UK Lotto alone. That adds one line, making three, and
        // its text must appear in what Ctrl+C then copies.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("picLotto")), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        WaitUntilKept(*window);
        const QStringList kept = Kept();
        QCOMPARE(kept.size(), 3);
        QVERIFY2(QApplication::clipboard()->text().contains(kept.last()), qPrintable(kept.last()));
        QVERIFY(kept.last().startsWith(QStringLiteral("UK: National Lotto: ")));
        QVERIFY(FaultBox(*window) == nullptr);
    }

    void keepingSwitchedOffKeepsNothing() {
        auto window = Open("[lines]\r\nkeep=0\r\n");
        QTest::mouseClick(testing::Control<QPushButton>(*window, "cmdGenerate"), Qt::LeftButton);
        // The wait still runs, so a keeper that did write would have done so before the folder is
        // checked.
        WaitUntilKept(*window);
        QVERIFY(!std::filesystem::exists(data_->Path() / "numbrio"));
    }

    void retentionPrunesTheOldest() {
        {
            auto opening = LinesDatabase::Open(Database());
            // There are 1005 terminal lines, and the draw adds two window lines (EuroMillions and
            // UK Lotto), making 1007. A retention of 1000 must leave 1000, with both window lines
            // among them, which shows that it was the oldest that went.
            std::vector<KeptLine> old(1005, KeptLine{0, "thunderball", "1 2 3 4 5", "1", 1, LineOrigin::Terminal});
            QVERIFY(opening.database->Keep(old).Ok());
        }
        auto window = Open("[lines]\r\nretention=1000\r\n");
        QTest::mouseClick(testing::Control<QPushButton>(*window, "cmdGenerate"), Qt::LeftButton);
        WaitUntilKept(*window);
        auto opening = LinesDatabase::Open(Database());
        std::int64_t count = 0;
        QVERIFY(opening.database->Count({}, count).Ok());
        QCOMPARE(count, 1000);
        std::vector<KeptLine> newest;
        ReadCounts counts;
        // The test expects a page read with no starting point to begin at the newest, so these two
        // rows are the window's last draw.
        QVERIFY(opening.database->ReadPage({}, std::nullopt, 2, newest, counts).Ok());
        QCOMPARE(newest.size(), std::size_t(2));
        QVERIFY(newest[0].origin == LineOrigin::Window && newest[1].origin == LineOrigin::Window);
    }

    void aFaultIsSaidOnceAndTheWindowGoesOnDrawing() {
        std::filesystem::create_directories(Database()); // a folder in place of the file
        auto window = Open();
        auto* generate = testing::Control<QPushButton>(*window, "cmdGenerate");
        QTest::mouseClick(generate, Qt::LeftButton);
        WaitUntilKept(*window);
        // The box is looked for with polling, because it may appear only after WaitUntilKept
        // returns.
        QTRY_VERIFY(FaultBox(*window) != nullptr);
        QMessageBox* box = FaultBox(*window);
        QVERIFY2(box->text().contains(QStringLiteral("Is a directory")), qPrintable(box->text()));
        QVERIFY2(box->text().contains(ToQString(Database().string())), qPrintable(box->text()));
        QVERIFY(box->isVisible());
        box->close();
        // Closing the box must remove it from the window's children, or the check for a second box
        // below would pass on this one.
        QTRY_VERIFY(FaultBox(*window) == nullptr);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The text copied before the second draw; a different copy afterwards shows that a new
        // draw was made despite the fault.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        const QString before = QApplication::clipboard()->text();
        QTest::mouseClick(generate, Qt::LeftButton);
        WaitUntilKept(*window);
        // Waiting and processing events gives a second fault box the chance to appear before its
        // absence is checked.
        QTest::qWait(50);
        QApplication::processEvents();
        QVERIFY2(FaultBox(*window) == nullptr, "the fault was said twice");
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QApplication::clipboard()->text() != before, "the window stopped drawing");
    }
};

} // namespace numbrio

// QTEST_MAIN builds main, which runs every private slot in turn with init before and cleanup after
// each.
QTEST_MAIN(numbrio::LineKeeperTest)
#include "tst_linekeeper.moc"
