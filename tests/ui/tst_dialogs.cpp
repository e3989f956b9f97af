/*
 * Runs shared checks over a table of four dialogs. Each entry says how to open the dialog, which
 * Help page it has, whether it shows the publisher's address link, whether Esc closes it and what
 * a user would change in it. Each data function turns the table into rows that carry the entry's
 * index, and each test function looks the entry up again by that index in the same static vector.
 * The lotteries are created once for the whole run. init and cleanup give every row a fresh
 * temporary program folder, whose settings file the row writes and then reads back.
 */
#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace numbrio;
using namespace numbrio::testing;

// What every dialog does alike, one table over the dialogs: closing without OK keeps
// the settings file as it was, whatever was changed on the way; Help and the
// publisher's address open their pages and leave the dialog open.
class DialogsTest : public QObject {
    Q_OBJECT

    struct Dialog {
        // Used as the row name in the Help test and as the prefix of the row names in the closing
        // test.
        const char* name;
        // Builds a new dialog on each call, so every row starts from an unshown window that the
        // test owns through the returned pointer.
        std::function<std::unique_ptr<QDialog>()> open;
        const char* helpPage;                 // nullptr: no Help button
        bool publisherAddress;                // the lblCompany link
        bool escapeCancels;                   // Options takes no Esc
        std::function<void(QDialog&)> change; // what the user changes; nullptr: nothing to change
    };

    // Finds the push button by its object name and clicks it, so a renamed button stops the lookup
    // rather than clicking something else.
    static void Click(QWidget& window, const char* name) {
        QTest::mouseClick(Control<QPushButton>(window, name), Qt::LeftButton);
    }

    // Built once on first use as a function-local static, so the data functions and the test
    // functions index one and the same vector.
    static const std::vector<Dialog>& Dialogs() {
        static const std::vector<Dialog> dialogs = {
            {"Odds Of Winning", [] { return std::unique_ptr<QDialog>(new frmOdds); }, "odds.html", true,
             true,
             [](QDialog& window) {
                 QTest::mouseClick(Control<QCheckBox>(window, "chkViewAll"), Qt::LeftButton);
             }},
            {"League Table", [] { return std::unique_ptr<QDialog>(new frmLeagueTable); }, "league.html",
             true, true,
             [](QDialog& window) {
                 QTest::mouseClick(Control<QRadioButton>(window, "optSortBy_1"), Qt::LeftButton);
                 QTest::mouseClick(Control<QCheckBox>(window, "chkViewAll"), Qt::LeftButton);
             }},
            {"Options", [] { return std::unique_ptr<QDialog>(new frmOptions); }, "options.html", false,
             false,
             [](QDialog& window) {
                 // Moves the third played game up and removes it, then adds the first unplayed
                 // one, so both lists end up different from the file.
                 ClickRow(Control<QListWidget>(window, "lstPlayed"), 2);
                 Click(window, "cmdUp");
                 Click(window, "cmdRemove");
                 ClickRow(Control<QListWidget>(window, "lstNotPlayed"), 0);
                 Click(window, "cmdAdd");
             }},
            {"About", [] { return std::unique_ptr<QDialog>(new frmAbout); }, nullptr, true, true, nullptr},
        };
        return dialogs;
    }

    // Recreated before each row and destroyed after it, so no row sees another row's settings
    // file.
    std::unique_ptr<TemporaryProgramFolder> folder_;

private slots:
    void initTestCase() { CreateLotteries(); }
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    // Yields three rows each for Odds and League Table and two for Options (no Esc), eight in all;
    // About is skipped.
    void closingWithoutOkWritesNothing_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("how");
        for (std::size_t i = 0; i < Dialogs().size(); ++i) {
            const Dialog& dialog = Dialogs()[i];
            if (!dialog.change) {
                continue;
            }
            for (const char* how : {"Cancel", "Esc", "close box"}) {
                if (QLatin1String(how) != QLatin1String("Esc") || dialog.escapeCancels) {
                    // Row names read like "Options, close box", so a failure names both the dialog
                    // and the way it was closed.
                    const QByteArray row = QByteArray(dialog.name) + ", " + how;
                    QTest::newRow(row.constData()) << int(i) << QString::fromLatin1(how);
                }
            }
        }
    }
    void closingWithoutOkWritesNothing() {
        QFETCH(int, dialog);
        QFETCH(QString, how);
        const Dialog& row = Dialogs()[static_cast<std::size_t>(dialog)];
        // Sorted by lottery, so that the League Table's change is one.
        const QByteArray before = SettingsText({"uklotto", "euromillions", "thunderball"}, "0", "1");
        folder_->WriteSettings(before);
        // The dialog is opened after the settings are written, so it starts from exactly the text
        // held in before.
        const std::unique_ptr<QDialog> window = row.open();
        window->show();
        // The change comes first, so a dialog that wrote as soon as a control changed would differ
        // from before at the end.
        row.change(*window);
        if (how == QLatin1String("Cancel")) {
            Click(*window, "cmdCancel");
        } else if (how == QLatin1String("Esc")) {
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else {
            // Closing the window stands for the close box; like Cancel and Esc, it must leave the
            // result at Rejected.
            window->close();
        }
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        // A byte-for-byte comparison, so even a rewrite that only reorders or reformats the
        // settings fails the row.
        QCOMPARE(folder_->ReadSettings(), before);
    }

    // Every dialog gets a row, including About, which has no Help button and only checks the
    // publisher link.
    void helpAndAddressOpenTheirPagesAndTheDialogStays_data() {
        QTest::addColumn<int>("dialog");
        for (std::size_t i = 0; i < Dialogs().size(); ++i) {
            QTest::newRow(Dialogs()[i].name) << int(i);
        }
    }
    void helpAndAddressOpenTheirPagesAndTheDialogStays() {
        QFETCH(int, dialog);
        const Dialog& row = Dialogs()[static_cast<std::size_t>(dialog)];
        folder_->WriteSettings(SettingsText({"uklotto"}));
        QStringList expected;
        // The expected order is Help first, then the publisher, the same order in which the clicks
        // below are made.
        if (row.helpPage != nullptr) {
            expected << WriteHelpPage(*folder_, row.helpPage).toString();
        }
        if (row.publisherAddress) {
            expected << ToQString(LinkAddress(Link::Publisher));
        }
        UrlCatcher catcher;
        const std::unique_ptr<QDialog> window = row.open();
        window->show();
        if (row.helpPage != nullptr) {
            Click(*window, "cmdHelp");
        }
        if (row.publisherAddress) {
            auto* address = Control<QLabel>(*window, "lblCompany");
            // The label must show the pointing hand, so the link looks clickable before it is
            // clicked.
            QVERIFY(address->cursor().shape() == Qt::PointingHandCursor);
            QTest::mouseClick(address, Qt::LeftButton);
        }
        // Opening a page must not close the dialog; it is still visible after both clicks.
        QVERIFY(window->isVisible());
        QStringList opened;
        for (const QUrl& url : catcher.urls) {
            opened << url.toString();
        }
        // Comparing lists checks both the count and the order, so an extra or missing launch fails
        // the row.
        QCOMPARE(opened, expected);
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
