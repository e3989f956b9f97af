/*
 * Drives the League Table dialog against settings files written into a fresh temporary program
 * folder for each test, and reads the grid back through small lookups by object name. Tests check
 * the window's built layout, the key lists behind the two listing orders, the view-all box, how
 * unknown sort values fall back, column widths with the vertical bar shown, keyboard focus order,
 * and the order in which OK writes its two settings. Whenever the grid is filled, its first row is
 * checked to hold the syndicate, so game checks start at row 1 or drop the first title before
 * comparing.
 */
#include "DialogTestSupport.h"
#include "model/GameText.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmLeagueTable.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <cstdint>
#include <vector>

using namespace numbrio;
using namespace numbrio::testing;

class LeagueTableTest : public QObject {
    Q_OBJECT

private:
    // Replaced in init and reset in cleanup, so every test writes its own settings file from
    // nothing.
    std::unique_ptr<TemporaryProgramFolder> folder_;

    // These lookups find controls by object name, so a renamed control fails the lookup rather
    // than silently testing another one.
    static QTableWidget* Table(QWidget& window) {
        return Control<QTableWidget>(window, "grdTable");
    }
    static QRadioButton* ByOdds(QWidget& window) {
        return Control<QRadioButton>(window, "optSortBy_0");
    }
    static QRadioButton* ByLottery(QWidget& window) {
        return Control<QRadioButton>(window, "optSortBy_1");
    }
    static QCheckBox* ViewAll(QWidget& window) { return Control<QCheckBox>(window, "chkViewAll"); }

    // Gives an empty string for a missing item, so tests can compare unfilled cells without
    // checking for null first.
    static QString Cell(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    // Also empty for a missing heading, which the unknown-sort-order test relies on when the grid
    // has no headings at all.
    static QString Heading(const QTableWidget* table, int column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    // Collects one column's texts from row 0 downward, the syndicate row included.
    static QStringList Column(const QTableWidget* table, int column) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << Cell(table, row, column);
        }
        return texts;
    }
    // Every row after the syndicate's shows a game's title and its overall odds.
    static void CheckRowsMatchTheirGames(const QTableWidget* table) {
        // Row 0 is fixed: the syndicate with odds of 1 in 4, whatever is played and whatever the
        // order.
        QCOMPARE(Cell(table, 0, 0), QStringLiteral("Syndira"));
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("1 in 4"));
        for (int row = 1; row < table->rowCount(); ++row) {
            // Matches a row to its game by title, so titles have to tell the games apart for each
            // row to be checked against the right odds.
            const auto game = std::find_if(gLotteries.begin(), gLotteries.end(), [&](auto& g) {
                return QString::fromStdString(g->Title()) == Cell(table, row, 0);
            });
            QVERIFY(game != gLotteries.end());
            QCOMPARE(Cell(table, row, 1), QString::fromStdString((*game)->OddsOverall()));
            // Only the odds column's alignment is checked, and only for game rows.
            QCOMPARE(table->item(row, 1)->textAlignment(), int(Qt::AlignCenter));
        }
    }

private slots:
    // Lotteries are created once for the whole run; each test still gets its own settings.
    void initTestCase() { CreateLotteries(); }
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    void windowIsBuiltAsDesigned() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmLeagueTable window;
        QCOMPARE(window.objectName(), QStringLiteral("frmLeagueTable"));
        QCOMPARE(window.windowTitle(), QStringLiteral("League Table"));
        QCOMPARE(window.size(), QSize(390, 319));
        QVERIFY(window.isModal());
        QCOMPARE(ByLottery(window)->text(), QStringLiteral("Lottery"));
        QCOMPARE(ByOdds(window)->text(), QStringLiteral("Odds"));
        // "Lottery" stands above "Odds".
        QVERIFY(ByLottery(window)->y() < ByOdds(window)->y());
        // The title column's width of 167 is the figure the scroll-bar test later measures
        // against.
        QCOMPARE(Table(window)->columnWidth(0), 167);
        QCOMPARE(Table(window)->columnWidth(1), 102);
        QCOMPARE(Heading(Table(window), 0), QStringLiteral("Lottery"));
        QCOMPARE(Heading(Table(window), 1), QStringLiteral("Overall Odds"));
        QVERIFY(Table(window)->editTriggers() == QAbstractItemView::NoEditTriggers);
        // The OK button is the default, which is what lets Return close the window in the keyboard
        // test.
        QVERIFY(Control<QPushButton>(window, "cmdOK")->isDefault());
        QCOMPARE(Control<QLabel>(window, "lblCompany")->text(),
                 ToQString(kPublisherDisplayAddress));
    }

    // A key typed twice or left out would only show as a missing or doubled row with
    // every game listed.
    void eachOrderListsEveryGameOnce_data() {
        QTest::addColumn<int>("order");
        QTest::newRow("odds") << 0;
        QTest::newRow("lottery") << 1;
    }
    void eachOrderListsEveryGameOnce() {
        QFETCH(int, order);
        // Row 0 of the data selects the odds list; any other value selects the lottery list.
        const LeagueOrderKeys& keys = order == 0 ? kLeagueByOdds : kLeagueByLottery;
        QStringList listed;
        for (const std::string_view key : keys) {
            // The length is passed explicitly because a string_view need not end in a null
            // character.
            listed << QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
        }
        QStringList catalogue;
        for (const auto& game : gLotteries) {
            catalogue << ToQString(game->Key());
        }
        // Both lists are sorted before comparing, so only their membership matters, not the order
        // the key list uses.
        listed.sort();
        catalogue.sort();
        QCOMPARE(listed, catalogue);
    }

    void bothOrdersOfThreePlayedGames_data() {
        QTest::addColumn<QString>("sortBy");
        QTest::addColumn<bool>("oddsMarked");
        QTest::addColumn<QStringList>("titles");
        // The sortBy column becomes the sort setting; an empty value has its line removed below,
        // so that row tests a file with no sort entry at all.
        QTest::newRow("odds") << "0" << true
                              << QStringList{"Syndira", "UK: Daily Play", "Europe: EuroMillions",
                                             "USA: Powerball"};
        QTest::newRow("lottery") << "1" << false
                                 << QStringList{"Syndira", "Europe: EuroMillions", "UK: Daily Play",
                                                "USA: Powerball"};
        QTest::newRow("missing reads as odds")
            << "" << true
            << QStringList{"Syndira", "UK: Daily Play", "Europe: EuroMillions", "USA: Powerball"};
    }
    void bothOrdersOfThreePlayedGames() {
        QFETCH(QString, sortBy);
        QFETCH(bool, oddsMarked);
        QFETCH(QStringList, titles);
        // SettingsText gets the played keys, then the values written as viewall and sortby, as the
        // replace below and the OK test show.
        QByteArray text =
            SettingsText({"euromillions", "powerball", "dailyplay"}, "0", sortBy.toStdString());
        if (sortBy.isEmpty()) {
            // Removes the empty sortby line, so the key is missing rather than empty.
            text.replace("sortby=\n", "");
        }
        folder_->WriteSettings(text);
        frmLeagueTable window;
        window.show();
        QCOMPARE(ByOdds(window)->isChecked(), oddsMarked);
        QCOMPARE(ByLottery(window)->isChecked(), !oddsMarked);
        // With three games played, odds order lists Daily Play first, while lottery order lists
        // EuroMillions first.
        QCOMPARE(Column(Table(window), 0), titles);
        CheckRowsMatchTheirGames(Table(window));
    }

    void choosingAnOrderRefillsTheTable() {
        // Starts in lottery order, so the first click on Odds is an actual change of order.
        folder_->WriteSettings(SettingsText({"euromillions", "powerball", "dailyplay"}, "0", "1"));
        frmLeagueTable window;
        window.show();
        // Each click must refill the grid at once, with no OK, because the column is read straight
        // after it.
        QTest::mouseClick(ByOdds(window), Qt::LeftButton);
        QVERIFY(ByOdds(window)->isChecked());
        QCOMPARE(Column(Table(window), 0), QStringList({"Syndira", "UK: Daily Play",
                                                        "Europe: EuroMillions", "USA: Powerball"}));
        QTest::mouseClick(ByLottery(window), Qt::LeftButton);
        QCOMPARE(Column(Table(window), 0), QStringList({"Syndira", "Europe: EuroMillions",
                                                        "UK: Daily Play", "USA: Powerball"}));
    }

    void withNoGamePlayedOnlyTheSyndicateIsListed() {
        // No played keys: the grid keeps just its syndicate row.
        folder_->WriteSettings(SettingsText({}));
        frmLeagueTable window;
        window.show();
        QCOMPARE(Table(window)->rowCount(), 1);
        CheckRowsMatchTheirGames(Table(window));
    }

    // The "Odds" order over all 31 games: the published list, which runs from the best
    // odds to the worst with one exception, Colorado ("1 in 35") before Massachusetts
    // Megabucks ("1 in 34"); games of equal odds keep the list's order.
    void theOddsOrderIsThePublishedOne() {
        // Viewall 1 lists all 31 games; sortby 0 selects the odds order.
        folder_->WriteSettings(SettingsText({"uklotto"}, "1", "0"));
        frmLeagueTable window;
        window.show();
        const QStringList published{
            "indiana",     "fantasy5",      "dailyplay", "megamoney",    "hotlotto",  "thunderball",
            "missouri",    "megabucks",     "superlotto", "euromillions", "oregon",    "louisiana",
            "pick",        "bc49",          "illinois",  "colorado",     "massachusetts", "powerball",
            "connecticut", "megamillions",  "newyork",   "michigan",     "649",       "newjersey",
            "quebec",      "washington",    "wisconsin", "uklotto",      "floridalotto", "texaslotto",
            "play4"};
        QStringList titles;
        for (const QString& key : published) {
            // Turns each published key into the title the grid should show, so the comparison is
            // made on what is on screen.
            titles << TitleOf(key.toStdString());
        }
        QStringList shown = Column(Table(window), 0);
        // Removes the syndicate first, so shown and titles both count 31.
        QCOMPARE(shown.takeFirst(), QStringLiteral("Syndira"));
        QCOMPARE(shown, titles);
        // Ordered by the odds the games carry, but for the one published exception.
        std::vector<std::int64_t> odds;
        for (const QString& key : published) {
            // Odds that do not parse become INT64_MAX; for example play4 shows "(varies)" and sits
            // last, so no pair involving it ever counts as a drop.
            odds.push_back(OneIn(gLotto(key.toStdString())->OddsOverall()).value_or(INT64_MAX));
        }
        for (std::size_t row = 1; row < odds.size(); ++row) {
            // For each neighbouring pair, a drop in the one-in value is allowed only from colorado
            // to massachusetts (35 to 34); equal values pass, so games with the same odds may keep
            // the list's order.
            const bool exception = published[int(row) - 1] == QLatin1String("colorado") &&
                                   published[int(row)] == QLatin1String("massachusetts");
            QVERIFY2(exception == (odds[row - 1] > odds[row]), qPrintable(published[int(row)]));
        }
    }

    void tickingListsEveryGameInTheMarkedOrder() {
        // Starts with viewall 0, so ticking the box here is what brings in all 32 rows.
        folder_->WriteSettings(SettingsText({"uklotto"}, "0", "0"));
        frmLeagueTable window;
        window.show();
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        const QTableWidget* table = Table(window);
        // 32 rows: the syndicate plus all 31 games.
        QCOMPARE(table->rowCount(), 32);
        CheckRowsMatchTheirGames(table);
        QCOMPARE(Cell(table, 1, 0), QStringLiteral("USA: Indiana Hoosier Lotto"));
        QCOMPARE(Cell(table, 31, 0), QStringLiteral("USA: Florida Play4"));
        QCOMPARE(Cell(table, 31, 1), QStringLiteral("(varies)"));
        // The published order, not one sorted from the texts.
        QCOMPARE(Cell(table, 16, 0), QStringLiteral("USA: Colorado Lotto"));
        QCOMPARE(Cell(table, 17, 0), QStringLiteral("USA: Massachusetts Megabucks"));

        QTest::mouseClick(ByLottery(window), Qt::LeftButton);
        QStringList titles = Column(table, 0);
        QCOMPARE(titles.size(), 32);
        titles.removeFirst();
        // Checked without the syndicate row, which stays first whatever the order.
        QVERIFY(IsSortedIgnoringCase(titles));
        QCOMPARE(titles.first(), QStringLiteral("Canada: 6/49"));
        CheckRowsMatchTheirGames(table);
    }

    // With all 31 lotteries listed the vertical bar shows; the title column gives up
    // its room, so nothing can scroll sideways by mouse, key or selection.
    void theGridNeverScrollsSideways() {
        // All 31 games listed in odds order, enough rows to need the vertical bar.
        folder_->WriteSettings(SettingsText({"uklotto"}, "1", "0"));
        frmLeagueTable window;
        window.show();
        // Column widths are read after the bar appears, so the window has to be exposed and laid
        // out first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = Table(window);
        QCOMPARE(table->rowCount(), 32);
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        // The bar's width is what is left of the table once both frame edges and the viewport are
        // taken off; for example, a 16-pixel bar leaves column 0 at 151.
        const int bar = table->width() - 2 * table->frameWidth() - table->viewport()->width();
        QVERIFY(bar > 0);
        QCOMPARE(table->columnWidth(0), 167 - bar);
        QCOMPARE(table->columnWidth(1), 102);
        QVERIFY(table->columnWidth(0) + table->columnWidth(1) <= table->viewport()->width());
        // A maximum of 0 leaves the horizontal bar no range to move through.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);

        // Samples the top row, middle rows and the last row; each click lands in the odds column,
        // the one that would push past the right edge.
        for (const int row : {0, 5, 17, 31}) {
            const QRect cell = table->visualRect(table->model()->index(row, 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Down}) {
                QTest::keyClick(table, key);
                QCOMPARE(table->horizontalScrollBar()->value(), 0);
                QCOMPARE(table->columnViewportPosition(0), 0);
            }
        }
        // Makes the last odds cell current and scrolls it into view; column 0 must still start at
        // the left edge.
        table->setCurrentCell(31, 1);
        table->scrollToItem(table->item(31, 1));
        QCOMPARE(table->columnViewportPosition(0), 0);

        // Listing the played game alone takes the bar away and gives the room back.
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        // QTRY because the bar hides only after the layout reacts to the shorter list.
        QTRY_VERIFY(!table->verticalScrollBar()->isVisible());
        // With the bar gone, the title column is back to its full 167.
        QCOMPARE(table->columnWidth(0), 167);
    }

    // Every title is shown whole; one that had to be narrowed has a tool tip with it all.
    void everyTitleIsReadableWhole() {
        // Lottery order with every game shown, so the long titles are in the grid.
        folder_->WriteSettings(SettingsText({"uklotto"}, "1", "1"));
        frmLeagueTable window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = Table(window);
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        // The room for text inside a cell is taken as the cell's width less the focus-frame margin
        // plus one pixel on each side.
        const int margin =
            table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        QStringList tipped;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, 0);
            const int room = table->visualItemRect(item).width() - 2 * margin;
            const QFontMetrics shown(item->font());
            // Each title must fit in its cell at the font the item itself uses.
            QVERIFY2(shown.horizontalAdvance(item->text()) <= room, qPrintable(item->text()));
            // A tipped title carries its full text in the tip; an untipped one must fit even at
            // the table's own font, so narrowing is left to titles that have a tip.
            if (!item->toolTip().isEmpty()) {
                QCOMPARE(item->toolTip(), item->text());
                tipped << item->text();
            } else {
                QVERIFY2(QFontMetrics(table->font()).horizontalAdvance(item->text()) <= room,
                         qPrintable(item->text()));
            }
        }
        // These three titles are too long to fit at the table's font, so each must be among the
        // tipped ones.
        for (const char* title : {"USA: Connecticut Classic Lotto", "USA: Massachusetts Megabucks",
                                  "USA: Michigan Classic Lotto 47"}) {
            QVERIFY2(tipped.contains(QLatin1String(title)), title);
        }
        // The short syndicate title fits as it is and must carry no tip.
        QVERIFY(!tipped.contains(QStringLiteral("Syndira")));
        // The heading stands over its column's text, at the left.
        QVERIFY(table->horizontalHeaderItem(0)->textAlignment() & Qt::AlignLeft);
    }

    // Tab and Shift+Tab leave the grid; the arrows move in it.
    void tabLeavesTheGrid() {
        folder_->WriteSettings(SettingsText({"uklotto", "powerball"}, "0", "0"));
        frmLeagueTable window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableWidget* table = Table(window);
        // Focus is given as if by Tab, the way a user would arrive in the grid.
        table->setFocus(Qt::TabFocusReason);
        // An arrow key moves within the grid and keeps the focus there.
        QTest::keyClick(table, Qt::Key_Down);
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        // Tab from the grid goes to OK, the next control in the chain, rather than to another
        // cell.
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window, "cmdOK"));
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
        // Only the leaving is checked for Shift+Tab, not where the focus lands.
        QVERIFY(QApplication::focusWidget() != table);
    }

    // The whole window by keys: the order, the box and OK, the focus never lost.
    void keysAloneChooseTheOrderAndTheList() {
        folder_->WriteSettings(SettingsText({"uklotto"}, "0", "0"));
        frmLeagueTable window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The chain starts from whatever holds the focus once the window is active, which the
        // expected list shows to be the grid.
        QStringList chain{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            chain << QApplication::focusWidget()->objectName();
        }
        // Tab stops at the marked option of the group, here "Odds".
        QCOMPARE(chain, QStringList({"grdTable", "cmdOK", "cmdCancel", "cmdHelp", "optSortBy_0"}));
        // The arrows move the mark, as in any group of option buttons.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(ByLottery(window)->isChecked());
        QCOMPARE(QApplication::focusWidget(), ByLottery(window));
        // Only the UK lotto is played, so in lottery order its title follows the syndicate in row
        // 1.
        QCOMPARE(Cell(Table(window), 1, 0), QStringLiteral("UK: National Lotto"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(ByOdds(window)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(ByLottery(window)->isChecked());
        // Tab leaves the group for the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ViewAll(window));
        // Space ticks the box: all 32 rows, with Canada: 6/49 first in title order.
        QTest::keyClick(ViewAll(window), Qt::Key_Space);
        QCOMPARE(Table(window)->rowCount(), 32);
        QCOMPARE(Cell(Table(window), 1, 0), QStringLiteral("Canada: 6/49"));
        // Return triggers the default OK button, which closes the window and saves both settings.
        QTest::keyClick(ViewAll(window), Qt::Key_Return);
        QVERIFY(!window.isVisible());
        // The file must end with the two sections holding the box's tick and the lottery order
        // chosen by the arrows.
        QVERIFY(folder_->ReadSettings().endsWith("[odds]\nviewall=1\n\n[league]\nsortby=1\n"));
    }

    void anUnknownSortOrderMarksLotteryAndFillsNothing() {
        // Sortby 2 is neither known order; viewall 0 keeps the list to the played games.
        folder_->WriteSettings(SettingsText({"uklotto", "powerball"}, "0", "2"));
        frmLeagueTable window;
        window.show();
        QVERIFY(ByLottery(window)->isChecked());
        QVERIFY(!ByOdds(window)->isChecked());
        // The unknown value marks Lottery but leaves the grid with no rows and no headings until
        // something refills it.
        QCOMPARE(Table(window)->rowCount(), 0);
        QCOMPARE(Heading(Table(window), 0), QString());
        QCOMPARE(Heading(Table(window), 1), QString());

        // Ticking the box refills in title order, so the headings and all 32 rows appear.
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        QCOMPARE(Table(window)->rowCount(), 32);
        QCOMPARE(Heading(Table(window), 0), QStringLiteral("Lottery"));
        QStringList titles = Column(Table(window), 0);
        titles.removeFirst();
        QVERIFY(IsSortedIgnoringCase(titles));
    }

    void anUnknownSortOrderWithViewAllShowsTheTitleOrder() {
        // With viewall already 1, the unknown value 7 still lists every game, in title order from
        // the start.
        folder_->WriteSettings(SettingsText({"uklotto"}, "1", "7"));
        frmLeagueTable window;
        window.show();
        QVERIFY(ByLottery(window)->isChecked());
        QCOMPARE(Table(window)->rowCount(), 32);
        QCOMPARE(Cell(Table(window), 1, 0), QStringLiteral("Canada: 6/49"));
    }

    void okWritesViewAllThenSortOrder() {
        // Neither entry exists yet, so the file shows the order of the two writes.
        QByteArray before = SettingsText({"uklotto"}, "0", "1");
        // Cuts off the [odds] section and everything after it, so neither entry is present before
        // OK.
        before.truncate(before.indexOf("[odds]"));
        folder_->WriteSettings(before);
        frmLeagueTable window;
        window.show();
        QTest::mouseClick(ByOdds(window), Qt::LeftButton);
        QTest::mouseClick(ViewAll(window), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // Each write adds its section at the end: viewall first, then sortby.
        QCOMPARE(folder_->ReadSettings(), before + "[odds]\nviewall=1\n[league]\nsortby=0\n");
    }
};

QTEST_MAIN(LeagueTableTest)
#include "tst_league.moc"
