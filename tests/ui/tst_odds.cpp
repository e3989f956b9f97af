/*
 * Tests the odds dialog frmOdds by writing a settings file into a fresh temporary program folder,
 * setting the global gSelectedLottery, building the window, and checking its widgets, which are
 * found by object name. The window shows one of two panels in the same rectangle: a lottery panel
 * with up to twelve tier rows for one game, or the Syndira panel. CheckShowsGame and
 * CheckShowsSyndicate check each of those two states in full, including the global the dialog
 * leaves behind. The order is the same in every test: settings are written, then the global is
 * set, then the window is built. Checks on the stored settings come only after OK or Return closes
 * the window.
 */
#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/GameText.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "ui/common/Announcer.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmOdds.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace numbrio;
using namespace numbrio::testing;

class OddsWindowTest : public QObject {
    Q_OBJECT

private:
    // Made again in init and dropped in cleanup, so each test reads and writes a settings file of
    // its own.
    std::unique_ptr<TemporaryProgramFolder> folder_;

    static QComboBox* Selector(QWidget& window) { return Control<QComboBox>(window, "cboSelect"); }
    static QCheckBox* ViewAll(QWidget& window) { return Control<QCheckBox>(window, "chkViewAll"); }
    static QLabel* Label(QWidget& window, const QString& name) {
        return Control<QLabel>(window, name);
    }

    // The lottery panel shows exactly the game's tiers, and leaders only beside a match text.
    static void CheckShowsGame(QWidget& window, const Lotto& game) {
        const auto* lottery = Control<QGroupBox>(window, "fraLottery");
        QVERIFY(lottery->isVisible());
        QVERIFY(!Control<QGroupBox>(window, "fraSyndira")->isVisible());
        QCOMPARE(lottery->title(), QString::fromStdString(game.Title()));
        QCOMPARE(Label(window, "lblDescription")->text(),
                 QString::fromStdString(game.Description() + " " + game.Rules()));
        QCOMPARE(Label(window, "lblOddsOverall")->text(),
                 QString::fromStdString(game.OddsOverall()));
        QVERIFY(!Label(window, "picLottery")->pixmap().isNull());
        // Rows are numbered from 0 while Match and Odds take tier numbers from 1, so lblMatch_3
        // must show tier 4. Rows past a game's last tier must match whatever the model returns for
        // those tiers, which the leader check below takes to be empty.
        for (int i = 0; i < 12; ++i) {
            const QString row = QString::number(i);
            QCOMPARE(Label(window, "lblMatch_" + row)->text(),
                     QString::fromStdString(game.Match(i + 1)));
            QCOMPARE(Label(window, "lblOdds_" + row)->text(),
                     QString::fromStdString(game.Odds(i + 1)));
            // A row's dotted leader is shown exactly when that row has a match text, so rows
            // beyond a shorter game's last tier show no dots.
            QCOMPARE(Label(window, "lblLine_" + row)->isVisible(), !game.Match(i + 1).empty());
        }
        QVERIFY(Label(window, "lblLineOverall")->isVisible());
        // Showing a game also records its title in the global, which later windows open on.
        QCOMPARE(QString::fromStdString(gSelectedLottery), QString::fromStdString(game.Title()));
    }

    // The syndicate state: its panel replaces the lottery panel, the selector stands on "Syndira",
    // and the global holds that same string.
    static void CheckShowsSyndicate(QWidget& window) {
        QVERIFY(Control<QGroupBox>(window, "fraSyndira")->isVisible());
        QVERIFY(!Control<QGroupBox>(window, "fraLottery")->isVisible());
        QCOMPARE(Selector(window)->currentText(), QStringLiteral("Syndira"));
        QCOMPARE(gSelectedLottery, std::string("Syndira"));
    }

private slots:
    // Builds the lottery table once for the whole run; every gLotto lookup in the tests and data
    // functions relies on it.
    void initTestCase() { CreateLotteries(); }

    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        // The dialog writes this global, as theSelectionOutlivesTheWindow shows, so it is reset
        // here to keep one test's choice from carrying into the next.
        gSelectedLottery = "Syndira";
    }
    void cleanup() { folder_.reset(); }

    void windowIsBuiltAsDesigned() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmOdds window;
        QCOMPARE(window.objectName(), QStringLiteral("frmOdds"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Odds Of Winning"));
        // Fixed outer size of the dialog, together with its modality and the absence of minimize
        // and maximize buttons.
        QCOMPARE(window.size(), QSize(426, 485));
        QVERIFY(window.isModal());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(Control<QGroupBox>(window, "fraSyndira")->title(),
                 QStringLiteral("Syndira Advantage"));
        QVERIFY(Selector(window)->isEditable() == false);
        QVERIFY(Control<QPushButton>(window, "cmdOK")->isDefault());
        QCOMPARE(Control<QPushButton>(window, "cmdHelp")->text(), QStringLiteral("&Help"));
        // The stored doubled ampersand shows as one.
        QVERIFY(Label(window, "Label122")->text().contains(" Lotto & EuroMillions "));
        QCOMPARE(Label(window, "lblCompany")->text(), ToQString(kPublisherDisplayAddress));
        // Both panels share one rectangle.
        QCOMPARE(Control<QGroupBox>(window, "fraSyndira")->geometry(),
                 Control<QGroupBox>(window, "fraLottery")->geometry());
    }

    // By keys alone: the window opens without reading out the shown page, whose texts
    // Tab then reaches, and the tier table says each tier's match and odds.
    void everyTextIsReachedByKeys_data() {
        // An empty key stands for the syndicate row; any other key names the game to open on.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("texts");
        const auto game = gLotto("play4");
        // For a game, the one text Tab must reach is OddsDescription of that game.
        QTest::newRow("Play4") << "play4"
                               << QStringList{QString::fromStdString(OddsDescription(*game))};
        QStringList paragraphs;
        // The three syndicate paragraphs are read from live windows rather than written out, so
        // this row follows the form's own texts. The global is set before each window so it opens
        // on the syndicate panel whatever the previous test left there.
        for (const char* name : {"Label122", "Label156", "Label161"}) {
            gSelectedLottery = "Syndira";
            frmOdds window;
            paragraphs << Label(window, name)->text();
        }
        QTest::newRow("syndicate") << "" << paragraphs;
    }
    void everyTextIsReachedByKeys() {
        QFETCH(QString, key);
        QFETCH(QStringList, texts);
        folder_->WriteSettings(SettingsText({"play4"}));
        // Turns the key into the title the window matches against, or "Syndira" for the empty key.
        gSelectedLottery = key.isEmpty() ? "Syndira" : gLotto(key.toStdString())->Title();
        frmOdds window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Nothing may be read out as the window opens; ReadWithWindow must come back empty.
        QCOMPARE(ReadWithWindow(window), QStringList());
        // The names the Tab key visits, in order. On failure the whole ring is printed, joined
        // with " | ", to show what was reached instead.
        const QStringList ring = TabRingNames();
        for (const QString& text : texts) {
            QVERIFY2(ring.contains(text), qPrintable(ring.join(QStringLiteral(" | "))));
        }
        if (key.isEmpty()) {
            return;
        }
        const auto game = gLotto(key.toStdString());
        const auto* tiers = Control<QTableWidget>(window, "grdTiers");
        // Reads the text a screen reader gets for one table cell, which carries a "Match: " or
        // "Odds: " prefix.
        const auto said = [tiers](int row, int column) {
            return tiers->item(row, column)->data(Qt::AccessibleTextRole).toString();
        };
        // Seven rows: six tiers for this game plus the overall row, whose odds cell says
        // "(varies)".
        QCOMPARE(tiers->rowCount(), 7);
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(said(row, 0), "Match: " + QString::fromStdString(game->Match(row + 1)));
            QCOMPARE(said(row, 1), "Odds: " + QString::fromStdString(game->Odds(row + 1)));
        }
        QCOMPARE(said(6, 0), QStringLiteral("Match: Overall odds of a prize"));
        QCOMPARE(said(6, 1), QStringLiteral("Odds: (varies)"));
    }

    void selectorOffersThePlayedGamesInAlphabeticalOrder() {
        folder_->WriteSettings(SettingsText({"powerball", "euromillions", "dailyplay"}));
        frmOdds window;
        window.show();
        // Only the played games plus "Syndira", sorted by text: "Europe…" comes before "Syndira",
        // which comes before "UK…" and "USA…".
        QCOMPARE(Entries(Selector(window)), QStringList({"Europe: EuroMillions", "Syndira",
                                                         "UK: Daily Play", "USA: Powerball"}));
        QVERIFY(!ViewAll(window)->isChecked());
        CheckShowsSyndicate(window);
    }

    void selectorOffersEveryGameWithViewAll() {
        // The second argument of SettingsText is the stored view-all value.
        folder_->WriteSettings(SettingsText({"powerball", "euromillions", "dailyplay"}, "1"));
        frmOdds window;
        window.show();
        const QStringList entries = Entries(Selector(window));
        // With view-all on, the list holds all 31 games, as counted in the options tests, plus
        // "Syndira", giving 32. This holds however few games are played.
        QCOMPARE(entries.size(), 32);
        QVERIFY(IsSortedIgnoringCase(entries));
        QVERIFY(entries.contains("Syndira"));
        QVERIFY(ViewAll(window)->isChecked());
    }

    void opensOnTheSelectedLottery() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto"}));
        gSelectedLottery = "USA: Powerball";
        frmOdds window;
        window.show();
        QCOMPARE(Selector(window)->currentText(), QStringLiteral("USA: Powerball"));
        CheckShowsGame(window, *gLotto("powerball"));
        // Besides matching the model, the overall odds must equal this literal text.
        QCOMPARE(Label(window, "lblOddsOverall")->text(), QStringLiteral("1 in 36"));
    }

    // Each new choice of the user's is told with its overall odds; the syndicate's
    // panel with both of its games.
    void choosingAnEntryTellsItsOverallOdds() {
        folder_->WriteSettings(SettingsText({"euromillions", "uklotto"}));
        gSelectedLottery = "Europe: EuroMillions";
        frmOdds window;
        window.show();
        const auto* announcer = window.findChild<Announcer*>();
        QVERIFY(announcer != nullptr);
        // From the first of the three entries, Down moves to "Syndira", the next in sorted order.
        // Up returns to the first entry, and each move sets the announcer's message.
        QTest::keyClick(Selector(window), Qt::Key_Down);
        QCOMPARE(Selector(window)->currentText(), QStringLiteral("Syndira"));
        QCOMPARE(announcer->Message(),
                 QStringLiteral("Syndira: overall odds of a prize, UK National Lotto 1 in 13, "
                                "EuroMillions 1 in 4"));
        QTest::keyClick(Selector(window), Qt::Key_Up);
        QCOMPARE(announcer->Message(),
                 QStringLiteral("Europe: EuroMillions: overall odds of a prize, 1 in 24"));
    }

    // The named game is not played and view-all is off, so it is not listed and the window falls
    // back to the syndicate.
    void anUnlistedSelectionFallsBackToTheSyndicate() {
        folder_->WriteSettings(SettingsText({"powerball"}));
        gSelectedLottery = "USA: Texas Lotto";
        frmOdds window;
        window.show();
        CheckShowsSyndicate(window);
    }

    // A played entry the window cannot read leaves its game out even when every game
    // is to be listed, and the syndicate is selected whatever was named before.
    void aGameWithoutAPlayedNumberIsNotOffered_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("viewAll");
        // With two games played, "word" and "empty" spoil only the second game's visible entry.
        // Played-only then offers 1 game and view-all offers 31 - 1 = 30. Dropping the whole
        // visible section leaves 0 games either way.
        QTest::addColumn<int>("offered"); // entries besides the syndicate
        QTest::newRow("no number, played only") << "word"
                                                << "0" << 1;
        QTest::newRow("no number, all") << "word"
                                        << "1" << 30;
        QTest::newRow("empty, all") << "empty"
                                    << "1" << 30;
        QTest::newRow("no section, played only") << "section"
                                                 << "0" << 0;
        QTest::newRow("no section, all") << "section"
                                         << "1" << 0;
    }
    void aGameWithoutAPlayedNumberIsNotOffered() {
        QFETCH(QString, broken);
        QFETCH(QString, viewAll);
        QFETCH(int, offered);
        // The replacements rely on SettingsText writing "uklotto=1" and putting [lotteryvisible]
        // before [lotteryorder]; the QVERIFY guards the section case.
        QByteArray text = SettingsText({"powerball", "uklotto"}, viewAll.toStdString());
        if (broken == "word") {
            text.replace("uklotto=1", "uklotto=yes");
        } else if (broken == "empty") {
            text.replace("uklotto=1", "uklotto=");
        } else {
            // Every line of the section goes, its heading too.
            const int start = text.indexOf("[lotteryvisible]");
            const int end = text.indexOf("[lotteryorder]");
            QVERIFY(start >= 0 && end > start);
            text.remove(start, end - start);
        }
        folder_->WriteSettings(text);
        gSelectedLottery = "USA: Powerball";
        frmOdds window;
        window.show();
        const QStringList entries = Entries(Selector(window));
        // offered counts games only, so the syndicate adds one.
        QCOMPARE(entries.size(), offered + 1);
        QVERIFY(entries.contains("Syndira"));
        QVERIFY(!entries.contains("UK: National Lotto"));
        QVERIFY(IsSortedIgnoringCase(entries));
        // The view-all box still follows its stored value even when entries are dropped.
        QCOMPARE(ViewAll(window)->isChecked(), viewAll == "1");
        CheckShowsSyndicate(window);
    }

    // The leaders' dots only lead the eye: a screen reader meets no label of dots.
    void aScreenReaderPassesOverTheLeaders() {
        folder_->WriteSettings(SettingsText({"euromillions"}));
        gSelectedLottery = "Europe: EuroMillions";
        frmOdds window;
        window.show();
        for (const char* name : {"lblLine_0", "lblLineOverall"}) {
            QAccessibleInterface* leader =
                QAccessible::queryAccessibleInterface(Label(window, name));
            QVERIFY(leader != nullptr);
            // The leader labels are checked for a Client role and a name with no dot in it.
            QCOMPARE(leader->role(), QAccessible::Client);
            QVERIFY2(!leader->text(QAccessible::Name).contains(QLatin1Char('.')), name);
        }
    }

    void aShorterGameLeavesTheLowerRowsBlank() {
        folder_->WriteSettings(SettingsText({"powerball", "floridalotto"}));
        gSelectedLottery = "USA: Powerball";
        frmOdds window;
        window.show();
        CheckShowsGame(window, *gLotto("powerball"));
        // Row 8's leader shows, so the first game fills at least nine tier rows.
        QVERIFY(Label(window, "lblLine_8")->isVisible());

        // Switching to a four-tier game must clear rows 4 to 8 of the first game's texts and hide
        // their leaders.
        Choose(Selector(window), "USA: Florida Lotto");
        CheckShowsGame(window, *gLotto("floridalotto"));
        for (int i = 4; i <= 8; ++i) {
            QVERIFY(Label(window, QStringLiteral("lblMatch_%1").arg(i))->text().isEmpty());
            QVERIFY(Label(window, QStringLiteral("lblOdds_%1").arg(i))->text().isEmpty());
            QVERIFY(!Label(window, QStringLiteral("lblLine_%1").arg(i))->isVisible());
        }
    }

    // The tier area has no border and no background of its own: it shows the frame's
    // own colour, around and between its texts.
    void theTierAreaIsBorderless() {
        folder_->WriteSettings(SettingsText({"euromillions"}));
        gSelectedLottery = "Europe: EuroMillions";
        frmOdds window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* frame = Control<QGroupBox>(window, "fraLottery");
        auto* area = Control<QWidget>(window, "Picture4");
        // The frame is grabbed to an image and sampled at logical points scaled by the device
        // pixel ratio, so the test holds on high-density screens.
        const QImage picture = frame->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const auto at = [&](QPoint point) {
            return picture.pixelColor(QPointF(point * ratio).toPoint());
        };
        // The area's geometry is used as frame coordinates, so the area is taken to be a direct
        // child of the frame.
        const QRect box = area->geometry();
        // The reference colour is sampled 8 pixels left of the area at its vertical centre, which
        // is inside the frame but outside the area.
        const QColor frameColour = at(QPoint(box.left() - 8, box.center().y()));
        // The area's corners and the gap between the last tier row and the overall row.
        const QLabel* lastRow = Label(window, "lblMatch_11");
        const QLabel* overall = Label(window, "lblMatchOverall");
        // The midpoint between the bottom of row 11 and the top of the overall row. These label
        // geometries are relative to the area, so the value is added to its top-left below.
        const int between = (lastRow->geometry().bottom() + overall->geometry().top()) / 2;
        // Three corners, each inset by one pixel, and the gap between the rows must all show the
        // frame's colour.
        for (const QPoint inside :
             {box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1),
              box.bottomLeft() + QPoint(1, -1), box.topLeft() + QPoint(box.width() / 2, between)}) {
            QCOMPARE(at(inside), frameColour);
        }
    }

    void everyTierOfEuroMillionsIsShown() {
        folder_->WriteSettings(SettingsText({"euromillions"}));
        gSelectedLottery = "Europe: EuroMillions";
        frmOdds window;
        window.show();
        CheckShowsGame(window, *gLotto("euromillions"));
        // This game uses all twelve tier rows, so the leader of the last row is visible.
        QVERIFY(Label(window, "lblLine_11")->isVisible());
    }

    void tickingKeepsTheGameAndUntickingAnUnplayedOneFallsBack() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto"}));
        gSelectedLottery = "USA: Powerball";
        frmOdds window;
        window.show();

        // Ticking view-all lists every game (32 entries) and keeps the game already shown.
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        QVERIFY(ViewAll(window)->isChecked());
        QCOMPARE(Selector(window)->count(), 32);
        CheckShowsGame(window, *gLotto("powerball"));

        Choose(Selector(window), "USA: Texas Lotto");
        CheckShowsGame(window, *gLotto("texaslotto"));
        // With the unplayed game shown, unticking leaves 3 entries: two played games and
        // "Syndira". The shown game is no longer offered, so the window falls back to the
        // syndicate.
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        QCOMPARE(Selector(window)->count(), 3);
        CheckShowsSyndicate(window);
    }

    void theSyndicateCoversTheGameWithoutChangingIt() {
        folder_->WriteSettings(SettingsText({"thunderball"}));
        gSelectedLottery = "UK: Thunderball";
        frmOdds window;
        window.show();
        Choose(Selector(window), "Syndira");
        CheckShowsSyndicate(window);
        // The hidden lottery panel keeps the previous game's title and tier texts, so choosing the
        // game again shows it unchanged.
        QCOMPARE(Control<QGroupBox>(window, "fraLottery")->title(),
                 QStringLiteral("UK: Thunderball"));
        QCOMPARE(Label(window, "lblMatch_0")->text(),
                 QString::fromStdString(gLotto("thunderball")->Match(1)));

        Choose(Selector(window), "UK: Thunderball");
        CheckShowsGame(window, *gLotto("thunderball"));
    }

    void theSelectionOutlivesTheWindow() {
        folder_->WriteSettings(SettingsText({"thunderball", "uklotto"}));
        {
            frmOdds window;
            window.show();
            Choose(Selector(window), "UK: National Lotto");
            QTest::mouseClick(Control<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        }
        QCOMPARE(gSelectedLottery, std::string("UK: National Lotto"));
        // A new window opens on the game chosen in the closed one.
        frmOdds again;
        again.show();
        CheckShowsGame(again, *gLotto("uklotto"));
    }

    void okStoresTheViewAllChoice() {
        folder_->WriteSettings(SettingsText({"thunderball"}));
        frmOdds window;
        window.show();
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The whole file must equal the file with view-all changed to "1", so OK changes nothing
        // else.
        QCOMPARE(folder_->ReadSettings(), SettingsText({"thunderball"}, "1"));

        frmOdds next;
        next.show();
        QVERIFY(ViewAll(next)->isChecked());
        QTest::mouseClick(ViewAll(next), Qt::LeftButton);
        // Return presses the default OK button, which stores the unticked value "0".
        QTest::keyClick(&next, Qt::Key_Return);
        QVERIFY(!next.isVisible());
        QCOMPARE(folder_->ReadSettings(), SettingsText({"thunderball"}, "0"));
    }
};

// QTEST_MAIN supplies main and the application the widgets need. The .moc include that follows
// supplies the meta-object code for this class, which is declared in a source file.
QTEST_MAIN(OddsWindowTest)
#include "tst_odds.moc"
