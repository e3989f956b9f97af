// Every window as a screen reader and a keyboard user meet it: the accessibility
// tree names every control that can be used, the focus shows wherever it goes, the
// link labels answer the keys, and a panel says its numbers.

#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "store/LinesDatabase.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmLines.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/frmNumbrio.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// Roles a user acts on even where the control itself takes no keyboard focus.
const std::set<QAccessible::Role> kActedOn{
    QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
    QAccessible::ComboBox,   QAccessible::Link,         QAccessible::PageTab,
    QAccessible::MenuItem,   QAccessible::ButtonMenu,   QAccessible::List,
    QAccessible::Table,      QAccessible::EditableText, QAccessible::ButtonDropDown};

// Builds the text a failed check prints. It gives the backing object's class name and object name,
// or "?" and an empty name when no QObject stands behind the node, and the role as its plain
// integer value.
QString Describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("%1 %2 (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString())
        .arg(int(node->role()));
}

// Every control below node that takes the focus or is acted on but has no name.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth = 0) {
    // Caps the recursion: nodes more than 31 levels below the window's root are never looked at,
    // so a very deep tree cannot run the walk away.
    if (depth > 30) {
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // A null child is skipped, but its index still counts, so the loop goes on to the next
        // sibling.
        if (child == nullptr) {
            continue;
        }
        // A control counts if it can take focus or has a role from kActedOn. A plain label or
        // picture with neither may stay unnamed, and a name of only spaces counts as none.
        const bool used = child->state().focusable || kActedOn.count(child->role()) > 0;
        if (used && child->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << Describe(child);
        }
        // The walk goes on under every child, named or not, so a named group cannot hide an
        // unnamed control inside it.
        CollectUnnamed(child, unnamed, depth + 1);
    }
}

} // namespace

// init() gives each test its own temporary program folder and data folder, and cleanup() drops
// them, so no test sees another's settings or kept lines.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings file that the windows read. Tests read it back to prove a key press wrote
    // nothing.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<TemporaryFolder> data_;

    // QVERIFY in this helper returns only from the helper. A window that never becomes active
    // still fails the test, but the caller's next lines run. Activation is needed so that
    // focusWidget() and key clicks reach this window.
    static void ShowActive(QWidget& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Each window as it opens, with a settings file that fills its lists.
    static std::vector<std::pair<QString, WindowMaker>> Windows() {
        // The order is relied on elsewhere: rows pick windows by index, with 1 Odds (syndicate), 3
        // League Table, 5 About and 7 the splash.
        return {
            {"main window",
             [] {
                 auto window = std::make_unique<frmNumbrio>();
                 // Draws once, so the panels carry numbers before their names are checked.
                 testing::Control<QPushButton>(*window, "cmdGenerate")->click();
                 return std::unique_ptr<QWidget>(std::move(window));
             }},
            {"Odds, syndicate",
             [] {
                 return std::unique_ptr<QWidget>(new frmOdds);
             }},
            {"Odds, a lottery",
             [] {
                 // The global selection must be set before frmOdds is built, because init() leaves
                 // it at "Syndira".
                 gSelectedLottery = gLotto("euromillions")->Title();
                 return std::unique_ptr<QWidget>(new frmOdds);
             }},
            {"League Table",
             [] {
                 return std::unique_ptr<QWidget>(new frmLeagueTable);
             }},
            {"Options",
             [] {
                 return std::unique_ptr<QWidget>(new frmOptions);
             }},
            {"About",
             [] {
                 return std::unique_ptr<QWidget>(new frmAbout);
             }},
            {"My Lines",
             [] {
                 return std::unique_ptr<QWidget>(new frmLines);
             }},
            {"splash",
             [] {
                 auto* splash = new frmSplash;
                 // No hand-over to a main window during the test.
                 testing::Control<QTimer>(*splash, "timer")->stop();
                 return std::unique_ptr<QWidget>(splash);
             }},
        };
    }

private slots:
    void initTestCase() { CreateLotteries(); }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        folder_->WriteSettings(
            SettingsText({"euromillions", "powerball", "dailyplay", "play4", "uklotto"}, "1"));
        // Reset before every test because tests change this global before building frmOdds.
        gSelectedLottery = "Syndira";
        // Two kept lines for My Lines' table.
        data_ = std::make_unique<TemporaryFolder>();
        // Set before LinesDatabasePath() is called below, and before any window is built.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_->Path().string()));
        LinesDatabase::Opening opening = LinesDatabase::Open(LinesDatabasePath());
        QVERIFY(opening.database != nullptr);
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        std::vector<KeptLine> lines(2);
        // The two kept lines differ in game, in extra balls (the second has none), in origin and
        // in time: the first is 60,000 ms, one minute, older.
        lines[0] = {0, "euromillions", "5 12 19 33 41", "3 8", now - 60'000, LineOrigin::Window};
        lines[1] = {0, "uklotto", "2 14 23 31 35 45", "", now, LineOrigin::Terminal};
        // Keep must report success; otherwise My Lines would open on an empty table and the check
        // would prove less.
        QVERIFY(opening.database->Keep(lines).Ok());
    }
    void cleanup() {
        folder_.reset();
        data_.reset();
    }

    // One data row per entry of Windows(), named by its label and carrying its index.
    // focusIsVisibleOnEveryControl reuses these rows.
    void everyControlHasAName_data() {
        QTest::addColumn<int>("index");
        const auto windows = Windows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            QTest::newRow(qPrintable(windows[i].first)) << static_cast<int>(i);
        }
    }
    void everyControlHasAName() {
        QFETCH(int, index);
        // Windows() is rebuilt for each row, and only the chosen entry's maker runs.
        std::unique_ptr<QWidget> window = Windows()[static_cast<std::size_t>(index)].second();
        ShowActive(*window);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(root != nullptr);
        // An empty tree would pass the name check without checking anything, so at least one child
        // is required.
        QVERIFY(root->childCount() > 0);
        QStringList unnamed;
        CollectUnnamed(root, unnamed);
        // The failure message lists every unnamed control, joined by "; ".
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    }

    // The names that the controls' texts or pictures cannot give.
    void picturesAndArrowsSayWhatTheyAre() {
        // The windows are not shown here; their accessible names are read straight from the
        // unshown widgets.
        frmOptions options;
        const struct {
            const char* name;
            const char* said;
        } arrows[] = {{"cmdAdd", "Add to played"},
                      {"cmdRemove", "Remove from played"},
                      {"cmdUp", "Move up"},
                      {"cmdDown", "Move down"},
                      {"lstPlayed", "Played (5 max.)"},
                      {"lstNotPlayed", "Not Played"}};
        for (const auto& arrow : arrows) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(
                testing::Control<QWidget>(options, QLatin1String(arrow.name)));
            QCOMPARE(node->text(QAccessible::Name), QLatin1String(arrow.said));
        }
        frmLeagueTable league;
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     testing::Control<QWidget>(league, QStringLiteral("grdTable")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Lottery League Table"));
        // Powerball is selected before frmOdds is built, so its picture's name must be the
        // Powerball one.
        gSelectedLottery = gLotto("powerball")->Title();
        frmOdds odds;
        // A drop-down list is named by its current entry here; its label is a relation.
        const auto labels = QAccessible::queryAccessibleInterface(
                                testing::Control<QWidget>(odds, QStringLiteral("cboSelect")))
                                ->relations(QAccessible::Label);
        // Exactly one label relation; none, or two, fails the test.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Select a Lottery"));
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     testing::Control<QWidget>(odds, QStringLiteral("picLottery")))
                     ->text(QAccessible::Name),
                 QStringLiteral("USA: Powerball logo"));
    }

    // Wherever Tab goes, the control looks different while it has the focus.
    void focusIsVisibleOnEveryControl_data() { everyControlHasAName_data(); }
    void focusIsVisibleOnEveryControl() {
        QFETCH(int, index);
        std::unique_ptr<QWidget> window = Windows()[static_cast<std::size_t>(index)].second();
        ShowActive(*window);
        QWidget* first = QApplication::focusWidget();
        if (first == nullptr) {
            // 7 is the splash's place in Windows(). Any other window without a focused control
            // fails.
            QCOMPARE(index, 7); // the splash alone takes no keyboard
            return;
        }
        // Qt shows the focus once the keyboard has moved it.
        QTest::keyClick(first, Qt::Key_Tab);
        QSet<QWidget*> seen;
        QWidget* focused = QApplication::focusWidget();
        QImage with = focused->grab().toImage();
        // Round the whole chain once, and one step more to see the first one lose the focus.
        while (true) {
            QTest::keyClick(focused, Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            // Tab must move the focus. A control that keeps it, or a focus that goes nowhere,
            // fails here rather than looping.
            QVERIFY(next != nullptr && next != focused);
            QTest::qWait(30); // let a frame or caret that went away repaint
            const QImage without = focused->grab().toImage();
            QVERIFY2(with != without, qPrintable(focused->objectName() + QLatin1Char(' ') +
                                                 focused->metaObject()->className()));
            seen.insert(focused);
            if (seen.contains(next)) {
                break;
            }
            focused = next;
            with = focused->grab().toImage();
        }
        // A chain of one control would prove nothing about moving the focus, so at least two must
        // be seen.
        QVERIFY(seen.size() > 1);
    }

    // Space, and Enter where the focused control may have it, open a dialog's link.
    void dialogLinksOpenByKeys_data() {
        // Six rows: the window indexes 1, 3 and 5 of Windows(), each tried with Space and then
        // with Return.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("key");
        for (const auto& [row, index] :
             {std::pair{"Odds", 1}, std::pair{"League Table", 3}, std::pair{"About", 5}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Space").arg(row)))
                << index << int(Qt::Key_Space);
            QTest::newRow(qPrintable(QStringLiteral("%1, Enter").arg(row)))
                << index << int(Qt::Key_Return);
        }
    }
    void dialogLinksOpenByKeys() {
        QFETCH(int, window);
        QFETCH(int, key);
        UrlCatcher catcher;
        std::unique_ptr<QWidget> dialog = Windows()[static_cast<std::size_t>(window)].second();
        ShowActive(*dialog);
        // A snapshot of the settings, compared after the key press, so opening the link must leave
        // the settings file byte for byte the same.
        const QByteArray before = folder_->ReadSettings();
        auto* link = testing::Control<QLabel>(*dialog, "lblCompany");
        // Tab reaches it.
        for (int i = 0; i < 40 && !link->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(link->hasFocus());
        QTest::keyClick(link, static_cast<Qt::Key>(key));
        // Exactly one address, the publisher's, must have been asked for. None, or the same one
        // twice, fails.
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(ToQString(LinkAddress(Link::Publisher)))});
        // Enter on the link must not also close the dialog.
        QVERIFY(dialog->isVisible());
        QCOMPARE(folder_->ReadSettings(), before);
    }

    // A panel says its game, and after a draw its numbers.
    void panelsSayTheirNumbers() {
        // Rewritten before the window is built, so it shows these three games' panels.
        folder_->WriteSettings(SettingsText({"euromillions", "thunderball", "play4"}));
        frmNumbrio window;
        ShowActive(window);
        // A panel's object name is its game's Picture() value.
        const auto panel = [&](const char* key) {
            return QAccessible::queryAccessibleInterface(
                testing::Control<QWidget>(window, QString::fromStdString(gLotto(key)->Picture())));
        };
        QCOMPARE(panel("euromillions")->text(QAccessible::Name), QStringLiteral("EuroMillions"));
        QCOMPARE(panel("euromillions")->text(QAccessible::Description),
                 QStringLiteral("not drawn yet"));

        // Gives the expected description: the main balls joined by ", ", then ", bonus " and the
        // extra balls if there are any. For EuroMillions, 5 main and 2 extra, that is four commas
        // between main balls, one before "bonus" and one between extras, 6 in all, as checked
        // below.
        auto said = [](const Lotto& game) {
            QStringList main;
            for (int i = 1; i <= game.MainBalls(); ++i) {
                main << QString::number(game.MainBall(i));
            }
            QStringList extra;
            for (int i = 1; i <= game.ExtraBalls(); ++i) {
                extra << QString::number(game.ExtraBall(i));
            }
            return main.join(QStringLiteral(", ")) +
                   (extra.isEmpty()
                        ? QString()
                        : QStringLiteral(", bonus ") + extra.join(QStringLiteral(", ")));
        };
        // Return on the window draws every panel at once.
        QTest::keyClick(&window, Qt::Key_Return);
        for (const char* key : {"euromillions", "thunderball", "play4"}) {
            QCOMPARE(panel(key)->text(QAccessible::Description), said(*gLotto(key)));
        }
        QCOMPARE(said(*gLotto("euromillions")).count(QLatin1Char(',')), 6);
        QVERIFY(said(*gLotto("thunderball")).contains(QStringLiteral(", bonus ")));

        // A panel is a button a screen reader can press; it draws as a click does.
        QAccessibleInterface* play4 = panel("play4");
        QCOMPARE(play4->role(), QAccessible::Button);
        QVERIFY(play4->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        const QString before = play4->text(QAccessible::Description);
        // Presses again, up to 5 times in all, while the description is unchanged, since one press
        // may give the same numbers as before. The check after the loop fails if all five did.
        for (int i = 0; i < 5 && play4->text(QAccessible::Description) == before; ++i) {
            play4->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(play4->text(QAccessible::Description), said(*gLotto("play4")));
        QVERIFY(play4->text(QAccessible::Description) != before);
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     testing::Control<QWidget>(window, QStringLiteral("Label2")))
                     ->role(),
                 QAccessible::Link);

        // One panel redrawn from the keyboard says its new numbers; the others keep theirs.
        const QString euro = panel("euromillions")->text(QAccessible::Description);
        QWidget* thunderball = testing::Control<QWidget>(window, "picThunderBall");
        // The focus is given as Tab would give it, so Space goes to this panel alone.
        thunderball->setFocus(Qt::TabFocusReason);
        QTest::keyClick(thunderball, Qt::Key_Space);
        QCOMPARE(panel("thunderball")->text(QAccessible::Description),
                 said(*gLotto("thunderball")));
        QCOMPARE(panel("euromillions")->text(QAccessible::Description), euro);
    }
};

// QTEST_MAIN supplies main(). It runs each private slot in turn, with init() before and cleanup()
// after each test and its data rows.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
