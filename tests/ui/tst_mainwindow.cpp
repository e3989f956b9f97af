// The main window driven as a user drives it: settings file in, clicks and keys,
// then panels, ball labels, the promotion line and the pages asked for.

#include "DialogTestSupport.h"
#include "PanelOrderCases.h"
#include "RandomSources.h"
#include "UiTestSupport.h"

#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "platform/RandomSource.h"
#include "settings/PanelOrder.h"
#include "ui/art/Artwork.h"
#include "ui/common/Announcer.h"
#include "ui/common/QtText.h"
#include "ui/common/Twips.h"
#include "ui/main/LotteryPanel.h"
#include "ui/main/PanelTable.h"
#include "ui/main/Promotions.h"
#include "ui/main/frmNumbrio.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

using namespace numbrio;

namespace {

// Makes the next promotion choice message n.
void QueueMessage(testing::QueuedRandomSource& random, int n) {
    // The value is the middle of the n-th of kPromoLast equal bands of [0, 1), so a choice that
    // splits [0, 1) into kPromoLast equal bands lands on message n and stays clear of either edge.
    // Float rounding near a band boundary therefore cannot tip it into a neighbour.
    random.queued.push_back((static_cast<float>(n) - 0.5F) / kPromoLast);
}

// Makes the next whole number drawn from [lower, upper] this one.
void QueueNumber(testing::QueuedRandomSource& random, int lower, int upper, int number) {
    // The value is the middle of the band for number among upper - lower + 1 equal bands. For
    // example, lower 1, upper 50 and number 25 give 24.5 / 50 = 0.49. Scaling by 50 gives 24.5,
    // which rounds down to 24, and adding lower gives 25 back.
    random.queued.push_back((static_cast<float>(number - lower) + 0.5F) /
                            static_cast<float>(upper - lower + 1));
}

// A complete settings file in which exactly the given games are played, in that order.
QByteArray SettingsPlaying(const QStringList& played) {
    // The keys become standard strings because testing::SettingsText is built from them. The order
    // of played is kept, and it becomes the order of play written to the file.
    std::vector<std::string> keys;
    for (const QString& key : played) {
        keys.push_back(key.toStdString());
    }
    // The braces build SettingsText's argument from the whole range of keys. An empty list
    // therefore gives a file in which no game is played.
    return testing::SettingsText({keys.begin(), keys.end()});
}

// Where a control's content stands; a link keeps room for its focus ring around it.
QRect TextBox(const QWidget* widget) {
    // The rectangle compared is the widget's geometry shrunk by its contents margins. For example,
    // a geometry of (10, 10, 100, 20) with 2-pixel margins all round gives (12, 12, 96, 16), so a
    // focus-ring margin does not move the place checked.
    return widget->geometry().marginsRemoved(widget->contentsMargins());
}

// This is the top, in twips, of a played panel. Slots are 840 twips apart, and the first slot
// rises by 420 twips for each further played game, which keeps the stack centred on 1800. For
// example, 3 played in slot 0 gives 1800 - 840 + 0 = 960, and slot 2 gives 2640.
int SlotTopTwips(int played, int slot) {
    return 1800 - 420 * (played - 1) + 840 * slot;
}

} // namespace

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    // A widget never painted, or never watched, counts 0 because QHash::value returns a
    // default-constructed int for a missing key.
    int Count(const QObject* widget) const { return counts_.value(widget); }

protected:
    // This is installed on each widget to be watched. It only counts paints and returns false, so
    // every paint still reaches the widget and is drawn as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts_[watched];
        }
        return false;
    }

private:
    // The watched objects are used only as keys and are never dereferenced here.
    QHash<const QObject*, int> counts_;
};

// Each test slot runs with a fresh temporary program folder and with random_ installed as the
// shared random source. init and cleanup set these up and tear them down around every slot.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // This is created anew in init and dropped in cleanup. The settings file written through it is
    // what a window constructed afterwards reads.
    std::unique_ptr<testing::TemporaryProgramFolder> folder_;
    // Values pushed on queued are taken by the window's random choices in order. The helpers
    // QueueMessage and QueueNumber compute values that land on a chosen message or number.
    testing::QueuedRandomSource random_;

    // The file is written before the window is built, because the tests check panel places
    // straight after construction. A window made first would arrange itself from whatever file was
    // there before.
    std::unique_ptr<frmNumbrio> Open(const QStringList& played) {
        folder_->WriteSettings(SettingsPlaying(played));
        return std::make_unique<frmNumbrio>();
    }
    static QLabel* Panel(const frmNumbrio& window, const Lotto& game) {
        // Panels are found by the object name that the game's Picture gives, for example
        // "picPowerball" in the data rows below. The result is nullptr when no such child exists.
        return window.findChild<QLabel*>(ToQString(game.Picture()));
    }
    // The panel's ball labels made so far: none before the panel first shows.
    static QList<QLabel*> Balls(const frmNumbrio& window, const Lotto& game) {
        // Labels are looked up by name, one per entry in the game's PanelRow. Names not yet made
        // are skipped, so the list is empty before the panel first shows, and also when no row
        // exists for the key.
        QList<QLabel*> balls;
        const PanelRow* row = FindPanelRow(game.Key());
        for (int i = 0; row != nullptr && i < static_cast<int>(row->labels.size()); ++i) {
            if (auto* ball = window.findChild<QLabel*>(BallLabelName(*row, i))) {
                balls.append(ball);
            }
        }
        return balls;
    }
    static QStringList AllGames() {
        // The keys come in catalogue order, the order of gLotteries, which is not the order of
        // play.
        QStringList keys;
        for (const auto& game : gLotteries) {
            keys << ToQString(game->Key());
        }
        return keys;
    }
    // The numbers a panel must show after a draw: main balls, then the extra balls.
    static QStringList DrawnNumbers(const Lotto& game) {
        QStringList numbers;
        // MainBall and ExtraBall count from 1 here. Main balls come first so that the list lines
        // up with Shown, which reads labels in their row order.
        for (int i = 1; i <= game.MainBalls(); ++i) {
            numbers << QString::number(game.MainBall(i));
        }
        for (int i = 1; i <= game.ExtraBalls(); ++i) {
            numbers << QString::number(game.ExtraBall(i));
        }
        return numbers;
    }
    static QStringList Shown(const frmNumbrio& window, const Lotto& game) {
        // The texts come in the order Balls returns the labels, so a comparison with DrawnNumbers
        // checks each label against its own ball.
        QStringList texts;
        for (const QLabel* ball : Balls(window, game)) {
            texts << ball->text();
        }
        return texts;
    }
    static bool AnyBallVisible(const frmNumbrio& window, const Lotto& game) {
        // isVisibleTo the panel looks only at the chain up to the panel. A ball hidden inside its
        // panel counts as not visible even while the window itself is shown or hidden.
        const QList<QLabel*> balls = Balls(window, game);
        return std::any_of(balls.begin(), balls.end(), [&](const QLabel* ball) {
            return ball->isVisibleTo(Panel(window, game));
        });
    }
    static bool AllBallsVisible(const frmNumbrio& window, const Lotto& game) {
        const QList<QLabel*> balls = Balls(window, game);
        // The count check comes first because std::all_of is true on an empty list. Without it, a
        // panel whose labels were never made would pass as fully shown.
        return balls.size() == game.MainBalls() + game.ExtraBalls() &&
               std::all_of(balls.begin(), balls.end(), [&](const QLabel* ball) {
                   return ball->isVisibleTo(Panel(window, game));
               });
    }
    static bool NeverDrawn(const Lotto& game) {
        // Every one of kMainSlots slots is checked, not just the game's MainBalls, along with both
        // extra slots. A game reads as never drawn only when all of them hold 0.
        for (int i = 1; i <= Lotto::kMainSlots; ++i) {
            if (game.MainBall(i) != 0) {
                return false;
            }
        }
        return game.ExtraBall(1) == 0 && game.ExtraBall(2) == 0;
    }

private slots:
    void init() {
        // Each test gets a new folder, so a settings file written by one test never reaches the
        // next.
        folder_ = std::make_unique<testing::TemporaryProgramFolder>();
        // Values left over from an earlier test would otherwise steer this test's first draw or
        // promotion choice.
        random_.queued.clear();
        SetSharedRandomSource(&random_);
    }
    void cleanup() {
        // The shared source is unhooked before anything else goes, so no later random choice
        // reaches random_ once the test is over.
        SetSharedRandomSource(nullptr);
        folder_.reset();
    }

    void windowMatchesItsLayout() {
        auto window = Open({"uklotto"});
        QCOMPARE(window->objectName(), QStringLiteral("frmNumbrio"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Lottery Numbrio"));
        // The central widget must come to 8925 by 5115 twips, and equal minimum and maximum sizes
        // show that the window cannot be resized.
        QCOMPARE(window->centralWidget()->size(), TwipsSize(8925, 5115));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        // Each entry pairs a control's object name with its content rectangle in twips, given as
        // left, top, width and height and compared through TextBox.
        const struct {
            const char* name;
            QRect twips;
        } controls[] = {
            {"Picture1", TwipsRect(15, 0, 8895, 4455)},
            {"lblSelect", TwipsRect(2880, 240, 5415, 375)},
            {"lblMoreInfo", TwipsRect(360, 3960, 1335, 255)},
            {"cmdGenerate", TwipsRect(6240, 4560, 2655, 495)},
            {"lblThinkLucky", TwipsRect(360, 4560, 5655, 255)},
            {"Label1", TwipsRect(1800, 4800, 2295, 255)},
            {"Label2", TwipsRect(4200, 4800, 1815, 255)},
        };
        for (const auto& control : controls) {
            QWidget* widget = window->findChild<QWidget*>(QLatin1String(control.name));
            QVERIFY2(widget != nullptr, control.name);
            QCOMPARE(TextBox(widget), control.twips);
        }
        // Fixed one-line texts stay whole inside their fixed widths, whatever the face.
        for (const char* name : {"lblSelect", "lblMoreInfo", "lblThinkLucky", "Label1", "Label2"}) {
            auto* label = window->findChild<QLabel*>(QLatin1String(name));
            // The natural width of the label's text in its own font must fit the label's contents
            // width. A fixed width that only fits one face would cut the text under another.
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                         label->contentsRect().width(),
                     name);
        }
        auto* generate = window->findChild<QPushButton*>(QStringLiteral("cmdGenerate"));
        QCOMPARE(generate->text(), QStringLiteral("Numbrio"));
        // As the default button, cmdGenerate takes Return and Enter even when the focus is
        // elsewhere, which the Enter tests below depend on.
        QVERIFY(generate->isDefault());
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 ToQString(kPublisherDisplayAddress));

        const QStringList menus{"&File", "&Lottery", "&Tools", "&Help"};
        QStringList shown;
        // Only the top-level entries of the menu bar are read here. The nested entries are found
        // by object name below, since findChild searches recursively.
        for (QAction* action : window->menuBar()->actions()) {
            shown << action->text();
        }
        QCOMPARE(shown, menus);
        const struct {
            const char* name;
            const char* caption;
        } entries[] = {{"mnuExit", "E&xit"},
                       {"mnuOdds", "&Odds Of Winning..."},
                       {"mnuLeagueTable", "&League Table..."},
                       {"mnuOptions", "&Options..."},
                       {"mnuContents", "&Contents..."},
                       {"mnuAbout", "&About..."}};
        for (const auto& entry : entries) {
            auto* action = window->findChild<QAction*>(QLatin1String(entry.name));
            QVERIFY2(action != nullptr, entry.name);
            QCOMPARE(action->text(), QLatin1String(entry.caption));
        }
        // The separator in the Help menu is found by object name and must be a separator action,
        // not an entry.
        QVERIFY(window->findChild<QAction*>(QStringLiteral("mnuHelpSep1"))->isSeparator());
    }

    // The pointer resting on a panel's logo shows the game's name; resting on one of its
    // ball labels shows nothing, and moving there takes the name away.
    void onlyTheLogoShowsTheNameAsToolTip() {
        auto window = Open({"powerball"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QLabel* panel = Panel(*window, *gLotto("powerball"));
        QLabel* ball = Balls(*window, *gLotto("powerball")).value(0);
        QVERIFY(ball != nullptr);
        // This sends the ToolTip help event that the pointer resting at a spot would bring, with
        // the global position mapped from the widget.
        const auto rest = [](QWidget* widget, QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
            QApplication::sendEvent(widget, &help);
        };
        rest(panel, QPoint(10, 10));
        // QTRY_VERIFY polls, because the tip does not have to appear the moment the event is
        // handled.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Powerball"));
        QEvent enter(QEvent::Enter);
        // Entering a ball label must take the logo's name away, before any rest on the ball is
        // tried.
        QApplication::sendEvent(ball, &enter);
        QTRY_VERIFY(!QToolTip::isVisible());
        rest(ball, ball->rect().center());
        // The wait gives a tip that would wrongly appear time to do so. If one shows, its text is
        // printed as the failure message.
        QTest::qWait(100);
        QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
    }

    // One ball label per ball, each where the logo has its ball shape, made when the
    // panel first shows.
    void panelsHoldOneLabelPerBall() {
        // With no game played, every panel exists, one per catalogue entry, but none has shown, so
        // none has ball labels yet.
        auto window = Open({});
        QCOMPARE(window->findChildren<LotteryPanel*>().size(),
                 static_cast<qsizetype>(gLotteries.size()));
        for (const auto& game : gLotteries) {
            QVERIFY2(Balls(*window, *game).isEmpty(), game->Key().c_str());
        }
        folder_->WriteSettings(SettingsPlaying(AllGames()));
        // Re-arranging after the file now plays every game shows each panel within Picture1. That
        // first showing makes the labels, even though the window itself is never shown.
        window->ArrangePanels();
        for (const auto& game : gLotteries) {
            QLabel* panel = Panel(*window, *game);
            QVERIFY2(panel != nullptr, game->Picture().c_str());
            QCOMPARE(panel->toolTip(), ToQString(game->Name()));
            QCOMPARE(panel->size(), TwipsSize(5640, 780));
            const QList<QLabel*> balls = Balls(*window, *game);
            QCOMPARE(balls.size(), game->MainBalls() + game->ExtraBalls());
            for (QLabel* ball : balls) {
                QVERIFY(ball != nullptr);
                QCOMPARE(ball->parentWidget(), panel);
                QCOMPARE(ball->size(), TwipsSize(375, 255));
            }
        }
        // These labels do not follow the regular ball spacing, so each one's exact place, in twips
        // within its panel, is pinned down here.
        const struct {
            const char* name;
            int left;
            int top;
        } special[] = {{"lblUKLotto_5", 4110, 255},     {"lblColorado_5", 4110, 240},
                       {"lblThunderball_5", 4620, 255}, {"lblPowerball_5", 4620, 240},
                       {"lblEuro_5", 4290, 255},        {"lblEuro_6", 5030, 255},
                       {"lblDailyPlay_5", 4110, 240},   {"lblDailyPlay_6", 4655, 255},
                       {"lblMegamoney_4", 4110, 255},   {"lblFantasy5_4", 3560, 255},
                       {"lblPlay4_0", 1330, 255}};
        for (const auto& label : special) {
            auto* ball = window->findChild<QLabel*>(QLatin1String(label.name));
            QVERIFY2(ball != nullptr, label.name);
            QCOMPARE(ball->pos(), TwipsPoint(label.left, label.top));
        }
    }

    void arrangesPlayedPanels_data() {
        // Each row lists the games played in their order of play. The none row expects the
        // choose-a-game hint and no panel.
        QTest::addColumn<QStringList>("played");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"euromillions"};
        QTest::newRow("three") << QStringList{"powerball", "uklotto", "play4"};
        QTest::newRow("five") << QStringList{"wisconsin", "megamoney", "649", "dailyplay",
                                             "thunderball"};
    }
    void arrangesPlayedPanels() {
        QFETCH(QStringList, played);
        auto window = Open(played);
        QWidget* picture1 = window->findChild<QWidget*>(QStringLiteral("Picture1"));
        // The hint lblSelect shows only when nothing is played.
        QCOMPARE(window->CountPlayedLotteries(), played.size());
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("lblSelect"))->isVisibleTo(picture1),
                 played.isEmpty());
        for (const auto& game : gLotteries) {
            QLabel* panel = Panel(*window, *game);
            const qsizetype slot = played.indexOf(ToQString(game->Key()));
            QCOMPARE(panel->isVisibleTo(picture1), slot >= 0);
            QCOMPARE(panel->x(), Twips(2760));
            // Played panels take their slot's top. For example, the three row puts powerball at
            // 960, uklotto at 1800 and play4 at 2640. Panels not played stay at 1800.
            const int top =
                slot >= 0 ? SlotTopTwips(static_cast<int>(played.size()), static_cast<int>(slot))
                          : 1800;
            QCOMPARE(panel->y(), Twips(top));
        }
    }

    // The terminal's --draw lists the played lotteries in the order the settings layer
    // gives; a window just opened on the same file shows its panels in that order.
    void showsPanelsInTheSettingsLayersOrder() {
        CreateLotteries();
        std::vector<std::string> keys;
        // The keys are in catalogue order. The indexes that settings::PlayedOrder returns point
        // into this vector.
        for (const auto& game : gLotteries) {
            keys.push_back(game->Key());
        }
        for (const testing::PanelOrderCase& c : testing::kPanelOrderCases) {
            folder_->WriteSettings(QByteArray::fromStdString(testing::PanelOrderFileText(c.edited)));
            // A fresh window for each case reads the case's file as it is constructed.
            frmNumbrio window;
            QWidget* picture1 = window.findChild<QWidget*>(QStringLiteral("Picture1"));
            std::vector<const Lotto*> shown;
            for (const auto& game : gLotteries) {
                if (Panel(window, *game)->isVisibleTo(picture1)) {
                    shown.push_back(game.get());
                }
            }
            // Sorting by top gives the order on screen. Being stable, it keeps the catalogue order
            // for panels that share a top.
            std::stable_sort(shown.begin(), shown.end(), [&](const Lotto* upper, const Lotto* lower) {
                return Panel(window, *upper)->y() < Panel(window, *lower)->y();
            });
            QStringList onScreen;
            for (const Lotto* game : shown) {
                onScreen << ToQString(game->Key());
            }
            QStringList ordered;
            for (const std::size_t game : settings::PlayedOrder(keys)) {
                ordered << ToQString(keys[game]);
            }
            // On failure, the message names the case and gives both orders, the one on screen
            // first.
            QVERIFY2(onScreen == ordered, qPrintable(QStringLiteral("%1: %2, not %3")
                                                         .arg(QLatin1String(c.what), onScreen.join(u' '),
                                                              ordered.join(u' '))));
        }
    }

    // Re-arranging moves the played panels; a game no longer played is hidden where it was.
    void rearrangesFromTheFileAgain() {
        auto window = Open({"uklotto", "euromillions", "thunderball", "powerball"});
        const auto euro = gLotto("euromillions");
        const auto powerball = gLotto("powerball");
        // Four played, euromillions in slot 1: 1800 - 1260 + 840 = 1380 twips.
        QCOMPARE(Panel(*window, *euro)->y(), Twips(SlotTopTwips(4, 1)));
        folder_->WriteSettings(SettingsPlaying({"powerball", "thunderball"}));
        window->ArrangePanels();
        QWidget* picture1 = window->findChild<QWidget*>(QStringLiteral("Picture1"));
        // Two played, powerball in slot 0: 1800 - 420 = 1380 twips.
        QCOMPARE(Panel(*window, *powerball)->y(), Twips(SlotTopTwips(2, 0)));
        QVERIFY(!Panel(*window, *euro)->isVisibleTo(picture1));
        // Hiding does not move a panel. Euromillions keeps the 1380 of its last played slot.
        QCOMPARE(Panel(*window, *euro)->y(), Twips(SlotTopTwips(4, 1)));
    }

    void orderValueIsReadAsANumber_data() {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<int>("played");
        QTest::addColumn<int>("expectedTop");
        // 1.5 rounds to 2 and so counts as played, but names no slot: the panel stays.
        QTest::newRow("1.5") << QByteArray("thunderball=1.5\n") << 2 << 1800;
        QTest::newRow("1.0") << QByteArray("thunderball=1.0\n") << 2 << SlotTopTwips(2, 1);
        // A missing order value reads as 0: played, in the first slot.
        QTest::newRow("missing") << QByteArray() << 2 << SlotTopTwips(2, 0);
    }
    void orderValueIsReadAsANumber() {
        QFETCH(QByteArray, order);
        QFETCH(int, played);
        QFETCH(int, expectedTop);
        // The base file plays only uklotto. The replaces rely on it holding the exact lines
        // "thunderball=0" and "thunderball=-1" for an unplayed thunderball. The first marks it
        // played, and the second puts the row's order line in place of its own, or drops it when
        // the row's text is empty.
        QByteArray settings = SettingsPlaying({"uklotto"});
        settings.replace("thunderball=0\n", "thunderball=1\n");
        settings.replace("thunderball=-1\n", order);
        folder_->WriteSettings(settings);
        frmNumbrio window;
        // The missing row also counts 2 played, so a missing order value still leaves the game
        // played.
        QCOMPARE(window.CountPlayedLotteries(), played);
        QLabel* panel = Panel(window, *gLotto("thunderball"));
        QVERIFY(panel->isVisibleTo(window.findChild<QWidget*>(QStringLiteral("Picture1"))));
        QCOMPARE(panel->y(), Twips(expectedTop));
        // Uklotto is always in slot 0 of 2 here, at 1800 - 420 = 1380 twips.
        QCOMPARE(Panel(window, *gLotto("uklotto"))->y(), Twips(SlotTopTwips(played, 0)));
    }

    void missingSettingsFileAsksForAChoice() {
        // No settings file is written in this test, so the window starts without one.
        frmNumbrio window;
        QWidget* picture1 = window.findChild<QWidget*>(QStringLiteral("Picture1"));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("lblSelect"))->isVisibleTo(picture1));
        for (const auto& game : gLotteries) {
            QVERIFY(!Panel(window, *game)->isVisibleTo(picture1));
        }
        // Opening the window must not create the file either.
        QVERIFY(!QFile::exists(folder_->SettingsFile()));
    }

    // A file that is not the program's own counts games as played that it does
    // not show: the window asks for a choice rather than stay blank.
    void fileShowingNoPanelAsksForAChoice_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the text holds a NUL byte, which would end a plain C string
        // early.
        QTest::newRow("garbage") << QByteArray("\x01\xfe\x00 ][ = garbage\n\xff", 18);
        // The length is given for the same reason, since the bytes hold many NULs.
        QTest::newRow("utf-16") << QByteArray("\xff\xfe[\0l\0o\0t\0t\0e\0r\0y\0o\0r\0d\0e\0r"
                                              "\0]\0\r\0\n\0u\0k\0l\0o\0t\0t\0o\0=\0"
                                              "0\0\r\0\n\0",
                                              56);
        QTest::newRow("header only") << QByteArray("[lotteryvisible]\r\n");
        QTest::newRow("places without visibility")
            << QByteArray("[lotteryorder]\nuklotto=0\npowerball=1\n");
    }
    void fileShowingNoPanelAsksForAChoice() {
        QFETCH(QByteArray, content);
        folder_->WriteSettings(content);
        frmNumbrio window;
        QWidget* picture1 = window.findChild<QWidget*>(QStringLiteral("Picture1"));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("lblSelect"))->isVisibleTo(picture1));
        for (const auto& game : gLotteries) {
            QVERIFY(!Panel(window, *game)->isVisibleTo(picture1));
        }
        // And once a valid choice is in the file, the hint goes.
        folder_->WriteSettings(SettingsPlaying({"pick"}));
        // Re-arranging from the new file is enough to clear the hint. No new window is needed.
        window.ArrangePanels();
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("lblSelect"))->isVisibleTo(picture1));
        QVERIFY(Panel(window, *gLotto("pick"))->isVisibleTo(picture1));
    }

    void noNumbersAfterStartUp() {
        auto window = Open({"uklotto", "euromillions", "play4"});
        // The file is read before the window shows, so a write made by showing would show up as a
        // difference below.
        const QByteArray before = folder_->ReadSettings();
        window->show();
        for (const auto& game : gLotteries) {
            QVERIFY2(!AnyBallVisible(*window, *game), game->Key().c_str());
            // Opening and showing draws nothing: every slot of every game still holds 0.
            QVERIFY(NeverDrawn(*game));
        }
        QCOMPARE(folder_->ReadSettings(), before);
    }

    void generateShowsEveryGamesNumbers() {
        auto window = Open({"euromillions", "megamoney", "play4"});
        window->show();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdGenerate")),
                          Qt::LeftButton);
        // The regular expression matches plain decimals only, with no leading zero, padding or
        // sign, and with 0 allowed on its own.
        static const QRegularExpression plainNumber(QStringLiteral("^(0|[1-9][0-9]*)$"));
        auto showsItsDraw = [&](const Lotto& game) {
            const QStringList shown = Shown(*window, game);
            QCOMPARE(shown, DrawnNumbers(game));
            for (const QString& text : shown) {
                QVERIFY2(plainNumber.match(text).hasMatch(), qPrintable(text));
            }
            QVERIFY2(AllBallsVisible(*window, game), game.Key().c_str());
        };
        // The three played panels are shown, and each shows its own draw on every label.
        for (const char* played : {"euromillions", "megamoney", "play4"}) {
            QVERIFY(Panel(*window, *gLotto(played))->isVisible());
            showsItsDraw(*gLotto(played));
        }
        // Every game was drawn: a panel chosen afterwards shows that draw.
        folder_->WriteSettings(SettingsPlaying(AllGames()));
        // The panels shown only now have their labels made after the draw, yet they must still
        // carry the numbers drawn by the earlier click.
        window->ArrangePanels();
        for (const auto& game : gLotteries) {
            QVERIFY(Panel(*window, *game)->isVisible());
            showsItsDraw(*game);
        }
        // The extra balls stand where the logos draw them.
        const auto euro = gLotto("euromillions");
        // These labels, named in the placement table above, must carry the extra balls, which ties
        // the named places to those numbers.
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblEuro_6"))->text(),
                 QString::number(euro->ExtraBall(2)));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblMegamoney_4"))->text(),
                 QString::number(gLotto("megamoney")->ExtraBall(1)));
    }

    // A draw repaints the ball labels alone: each paints the piece of the logo behind it
    // itself, and that piece is the logo as it is painted on its own.
    void aDrawRepaintsTheLabelsNotTheLogos() {
        auto window = Open({"euromillions", "play4"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The first draw makes the ball labels visible, so the second draw below changes labels
        // that are already shown.
        window->Generate();
        // Repainting now flushes the paints that the first draw left pending, so that none of them
        // are counted as the second draw's.
        window->repaint();
        PaintCounter counter;
        const QList<QLabel*> panels{Panel(*window, *gLotto("euromillions")),
                                    Panel(*window, *gLotto("play4"))};
        for (QLabel* panel : panels) {
            panel->installEventFilter(&counter);
        }
        QLabel* ball = Balls(*window, *gLotto("play4")).front();
        ball->installEventFilter(&counter);
        window->Generate();
        // The ball repaint can arrive later from the event loop, so this polls for it. Once it has
        // come, neither logo may have repainted.
        QTRY_VERIFY(counter.Count(ball) > 0);
        for (QLabel* panel : panels) {
            QCOMPARE(counter.Count(panel), 0);
        }

        const auto euro = gLotto("euromillions");
        for (QLabel* label : Balls(*window, *euro)) {
            // Emptying the labels leaves only the backgrounds they paint, so the grab below
            // compares just the piece of logo behind each label.
            label->setText(QString());
        }
        const QImage shown = panels.front()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same logo on a panel of its own, which has made no labels.
        LotteryPanel bare(euro, *FindPanelRow(euro->Key()), nullptr);
        const QPixmap logo = bare.grab();
        const QImage painted = logo.toImage().convertToFormat(QImage::Format_RGB32);
        for (const QLabel* label : Balls(*window, *euro)) {
            // The label geometry is in device-independent pixels and the grabs are in device
            // pixels. For example, a ratio of 2 turns a label at (10, 5) sized 25 by 17 into the
            // box (20, 10, 50, 34).
            const qreal ratio = logo.devicePixelRatio();
            const QRect box(label->geometry().topLeft() * ratio, label->size() * ratio);
            QVERIFY2(shown.copy(box) == painted.copy(box), qPrintable(label->objectName()));
        }
    }

    void enterRunsGenerate_data() {
        QTest::addColumn<int>("key");
        // Return is the main keyboard's key and Enter the keypad's. Both must reach the default
        // button.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterRunsGenerate() {
        QFETCH(int, key);
        auto window = Open({"powerball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The key goes to the window, not to the button. The default button must take it from
        // there.
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key));
        const auto powerball = gLotto("powerball");
        QVERIFY(!NeverDrawn(*powerball));
        QVERIFY(AllBallsVisible(*window, *powerball));
        QCOMPARE(Shown(*window, *powerball), DrawnNumbers(*powerball));
    }

    // A draw is said panel by panel as they stand on screen, top to bottom: here in
    // an order of play that is not the catalogue's.
    void theSpokenDrawFollowsThePanelsOnScreen() {
        auto window = Open({"powerball", "uklotto", "play4"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(testing::Control<QPushButton>(*window, "cmdGenerate"), Qt::LeftButton);
        // The visible panels are collected in catalogue order first, which is checked below to
        // differ from the order on screen.
        std::vector<std::shared_ptr<Lotto>> shown;
        for (const auto& game : gLotteries) {
            if (Panel(*window, *game)->isVisible()) {
                shown.push_back(game);
            }
        }
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown.front()->Key(), std::string("uklotto")); // the catalogue's order
        // Sorting by top puts the panels in screen order: powerball, played first, then uklotto,
        // then play4.
        std::sort(shown.begin(), shown.end(), [&](const auto& a, const auto& b) {
            return Panel(*window, *a)->y() < Panel(*window, *b)->y();
        });
        QStringList said;
        for (const auto& game : shown) {
            said << DrawAsSaid(*game);
        }
        QCOMPARE(said.front(), DrawAsSaid(*gLotto("powerball")));
        // The whole draw is one announcement: each game's spoken text in screen order, joined by
        // single spaces.
        QCOMPARE(testing::Control<Announcer>(*window, "announcer")->Message(), said.join(QLatin1Char(' ')));
    }

    // Keys go to a screen reader before the window: the keypad's Enter that the reader
    // keeps for its own commands draws nothing; left to the window, it draws as Enter does.
    void aScreenReadersEnterKeysReachItFirst_data() {
        QTest::addColumn<bool>("readerTakesIt");
        QTest::newRow("kept by the reader") << true;
        QTest::newRow("left to the window") << false;
    }
    void aScreenReadersEnterKeysReachItFirst() {
        QFETCH(bool, readerTakesIt);
        // Stands in for the accessibility layer, which sees every key press first.
        class ScreenReaderKeys : public QObject {
        public:
            // When this is true, the filter keeps the keypad Enter presses from the window, as a
            // reader would keep a command key.
            bool take = false;
            int seen = 0;

        protected:
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() != QEvent::KeyPress) {
                    return false;
                }
                const auto* key = static_cast<QKeyEvent*>(event);
                // Only Enter carrying the keypad modifier is counted and may be kept. Every other
                // key passes untouched.
                if (key->key() == Qt::Key_Enter && (key->modifiers() & Qt::KeypadModifier)) {
                    ++seen;
                    return take;
                }
                return false;
            }
        } reader;
        reader.take = readerTakesIt;
        auto window = Open({"uklotto", "powerball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // An application-wide filter sees each event before the object it is sent to. It is
        // installed only after activation and removed right after the two presses.
        qApp->installEventFilter(&reader);
        QWidget* panel = Panel(*window, *gLotto("uklotto"));
        // The first press goes to a focused panel, and the second below goes to the button itself.
        panel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(testing::Control<QPushButton>(*window, "cmdGenerate"), Qt::Key_Enter,
                        Qt::KeypadModifier);
        qApp->removeEventFilter(&reader);
        // Each press was offered to it; one it leaves passes it again on its way up.
        QVERIFY(readerTakesIt ? reader.seen == 2 : reader.seen >= 2);
        for (const char* key : {"uklotto", "powerball"}) {
            // Both played games must be drawn exactly when the reader leaves the presses alone.
            QCOMPARE(NeverDrawn(*gLotto(key)), readerTakesIt);
            QCOMPARE(AllBallsVisible(*window, *gLotto(key)), !readerTakesIt);
        }
    }

    // With nothing played the hint is what the button says while it has the focus, as
    // it has when the window opens, and what Enter and Ctrl+C say; with a game played
    // the button says what it does.
    void theHintIsSaidWhileNothingIsPlayed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each row is a key the hint must answer: Return, keypad Enter and Ctrl+C.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
    }
    void theHintIsSaidWhileNothingIsPlayed() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // With no settings file, nothing is played.
        frmNumbrio window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString hint = testing::Control<QLabel>(window, "lblSelect")->text();
        auto* generate = testing::Control<QPushButton>(window, "cmdGenerate");
        // The button must hold the focus as the window opens, so the key click below reaches it.
        QCOMPARE(QApplication::focusWidget(), generate);
        QCOMPARE(QAccessible::queryAccessibleInterface(generate)->text(QAccessible::Description),
                 hint);
        auto* announcer = testing::Control<Announcer>(window, "announcer");
        // Nothing has been said before the key, so the comparison after it shows the key alone
        // caused the hint to be spoken.
        QCOMPARE(announcer->Message(), QString());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(announcer->Message(), hint);

        folder_->WriteSettings(SettingsPlaying({"pick"}));
        window.ArrangePanels();
        // Once a game is played, the description changes from the hint to the button's action.
        QCOMPARE(QAccessible::queryAccessibleInterface(generate)->text(QAccessible::Description),
                 QStringLiteral("Draws new numbers for every lottery"));
    }

    void panelClickDrawsThatGameOnly_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("button");
        // Both left and middle clicks on the logo draw, and so does a left click on a ball label
        // inside it.
        QTest::newRow("left on logo") << "picPowerball" << int(Qt::LeftButton);
        QTest::newRow("middle on logo") << "picPowerball" << int(Qt::MiddleButton);
        QTest::newRow("left on ball") << "lblPowerball_5" << int(Qt::LeftButton);
    }
    void panelClickDrawsThatGameOnly() {
        QFETCH(QString, target);
        QFETCH(int, button);
        // This value is taken by the window's promotion choice as it is constructed, so message 3
        // shows from the start.
        QueueMessage(random_, 3);
        auto window = Open({"uklotto", "powerball"});
        window->show();
        auto* promotion = window->findChild<QLabel*>(QStringLiteral("lblDYK"));
        // The text and place are kept so the click below can be shown to leave the promotion line
        // as it was.
        const QString message = promotion->text();
        const QPoint messageAt = promotion->pos();

        QTest::mouseClick(window->findChild<QWidget*>(target),
                          static_cast<Qt::MouseButton>(button));
        const auto powerball = gLotto("powerball");
        QVERIFY(!NeverDrawn(*powerball));
        QVERIFY(AllBallsVisible(*window, *powerball));
        QCOMPARE(Shown(*window, *powerball), DrawnNumbers(*powerball));
        for (const auto& game : gLotteries) {
            if (game != powerball) {
                // Every other catalogue game, played or not, must stay undrawn and show no
                // numbers.
                QVERIFY2(NeverDrawn(*game), game->Key().c_str());
                QVERIFY(!AnyBallVisible(*window, *game));
            }
        }
        QCOMPARE(window->PromoCurrent(), 3);
        QCOMPARE(promotion->text(), message);
        QCOMPARE(promotion->pos(), messageAt);
    }

    void rightClickOpensTheLotteryMenu_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("logo") << "picPowerball";
        QTest::newRow("ball") << "lblPowerball_2";
    }
    void rightClickOpensTheLotteryMenu() {
        QFETCH(QString, target);
        auto window = Open({"powerball"});
        window->show();
        QString selectedWhileOpen;
        QString menuShown;
        // The pop-up runs its own event loop, so mouseClick does not return while it is open. This
        // timer, polling every 20 ms, reads the state inside that loop and closes the pop-up.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                // The selected lottery is read while the menu is open and must name the clicked
                // game. After the menu closes it must be back to "Syndira".
                selectedWhileOpen = QString::fromStdString(gSelectedLottery);
                menuShown = popup->objectName();
                popup->close();
            }
        });
        closer.start(20);
        QTest::mouseClick(window->findChild<QWidget*>(target), Qt::RightButton);
        closer.stop();
        QCOMPARE(menuShown, QStringLiteral("mnuLottery"));
        QCOMPARE(selectedWhileOpen, QStringLiteral("USA: Powerball"));
        QCOMPARE(QString::fromStdString(gSelectedLottery), QStringLiteral("Syndira"));
        // A right click only opens the menu. It must not draw the game.
        QVERIFY(NeverDrawn(*gLotto("powerball")));
        QVERIFY(!AnyBallVisible(*window, *gLotto("powerball")));
    }

    // A menu that opens is told by its name alone, once it has the keyboard, the entry
    // being said by the screen reader itself; a panel's pop-up names its game.
    void anOpenedMenuIsToldByItsName_data() {
        QTest::addColumn<bool>("popUp");
        QTest::addColumn<QString>("said");
        QTest::newRow("menu bar") << false << "Lottery menu";
        QTest::newRow("panel's pop-up") << true << "Lottery menu for Powerball";
    }
    void anOpenedMenuIsToldByItsName() {
        QFETCH(bool, popUp);
        QFETCH(QString, said);
        auto window = Open({"powerball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* announcer = testing::Control<Announcer>(*window, "announcer");
        QStringList heard;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            // A pop-up is closed only once the announcer has something to say, so the message is
            // heard at the moment the menu has the keyboard.
            if (popup != nullptr && !announcer->Message().isEmpty()) {
                heard << announcer->Message();
                popup->close();
            }
        });
        closer.start(20);
        if (popUp) {
            QWidget* panel = Panel(*window, *gLotto("powerball"));
            panel->setFocus(Qt::TabFocusReason);
            // Shift+F10 on the focused panel opens its pop-up. The key click returns once the
            // timer has closed it.
            QTest::keyClick(panel, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // Opening the menu from the bar does not block, so the QTRY below waits for the timer
            // to hear it.
            window->menuBar()->setActiveAction(
                testing::Control<QMenu>(*window, "mnuLottery")->menuAction());
            QTRY_VERIFY(!heard.isEmpty());
        }
        closer.stop();
        // Exactly one announcement is expected, the menu's name, and nothing about its entries.
        QCOMPARE(heard, QStringList{said});
    }

    // ---- Keyboard ----

    void tabGoesFromGenerateDownThePanelsThenToTheLinks() {
        auto window = Open({"powerball", "uklotto", "play4"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Seven Tab presses after the starting focus give eight names. The last must come round to
        // cmdGenerate again.
        auto chain = [&] {
            QStringList names{QApplication::focusWidget()->objectName()};
            for (int i = 0; i < 7; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                names << QApplication::focusWidget()->objectName();
            }
            return names;
        };
        // The panels come in order of play: powerball, then uklotto's picLotto, then play4. The
        // three links follow.
        QCOMPARE(chain(), QStringList({"cmdGenerate", "picPowerball", "picLotto", "picPlay4",
                                       "lblDYK", "lblMoreInfo", "Label2", "cmdGenerate"}));
        // The order follows the panels when the Options window moves them.
        folder_->WriteSettings(SettingsPlaying({"play4", "powerball"}));
        window->ArrangePanels();
        // After re-arranging, only the first four stops are checked: the button, the two panels in
        // their new order, then the first link.
        QCOMPARE(chain().mid(0, 4),
                 QStringList({"cmdGenerate", "picPlay4", "picPowerball", "lblDYK"}));
    }

    void spaceOnAPanelRedrawsItAndEnterStillGenerates() {
        auto window = Open({"uklotto", "powerball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* panel = Panel(*window, *gLotto("powerball"));
        // The two Tabs go from cmdGenerate to uklotto's panel in slot 0, then to powerball's in
        // slot 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel);
        QTest::keyClick(panel, Qt::Key_Space);
        const auto powerball = gLotto("powerball");
        QVERIFY(AllBallsVisible(*window, *powerball));
        QCOMPARE(Shown(*window, *powerball), DrawnNumbers(*powerball));
        QVERIFY(NeverDrawn(*gLotto("uklotto")));
        QVERIFY(!AnyBallVisible(*window, *gLotto("uklotto")));
        // Enter belongs to cmdGenerate wherever the focus is.
        QTest::keyClick(panel, Qt::Key_Return);
        QVERIFY(AllBallsVisible(*window, *gLotto("uklotto")));
        QCOMPARE(Shown(*window, *gLotto("uklotto")), DrawnNumbers(*gLotto("uklotto")));
        QCOMPARE(QApplication::focusWidget(), panel);
    }

    // Shift+F10 and the Menu key open the focused panel's pop-up at the panel; its
    // Odds entry opens the Odds window on that game.
    void menuKeysOpenThePanelsPopUp_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void menuKeysOpenThePanelsPopUp() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto window = Open({"uklotto", "powerball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* panel = Panel(*window, *gLotto("powerball"));
        // A Tab focus reason lets the panel take the focus as keyboard navigation would give it.
        panel->setFocus(Qt::TabFocusReason);

        QString menuShown;
        QString selectedWhileOpen;
        QPoint menuAt;
        QString oddsShows;
        // One timer handles both stages: first the pop-up, then the modal Odds window that its
        // entry opens.
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            // The modal dialog is checked first. Once O has opened it, a pop-up check would not
            // find the menu again.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                oddsShows =
                    dialog->findChild<QComboBox*>(QStringLiteral("cboSelect"))->currentText();
                dialog->reject();
            } else if (QWidget* popup = QApplication::activePopupWidget();
                       popup != nullptr && menuShown.isEmpty()) {
                menuShown = popup->objectName();
                menuAt = popup->pos();
                selectedWhileOpen = QString::fromStdString(gSelectedLottery);
                // Later, so that this timer is free to meet the window the entry opens.
                QTimer::singleShot(0, popup, [popup] { QTest::keyClick(popup, Qt::Key_O); });
            }
        });
        driver.start(20);
        QTest::keyClick(panel, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        driver.stop();
        QCOMPARE(menuShown, QStringLiteral("mnuLottery"));
        QCOMPARE(selectedWhileOpen, QStringLiteral("USA: Powerball"));
        // The pop-up must open at the panel's bottom-left corner in screen coordinates.
        QCOMPARE(menuAt, panel->mapToGlobal(QPoint(0, panel->height())));
        // The Odds window's selector must show the game whose panel opened it.
        QCOMPARE(oddsShows, QStringLiteral("USA: Powerball"));
        QCOMPARE(QString::fromStdString(gSelectedLottery), QStringLiteral("Syndira"));
        QVERIFY(NeverDrawn(*gLotto("powerball")));
    }

    void spaceOpensAFocusedLinkEnterDoesNot_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("target");
        // The link enum is stored as an int to suit the test column. Message 1 at start-up links
        // to SyndicateUkLotto.
        QTest::newRow("promotion") << "lblDYK" << int(Link::SyndicateUkLotto);
        QTest::newRow("More info") << "lblMoreInfo" << int(Link::SyndicateUkLotto);
        QTest::newRow("publisher") << "Label2" << int(Link::Publisher);
    }
    void spaceOpensAFocusedLinkEnterDoesNot() {
        QFETCH(QString, link);
        QFETCH(int, target);
        testing::UrlCatcher catcher;
        // This value is taken at construction, so the promotion line shows message 1 and its link.
        QueueMessage(random_, 1);
        auto window = Open({"uklotto"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* label = window->findChild<QWidget*>(link);
        // The loop tabs until the link has the focus, with at most ten presses in case the order
        // changes.
        for (int i = 0; i < 10 && !label->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(label->hasFocus());
        QueueMessage(random_, 1); // the message that Enter's draw shows
        // Return is left to the default button. It draws uklotto but opens no page.
        QTest::keyClick(label, Qt::Key_Return);
        QVERIFY(catcher.urls.isEmpty());
        QVERIFY(!NeverDrawn(*gLotto("uklotto")));
        // Only Space opens the focused link, and it opens exactly one page.
        QTest::keyClick(label, Qt::Key_Space);
        QCOMPARE(catcher.urls,
                 QList<QUrl>{QUrl(ToQString(LinkAddress(static_cast<Link>(target))))});
    }

    void f10EntersTheMenuBar() {
        auto window = Open({"uklotto"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F10);
        // The menu opens through the event loop, so this polls until a pop-up is active. The first
        // menu, File, must be the one that opens.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuFile"));
        QApplication::activePopupWidget()->close();
    }

    // ---- Numbers as text ----

    // Main numbers in the order shown, the extra balls after a "+"; repeats and 0 as drawn.
    void ctrlCCopiesTheNumbers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("main"); // the seven slots the draw fills
        QTest::addColumn<QList<int>>("extra");
        QTest::addColumn<QString>("copied");
        // The click takes all seven main values and both extra values, whatever the game shows.
        // For euromillions, the first five main values sorted give 1 17 21 25 31 and the extras
        // sorted give 7 8. For thunderball only the first extra, 6, shows. Play4 keeps its order
        // and repeats.
        QTest::newRow("5+2") << "euromillions" << QList<int>{31, 1, 25, 17, 21, 44, 50}
                             << QList<int>{8, 7} << "Europe: EuroMillions: 1 17 21 25 31 + 7 8";
        QTest::newRow("5+1") << "thunderball" << QList<int>{30, 2, 19, 11, 5, 33, 34}
                             << QList<int>{6, 1} << "UK: Thunderball: 2 5 11 19 30 + 6";
        QTest::newRow("7+0") << "dailyplay" << QList<int>{27, 3, 14, 9, 1, 22, 8} << QList<int>{}
                             << "UK: Daily Play: 1 3 8 9 14 22 27";
        QTest::newRow("Play4") << "play4" << QList<int>{0, 7, 0, 3, 9, 9, 9} << QList<int>{}
                               << "USA: Florida Play4: 0 7 0 3";
    }
    void ctrlCCopiesTheNumbers() {
        QFETCH(QString, key);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, extra);
        QFETCH(QString, copied);
        auto window = Open({key});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto game = gLotto(key.toStdString());
        for (const int number : main) {
            QueueNumber(random_, game->MainLower(), game->MainUpper(), number);
        }
        for (const int number : extra) {
            QueueNumber(random_, game->ExtraLower(), game->ExtraUpper(), number);
        }
        QTest::mouseClick(Panel(*window, *game), Qt::LeftButton);
        // The queue being empty proves the click drew exactly the values queued, no fewer and no
        // more.
        QVERIFY(random_.queued.empty());
        // Clearing first means old clipboard text cannot pass as the copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // One line a shown game, top to bottom; a panel without numbers gives none, and
    // before the first draw nothing is copied.
    void ctrlCCopiesTheShownPanelsInTheirOrder() {
        auto window = Open({"dailyplay", "play4", "thunderball"});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QGuiApplication::clipboard()->setText(QStringLiteral("left alone"));
        // Before any draw, Ctrl+C must leave the clipboard's text alone.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left alone"));

        // Only thunderball and play4 are drawn. Daily Play, though shown, has no numbers and gives
        // no line. Play4, played second, stands above thunderball.
        QTest::mouseClick(Panel(*window, *gLotto("thunderball")), Qt::LeftButton);
        QTest::mouseClick(Panel(*window, *gLotto("play4")), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("USA: Florida Play4: ")));
        QVERIFY(lines[1].startsWith(QStringLiteral("UK: Thunderball: ")));
        // The text after the second ": " loses its "+ ". For example, "UK: Thunderball: 2 5 11 19
        // 30 + 6" becomes "2 5 11 19 30 6", which is then compared ball by ball with the draw.
        QCOMPARE(lines[1].section(QStringLiteral(": "), 2).remove(QStringLiteral("+ ")).split(' '),
                 DrawnNumbers(*gLotto("thunderball")));

        // Return draws all three played games, so every shown panel now gives a line, Daily Play's
        // first.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("UK: Daily Play: ")));
        QCOMPARE(lines[0].section(QStringLiteral(": "), 2).split(' '),
                 DrawnNumbers(*gLotto("dailyplay")));
    }

    void promotionLineIsPlacedByItsLength_data() {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("shown");
        // Each row pairs a message number with the top, in twips, that its length gives the line,
        // and with the text it shows.
        QTest::newRow("3") << 3 << 1862 << QString::fromUtf8("You could win £1,000 - for FREE...");
        QTest::newRow("21") << 21 << 749
                            << "Don't pick numbers based on an arithmetic sequence, such as 3, 6, "
                               "9, 12, or 01, 11, 21, 31, 41. People like number patterns - you "
                               "would be stunned at how many people pick this way every week...";
        QTest::newRow("27") << 27 << 1365
                            << "You can play the UK National Lotto & EuroMillions with massively "
                               "increased odds of winning - for FREE...";
    }
    void promotionLineIsPlacedByItsLength() {
        QFETCH(int, message);
        QFETCH(int, top);
        QFETCH(QString, shown);
        // At start-up, and again on a generate press with another message before it.
        for (const bool atStartUp : {true, false}) {
            // At start-up the row's message is queued for construction. Otherwise a different
            // message in 1..kPromoLast is queued first, the modulo wrapping the last message back
            // to 1.
            QueueMessage(random_, atStartUp ? message : (message % kPromoLast) + 1);
            auto window = Open({"uklotto"});
            if (!atStartUp) {
                // This value is taken by the generate click, which must bring the row's message in
                // place of the start-up one.
                QueueMessage(random_, message);
                window->findChild<QPushButton*>(QStringLiteral("cmdGenerate"))->click();
            }
            auto* promotion = window->findChild<QLabel*>(QStringLiteral("lblDYK"));
            QCOMPARE(window->PromoCurrent(), message);
            QCOMPARE(promotion->text(), shown);
            // Only the top depends on the message. Left 240, width 2175 and height 3660 twips stay
            // the same.
            QCOMPARE(TextBox(promotion), TwipsRect(240, top, 2175, 3660));
        }
    }

    void linksOpenTheirPages_data() {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("link");
        // Each row pairs a promotion message with the page that both the promotion line and More
        // info open.
        QTest::newRow("1") << 1 << int(Link::SyndicateUkLotto);
        QTest::newRow("4") << 4 << int(Link::PrizeAuction);
        QTest::newRow("10") << 10 << int(Link::SyndicateRewardsMovie);
        QTest::newRow("21") << 21 << int(Link::SyndicateGuestArea);
        QTest::newRow("27") << 27 << int(Link::Publisher);
    }
    void linksOpenTheirPages() {
        QFETCH(int, message);
        QFETCH(int, link);
        testing::UrlCatcher catcher;
        // This value is taken at construction, so the promotion line shows the row's message.
        QueueMessage(random_, message);
        auto window = Open({"uklotto"});
        window->show();
        const QUrl expected(ToQString(LinkAddress(static_cast<Link>(link))));

        // Only a left click opens a page.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("lblDYK")), Qt::RightButton);
        // The right click opened nothing, so every page caught below comes from a left click.
        QCOMPARE(catcher.urls.size(), 0);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("lblDYK")), Qt::LeftButton);
        // More info opens the same page as the current promotion. The publisher's line always
        // opens the publisher.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("lblMoreInfo")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Label2")), Qt::LeftButton);
        QCOMPARE(catcher.urls,
                 (QList<QUrl>{expected, expected, QUrl(ToQString(LinkAddress(Link::Publisher)))}));
    }

    void contentsOpensTheWelcomePage() {
        testing::UrlCatcher catcher;
        auto window = Open({"uklotto"});
        // The page is written into the program folder after the window opens, so it must be found
        // when the entry is triggered.
        QFile page(QString::fromStdString((folder_->Path() / "welcome.html").string()));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        page.close();
        window->findChild<QAction*>(QStringLiteral("mnuContents"))->trigger();
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls.front().isLocalFile());
        // Canonical paths are compared, so two spellings of the same file still match.
        QCOMPARE(QFileInfo(catcher.urls.front().toLocalFile()).canonicalFilePath(),
                 QFileInfo(page).canonicalFilePath());
    }

    void exitEndsTheProgramWithoutSaving() {
        auto window = Open({"uklotto", "powerball"});
        const QByteArray before = folder_->ReadSettings();
        window->show();
        // A zero-delay single shot runs only once exec below has started its event loop, so Exit
        // acts on a running program.
        QTimer::singleShot(0, window.get(), [&] {
            window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        });
        QTimer guard;
        guard.setSingleShot(true);
        // If Exit fails to end the loop, the guard ends it after ten seconds with 99, which fails
        // the compare instead of hanging.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        // The settings file must be byte for byte as it was before the window showed.
        QCOMPARE(folder_->ReadSettings(), before);
    }

    void closingTheMainWindowEndsTheProgram() {
        folder_->WriteSettings(SettingsPlaying({"uklotto"}));
        // A raw pointer watched by QPointer is used because closing is expected to delete the
        // window, which would leave a std::unique_ptr deleting it twice.
        QPointer<frmNumbrio> window = new frmNumbrio();
        window->show();
        // The lambda captures the QPointer by reference and closes the window once exec's loop
        // runs.
        QTimer::singleShot(0, window.data(), [&] { window->close(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        // The pointer turns null once the window has been deleted, which may happen on a later
        // pass of the event loop.
        QTRY_VERIFY(window.isNull());
        // Top-level widgets may remain, but none of them may still be visible.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](const QWidget* widget) { return widget->isVisible(); }));
    }
};

// This creates the application object and runs each private slot in turn, with init before and
// cleanup after every one.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
