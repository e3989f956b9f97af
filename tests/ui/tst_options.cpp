/*
 * Tests the options dialog frmOptions, which splits the games between a Played list of at most
 * five and an alphabetical Not Played list. Add, Remove, Up and Down move games between and within
 * the lists, and OK writes the result back to the settings file. Each test writes settings into a
 * fresh temporary folder, builds the window, and drives it by mouse with ClickRow and Click or by
 * keyboard with Key, which sends to the focused widget. Enabled packs the state of the buttons and
 * list for one comparison. Spoken and Name report what a screen reader would hear, and
 * CheckEveryTitleOnce checks that all 31 titles stay split between the lists.
 */
#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "ui/common/Announcer.h"
#include "ui/dialogs/frmOptions.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace numbrio;
using namespace numbrio::testing;

class OptionsWindowTest : public QObject {
    Q_OBJECT

private:
    // Made again in init and dropped in cleanup, so every test starts from its own settings file.
    std::unique_ptr<TemporaryProgramFolder> folder_;

    static QListWidget* Played(QWidget& w) { return Control<QListWidget>(w, "lstPlayed"); }
    static QListWidget* NotPlayed(QWidget& w) { return Control<QListWidget>(w, "lstNotPlayed"); }
    static QPushButton* Button(QWidget& w, const char* name) {
        return Control<QPushButton>(w, name);
    }
    static void Click(QWidget& w, const char* name) {
        QTest::mouseClick(Button(w, name), Qt::LeftButton);
    }
    // The row of the first selected item, or -1 when nothing is selected.
    static int Selected(const QListWidget* list) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.front());
    }
    // The Played label turns bold once the list holds five or more games, as the tests with four,
    // five and six played show.
    static bool Bold(QWidget& w) { return Control<QLabel>(w, "lblPlayed")->font().bold(); }

    // The entry a screen reader names in the focused list, "" for none, with "selected"
    // added when that entry is the selected one.
    static QString Spoken(const QListWidget* list) {
        // A fixed text when the list lacks focus makes a wrong focus fail with a readable value
        // rather than an empty one.
        if (!list->hasFocus()) {
            return QStringLiteral("not focused");
        }
        QAccessibleInterface* entry =
            QAccessible::queryAccessibleInterface(const_cast<QListWidget*>(list))->focusChild();
        // No focused child, or the list itself reported as focused, means no entry is current,
        // which reads as the empty string.
        if (entry == nullptr || entry->object() == list) {
            return QString();
        }
        return entry->text(QAccessible::Name) +
               (entry->state().selected ? QStringLiteral(", selected") : QString());
    }
    // What a screen reader says of a control as it takes the focus: its name.
    static QString Name(QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    }
    // Sends the key to whatever holds the focus now, so a run of keys follows the focus as the
    // dialog moves it.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Keyboard tests need an active window, or focus and Tab do nothing.
    static void ShowActive(QWidget& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Add, Remove, Up, Down, then the Not Played list.
    static QList<bool> Enabled(QWidget& w) {
        return {Button(w, "cmdAdd")->isEnabled(), Button(w, "cmdRemove")->isEnabled(),
                Button(w, "cmdUp")->isEnabled(), Button(w, "cmdDown")->isEnabled(),
                NotPlayed(w)->isEnabled()};
    }

    // Every title is in exactly one list, carrying its own game's key, and the Not
    // Played list is in title order.
    static void CheckEveryTitleOnce(QWidget& w) {
        for (const QListWidget* list : {Played(w), NotPlayed(w)}) {
            for (int row = 0; row < list->count(); ++row) {
                // Each entry's UserRole holds its game's key, which must resolve through gLotto to
                // a game of the same title.
                const auto game =
                    gLotto(list->item(row)->data(Qt::UserRole).toString().toStdString());
                QVERIFY2(game != nullptr, qPrintable(list->item(row)->text()));
                QCOMPARE(QString::fromStdString(game->Title()), list->item(row)->text());
            }
        }
        QStringList all = Rows(Played(w)) + Rows(NotPlayed(w));
        QVERIFY(IsSortedIgnoringCase(Rows(NotPlayed(w))));
        // The count of 31 before and after removing duplicates shows that no title was lost or
        // listed twice.
        QCOMPARE(all.size(), 31);
        all.sort();
        all.removeDuplicates();
        QCOMPARE(all.size(), 31);
    }

    // The keys of the games not in keys, in the alphabetical order of their titles.
    static std::vector<std::string> OtherKeysByTitle(const std::vector<std::string_view>& keys) {
        std::vector<std::string> others;
        for (const auto& game : gLotteries) {
            // Matches a game's key against the given keys.
            if (std::find(keys.begin(), keys.end(), game->Key()) == keys.end()) {
                others.push_back(game->Key());
            }
        }
        // Case-insensitive title order, the same order IsSortedIgnoringCase expects of the Not
        // Played list.
        std::sort(others.begin(), others.end(), [](const std::string& a, const std::string& b) {
            return QString::compare(TitleOf(a), TitleOf(b), Qt::CaseInsensitive) < 0;
        });
        return others;
    }

private slots:
    void initTestCase() { CreateLotteries(); }
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    // The arrows' pictures are loaded once for every opening.
    void arrowsAreLoadedOnce() {
        // Each call builds and destroys its own window. Equal cache keys across two windows mean
        // the icons are shared rather than loaded again.
        auto icons = [] {
            frmOptions window;
            QList<qint64> keys;
            for (const char* arrow : {"cmdAdd", "cmdRemove", "cmdUp", "cmdDown"}) {
                keys << Button(window, arrow)->icon().cacheKey();
            }
            return keys;
        };
        const QList<qint64> first = icons();
        QCOMPARE(icons(), first);
    }

    // Showing and painting the lists measures one entry for all rather than every entry
    // each time; every title still fits its row, and the rows are alike.
    void listsMeasureOneEntryForAll() {
        folder_->WriteSettings(SettingsText({"uklotto", "powerball"}));
        frmOptions window;
        // Counts the sizes the list asks its entries for.
        class CountingDelegate : public QStyledItemDelegate {
        public:
            using QStyledItemDelegate::QStyledItemDelegate;
            QSize sizeHint(const QStyleOptionViewItem& option,
                           const QModelIndex& index) const override {
                // sizeHint is const, so the counter is mutable.
                ++asked;
                return QStyledItemDelegate::sizeHint(option, index);
            }
            mutable int asked = 0;
        };
        // Each delegate is parented to its list, which owns and deletes it.
        std::vector<CountingDelegate*> delegates;
        for (QListWidget* list : {Played(window), NotPlayed(window)}) {
            delegates.push_back(new CountingDelegate(list));
            list->setItemDelegate(delegates.back());
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Grabbing forces a full paint, so painting's size requests are counted too.
        window.grab();
        // With two played games, Not Played holds 29 entries, and 29 / 4 = 7. Fewer than 7 size
        // requests means the list did not measure every entry.
        QVERIFY2(delegates[1]->asked < NotPlayed(window)->count() / 4,
                 qPrintable(QString::number(delegates[1]->asked)));
        for (QListWidget* list : {Played(window), NotPlayed(window)}) {
            // Every row must have the first row's height and be wide enough for its title.
            const int height = list->visualItemRect(list->item(0)).height();
            for (int row = 0; row < list->count(); ++row) {
                const QRect rect = list->visualItemRect(list->item(row));
                QCOMPARE(rect.height(), height);
                QVERIFY2(list->fontMetrics().horizontalAdvance(list->item(row)->text()) <
                             rect.width(),
                         qPrintable(list->item(row)->text()));
            }
        }
    }

    void windowIsBuiltAsDesigned() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmOptions window;
        QCOMPARE(window.objectName(), QStringLiteral("frmOptions"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Options"));
        // Fixed size, one tab named View, and icon-only arrow buttons with 16 by 16 icons on 25 by
        // 25 buttons.
        QCOMPARE(window.size(), QSize(440, 281));
        QVERIFY(window.isModal());
        const auto* tab = Control<QTabWidget>(window, "SSTab1");
        QCOMPARE(tab->count(), 1);
        QCOMPARE(tab->tabText(0), QStringLiteral("View"));
        QCOMPARE(Control<QLabel>(window, "lblPlayed")->text(), QStringLiteral("Played (5 max.)"));
        QCOMPARE(Control<QLabel>(window, "Label2")->text(), QStringLiteral("Not Played"));
        QCOMPARE(Control<QLabel>(window, "Label3")->text(), QStringLiteral("Order by..."));
        for (const char* arrow : {"cmdAdd", "cmdRemove", "cmdUp", "cmdDown"}) {
            QVERIFY(Button(window, arrow)->text().isEmpty());
            QVERIFY(!Button(window, arrow)->icon().isNull());
            QCOMPARE(Button(window, arrow)->iconSize(), QSize(16, 16));
            QCOMPARE(Button(window, arrow)->size(), QSize(25, 25));
        }
        QVERIFY(Button(window, "cmdOK")->isDefault());
        QCOMPARE(Button(window, "cmdHelp")->text(), QStringLiteral("&Help"));
    }

    void loadingListsPlayedGamesInTheirPlaces() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto", "euromillions"}));
        frmOptions window;
        window.show();
        // Played games appear in their stored places, and the other 31 - 3 = 28 fill Not Played
        // from the alphabetically first title.
        QCOMPARE(Rows(Played(window)),
                 QStringList({"USA: Powerball", "UK: National Lotto", "Europe: EuroMillions"}));
        QCOMPARE(NotPlayed(window)->count(), 28);
        QCOMPARE(NotPlayed(window)->item(0)->text(), QStringLiteral("Canada: 6/49"));
        CheckEveryTitleOnce(window);
        QCOMPARE(Selected(Played(window)), -1);
        QCOMPARE(Selected(NotPlayed(window)), -1);
        // With nothing selected, all four buttons are disabled; below five played, the Not Played
        // list stays enabled and the label plain.
        QCOMPARE(Enabled(window), QList<bool>({false, false, false, false, true}));
        QVERIFY(!Bold(window));
    }

    void addingTheFifthLocksTheNotPlayedList() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions", "thunderball", "pick"}));
        frmOptions window;
        window.show();
        // A Played selection is set before adding, to show that Add leaves it in place.
        ClickRow(Played(window), 1);
        ClickRow(NotPlayed(window), 0);
        QVERIFY(Button(window, "cmdAdd")->isEnabled());

        // The added game goes to the end, row 4, and its Not Played selection is cleared. The
        // fifth game disables both Add and the Not Played list and turns the label bold.
        Click(window, "cmdAdd");
        QCOMPARE(Played(window)->count(), 5);
        QCOMPARE(Played(window)->item(4)->text(), QStringLiteral("Canada: 6/49"));
        QCOMPARE(Selected(Played(window)), 1);
        QCOMPARE(Selected(NotPlayed(window)), -1);
        QVERIFY(!Button(window, "cmdAdd")->isEnabled());
        QVERIFY(!NotPlayed(window)->isEnabled());
        QVERIFY(Bold(window));
        CheckEveryTitleOnce(window);
    }

    void removingFromFiveUnlocksTheList() {
        folder_->WriteSettings(
            SettingsText({"uklotto", "euromillions", "thunderball", "pick", "wisconsin"}));
        frmOptions window;
        window.show();
        QVERIFY(Bold(window));
        QVERIFY(!NotPlayed(window)->isEnabled());

        // Removing from five clears the Played selection and unlocks the list. Add stays disabled
        // until a Not Played row is chosen.
        ClickRow(Played(window), 1);
        QVERIFY(Button(window, "cmdRemove")->isEnabled());
        Click(window, "cmdRemove");
        QCOMPARE(Rows(Played(window)),
                 QStringList({"UK: National Lotto", "UK: Thunderball", "USA: Arizona Pick",
                              "USA: Wisconsin Megabucks"}));
        QCOMPARE(Selected(Played(window)), -1);
        QVERIFY(NotPlayed(window)->isEnabled());
        QVERIFY(!Bold(window));
        QVERIFY(!Button(window, "cmdAdd")->isEnabled());
        // Back at its alphabetical place, not at the end.
        QCOMPARE(NotPlayed(window)->item(3)->text(), QStringLiteral("Europe: EuroMillions"));
        CheckEveryTitleOnce(window);

        ClickRow(NotPlayed(window), 5);
        QVERIFY(Button(window, "cmdAdd")->isEnabled());
    }

    // By keys alone: the entry a list names as it takes the focus is the selected one,
    // the one the buttons then act on, and Tab reaches the buttons it allows.
    void theNamedEntryIsTheOneActedOn() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
        frmOptions window;
        // The window opens with OK focused, and four Tabs bring the focus to the Played list.
        // Taking the focus selects its first entry, so Remove and Down are enabled while Up, at
        // the top, is not.
        ShowActive(window);
        QVERIFY(Button(window, "cmdOK")->hasFocus());
        for (int i = 0; i < 4; ++i) {
            Key(Qt::Key_Tab);
        }
        QCOMPARE(Spoken(Played(window)), QStringLiteral("UK: National Lotto, selected"));
        QCOMPARE(Enabled(window), QList<bool>({false, true, false, true, true}));
        Key(Qt::Key_Down);
        QCOMPARE(Spoken(Played(window)), QStringLiteral("Europe: EuroMillions, selected"));
        Key(Qt::Key_Tab);
        // Tabbing into Not Played likewise selects its first entry, and Down moves to the second.
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: 6/49, selected"));
        Key(Qt::Key_Down);
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: BC/49, selected"));
        Key(Qt::Key_Tab);
        QVERIFY(Button(window, "cmdAdd")->hasFocus());
        // Space on Add appends the chosen game as entry 3 of 3. The keyboard returns to Played on
        // its unchanged selection, row 1, where Up is now enabled.
        Key(Qt::Key_Space);
        QCOMPARE(Rows(Played(window)),
                 QStringList({"UK: National Lotto", "Europe: EuroMillions", "Canada: BC/49"}));
        // The Played selection stays where it was, and the keyboard lands on it.
        QCOMPARE(Selected(Played(window)), 1);
        QCOMPARE(Selected(NotPlayed(window)), -1);
        QCOMPARE(Spoken(Played(window)), QStringLiteral("Europe: EuroMillions, selected"));
        QCOMPARE(Enabled(window), QList<bool>({false, true, true, true, true}));
        // Tab reaches Remove, which takes the Played entry named last.
        Key(Qt::Key_Tab);
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: 6/49, selected"));
        Key(Qt::Key_Tab);
        QVERIFY(Button(window, "cmdAdd")->hasFocus());
        Key(Qt::Key_Tab);
        QVERIFY(Button(window, "cmdRemove")->hasFocus());
        // While an entry is selected, Remove's accessible name includes that entry's title.
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Remove Europe: EuroMillions from played"));
        Key(Qt::Key_Space);
        QCOMPARE(Rows(Played(window)), QStringList({"UK: National Lotto", "Canada: BC/49"}));
        // After removal, nothing in Played is selected, the name goes back to the plain one, and
        // focus moves to Not Played on its first entry.
        QCOMPARE(Name(Button(window, "cmdRemove")), QStringLiteral("Remove from played"));
        QCOMPARE(Selected(Played(window)), -1);
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: 6/49, selected"));
    }

    // Remove, Move up and Move down name the selected played entry they act on, also
    // after Add, which leaves the Played selection where it was.
    void theRowButtonsNameTheirEntry() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
        frmOptions window;
        ShowActive(window);
        const auto names = [&window] {
            return QStringList({Name(Button(window, "cmdRemove")), Name(Button(window, "cmdUp")),
                                Name(Button(window, "cmdDown"))});
        };
        // With nothing selected, the three buttons carry their plain names.
        QCOMPARE(names(), QStringList({"Remove from played", "Move up", "Move down"}));
        ClickRow(Played(window), 0);
        ClickRow(NotPlayed(window), 1);
        Click(window, "cmdAdd");
        QCOMPARE(Rows(Played(window)),
                 QStringList({"UK: National Lotto", "Europe: EuroMillions", "Canada: BC/49"}));
        // Add left the Played selection on row 0, so all three names carry that entry's title.
        QCOMPARE(names(), QStringList({"Remove UK: National Lotto from played", "Move UK: National Lotto up",
                                       "Move UK: National Lotto down"}));
        // Down moves the selected entry to row 1 and the selection follows it, so the names still
        // carry the same title.
        Click(window, "cmdDown");
        QCOMPARE(names(), QStringList({"Remove UK: National Lotto from played", "Move UK: National Lotto up",
                                       "Move UK: National Lotto down"}));
        ClickRow(Played(window), 2);
        QCOMPARE(names().front(), QStringLiteral("Remove Canada: BC/49 from played"));
        // The pointer's tool tip keeps the button's plain purpose.
        QCOMPARE(Button(window, "cmdRemove")->toolTip(), QStringLiteral("Remove from played"));
    }

    // What each button says it did names the entry's new place, which is not its old row.
    void announcementsSayTheNewPlace_data() {
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<bool>("fromPlayed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        const QStringList two{"uklotto", "euromillions"};
        const QStringList three{"uklotto", "euromillions", "thunderball"};
        // The row column is zero-based while announcements count from 1. Removing the second of
        // two played games leaves 29 + 1 = 30 in Not Played, where it sorts in at place 4. An
        // added game always lands last in Played, here 3 of 3, whatever its Not Played row was.
        QTest::newRow("Remove, row 2 to 4 of 30") << two << true << 1 << "cmdRemove"
                                                  << "Europe: EuroMillions moved to Not Played, 4 of 30";
        QTest::newRow("Add, row 3 to 3 of 3") << two << false << 2 << "cmdAdd"
                                              << "Canada: Quebec 49 added to Played, 3 of 3";
        QTest::newRow("Add, row 1 to 3 of 3") << two << false << 0 << "cmdAdd"
                                              << "Canada: 6/49 added to Played, 3 of 3";
        QTest::newRow("Move up, row 3 to 2") << three << true << 2 << "cmdUp" << "moved up, 2 of 3";
        QTest::newRow("Move down, row 1 to 2") << three << true << 0 << "cmdDown" << "moved down, 2 of 3";
    }
    void announcementsSayTheNewPlace() {
        QFETCH(QStringList, played);
        QFETCH(bool, fromPlayed);
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, said);
        std::vector<std::string> keys;
        for (const QString& key : played) {
            keys.push_back(key.toStdString());
        }
        // The string_views point into keys, which outlives the call.
        folder_->WriteSettings(SettingsText(std::vector<std::string_view>(keys.begin(), keys.end())));
        frmOptions window;
        ShowActive(window);
        ClickRow(fromPlayed ? Played(window) : NotPlayed(window), row);
        Click(window, qPrintable(button));
        // The dialog's Announcer holds the text of the last action.
        QCOMPARE(window.findChild<Announcer*>()->Message(), said);
    }

    // A list given the keyboard by a command, with nothing selected in it, names no
    // entry; the first arrow key selects one.
    void aListWithoutSelectionNamesNoEntry() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
        frmOptions window;
        ShowActive(window);
        ClickRow(Played(window), 0);
        // Remove is pressed by key, so focus moves to Not Played, which has no selection. It names
        // no entry, and every button is disabled until Down selects the first entry.
        Button(window, "cmdRemove")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Space);
        QCOMPARE(Rows(Played(window)), QStringList({"Europe: EuroMillions"}));
        QCOMPARE(Selected(NotPlayed(window)), -1);
        QCOMPARE(Spoken(NotPlayed(window)), QString());
        QCOMPARE(Enabled(window), QList<bool>({false, false, false, false, true}));
        Key(Qt::Key_Down);
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: 6/49, selected"));
        QVERIFY(Button(window, "cmdAdd")->isEnabled());
    }

    // Move up and Move down leave the keyboard on the moved entry, selected, once the
    // button cannot be pressed again; Shift+Tab into a list stands on its selection.
    void aMovedEntryStaysNamedAndSelected() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions", "thunderball"}));
        frmOptions window;
        ShowActive(window);
        ClickRow(Played(window), 1);
        // Moving row 1 to row 0 disables Up, so the keyboard moves to the moved entry in Played,
        // which stays selected.
        Button(window, "cmdUp")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Space);
        QCOMPARE(Rows(Played(window)),
                 QStringList({"Europe: EuroMillions", "UK: National Lotto", "UK: Thunderball"}));
        QCOMPARE(Spoken(Played(window)), QStringLiteral("Europe: EuroMillions, selected"));
        ClickRow(NotPlayed(window), 2);
        Button(window, "cmdAdd")->setFocus(Qt::TabFocusReason);
        // Shift+Tab from Add lands on Not Played's selected row 2, and a second Shift+Tab on
        // Played's kept selection.
        Key(Qt::Key_Backtab);
        QCOMPARE(Spoken(NotPlayed(window)), QStringLiteral("Canada: Quebec 49, selected"));
        Key(Qt::Key_Backtab);
        QCOMPARE(Spoken(Played(window)), QStringLiteral("Europe: EuroMillions, selected"));
    }

    // The mouse keeps the selections of the buttons' rules: Add leaves the Played list
    // without a selection when it had none, and nothing is named there.
    void addByMouseSelectsNothingNew() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmOptions window;
        ShowActive(window);
        // With no Played selection before the add, the add sets neither a selection nor a current
        // row in Played.
        ClickRow(NotPlayed(window), 0);
        Click(window, "cmdAdd");
        QCOMPARE(Played(window)->count(), 2);
        QCOMPARE(Selected(Played(window)), -1);
        QCOMPARE(Selected(NotPlayed(window)), -1);
        QCOMPARE(Played(window)->currentRow(), -1);
        QCOMPARE(Enabled(window), QList<bool>({false, false, false, false, true}));
    }

    void upAndDownFollowTheSelectedRow() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions", "thunderball"}));
        frmOptions window;
        window.show();
        ClickRow(Played(window), 0);
        // Row 0 of 3 disables Up, row 1 enables both, and row 2 disables Down. Remove is enabled
        // in every case.
        QCOMPARE(Enabled(window), QList<bool>({false, true, false, true, true}));
        ClickRow(Played(window), 1);
        QCOMPARE(Enabled(window), QList<bool>({false, true, true, true, true}));
        ClickRow(Played(window), 2);
        QCOMPARE(Enabled(window), QList<bool>({false, true, true, false, true}));

        Click(window, "cmdDown"); // disabled: nothing happens
        QCOMPARE(Played(window)->item(2)->text(), QStringLiteral("UK: Thunderball"));
        ClickRow(Played(window), 0);
        // Moving row 0 down swaps it with row 1, and the selection follows to row 1.
        Click(window, "cmdDown");
        QCOMPARE(Rows(Played(window)),
                 QStringList({"Europe: EuroMillions", "UK: National Lotto", "UK: Thunderball"}));
        QCOMPARE(Selected(Played(window)), 1);
    }

    void aSinglePlayedRowCannotMove() {
        folder_->WriteSettings(SettingsText({"thunderball"}));
        frmOptions window;
        window.show();
        ClickRow(Played(window), 0);
        // A single played row can be removed but moved neither up nor down.
        QCOMPARE(Enabled(window), QList<bool>({false, true, false, false, true}));
    }

    void movingTheThirdUpTwiceThenOkWritesTheNewPlaces() {
        // Only the played games have entries yet, so the file shows the order in
        // which the others are written: visible and order, Not Played list from the top.
        const QByteArray before = "[lotteryvisible]\neuromillions=1\ndailyplay=1\npowerball=1\n\n"
                                  "[lotteryorder]\neuromillions=0\ndailyplay=1\npowerball=2\n\n"
                                  "[odds]\nviewall=0\n";
        folder_->WriteSettings(before);
        frmOptions window;
        window.show();
        QCOMPARE(Rows(Played(window)),
                 QStringList({"Europe: EuroMillions", "UK: Daily Play", "USA: Powerball"}));
        ClickRow(Played(window), 2);
        // Two Ups take row 2 to row 0, where Up becomes disabled.
        Click(window, "cmdUp");
        Click(window, "cmdUp");
        QCOMPARE(Rows(Played(window)),
                 QStringList({"USA: Powerball", "Europe: EuroMillions", "UK: Daily Play"}));
        QCOMPARE(Selected(Played(window)), 0);
        QVERIFY(!Button(window, "cmdUp")->isEnabled());

        Click(window, "cmdOK");
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));

        // The expected file keeps the three played keys in their first order with the new places
        // 1, 2 and 0. Every other game follows with visible 0 and order -1, in title order, and
        // sections are separated by a blank line.
        std::string visible = "[lotteryvisible]\neuromillions=1\ndailyplay=1\npowerball=1\n";
        std::string order = "[lotteryorder]\neuromillions=1\ndailyplay=2\npowerball=0\n";
        for (const std::string& key :
             OtherKeysByTitle({"euromillions", "dailyplay", "powerball"})) {
            visible += key + "=0\n";
            order += key + "=-1\n";
        }
        QCOMPARE(folder_->ReadSettings(),
                 QByteArray::fromStdString(visible + "\n" + order + "\n[odds]\nviewall=0\n"));
    }

    void theLaterOfTwoGamesClaimingAPlaceShowsThere() {
        QByteArray text = SettingsText({"uklotto", "thunderball", "powerball"});
        // Now two games claim place 0. The one later in the file takes it, the second keeps place
        // 1, and the displaced game moves to the free place 2.
        text.replace("powerball=2", "powerball=0");
        folder_->WriteSettings(text);
        frmOptions window;
        window.show();
        QCOMPARE(Played(window)->item(0)->text(), QStringLiteral("USA: Powerball"));
        QCOMPARE(Played(window)->item(1)->text(), QStringLiteral("UK: Thunderball"));
        // The displaced title is kept, so nothing is lost when OK writes the list.
        QCOMPARE(Played(window)->item(2)->text(), QStringLiteral("UK: National Lotto"));
        CheckEveryTitleOnce(window);

        Click(window, "cmdOK");
        // SettingsText numbers places in the order of its keys, so this expects the shown order 0,
        // 1, 2 to be written back.
        QCOMPARE(folder_->ReadSettings(), SettingsText({"powerball", "thunderball", "uklotto"}));
    }

    void okWithNothingPlayedMarksEveryGameNotPlayed() {
        folder_->WriteSettings(SettingsText({"euromillions"}));
        frmOptions window;
        window.show();
        ClickRow(Played(window), 0);
        Click(window, "cmdRemove");
        QCOMPARE(Played(window)->count(), 0);
        Click(window, "cmdOK");
        // With no key, SettingsText gives the file in which every game is not played.
        QCOMPARE(folder_->ReadSettings(), SettingsText({}));
    }

    void moreThanFivePlayedAreShownUntilCutDown() {
        const std::vector<std::string_view> six{"uklotto",      "euromillions", "thunderball",
                                                "floridalotto", "dailyplay",    "megamoney"};
        // Six played games load as they are, past the limit of five.
        folder_->WriteSettings(SettingsText(six));
        frmOptions window;
        window.show();
        QCOMPARE(Played(window)->count(), 6);
        QCOMPARE(Played(window)->item(5)->text(), QStringLiteral("USA: Florida Mega Money"));
        QVERIFY(Bold(window));
        QVERIFY(!NotPlayed(window)->isEnabled());
        ClickRow(Played(window), 0);
        // One removal leaves five, still bold and locked; a second leaves four, which unlocks the
        // list.
        Click(window, "cmdRemove");
        QVERIFY(Bold(window));
        QVERIFY(!NotPlayed(window)->isEnabled());
        ClickRow(Played(window), 0);
        Click(window, "cmdRemove");
        QVERIFY(!Bold(window));
        QVERIFY(NotPlayed(window)->isEnabled());

        Click(window, "cmdOK");
        // Only the four remaining games are written, in their shown order.
        QCOMPARE(folder_->ReadSettings(),
                 SettingsText({"thunderball", "floridalotto", "dailyplay", "megamoney"}));
    }

    void escDoesNothing() {
        const QByteArray before = SettingsText({"uklotto", "euromillions"});
        folder_->WriteSettings(before);
        frmOptions window;
        window.show();
        // Escape on the window and on a list with a selection leaves the dialog open. Its result
        // stays 0, and the settings file is unchanged.
        QTest::keyClick(&window, Qt::Key_Escape);
        ClickRow(Played(window), 1);
        QTest::keyClick(Played(window), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), 0);
        QCOMPARE(folder_->ReadSettings(), before);
    }
};

// QTEST_MAIN supplies main and the application; the .moc include supplies this class's meta-object
// code.
QTEST_MAIN(OptionsWindowTest)
#include "tst_options.moc"
