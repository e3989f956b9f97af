// The main window's menu entries that open the other windows, from the menu bar
// and from a panel's pop-up menu.

#include "DialogTestSupport.h"
#include "HoldingProcess.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "settings/modCommon_INI.h"
#include "ui/common/Announcer.h"
#include "settings/SettingsLocation.h"
#include "ui/app/SaveFailure.h"
#include "ui/app/StartUp.h"
#include "ui/main/frmNumbrio.h"

#include <fcntl.h>
#include <sys/file.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// Counts the times the window is activated while it lives.
class ActivationCounter : public QObject {
public:
    explicit ActivationCounter(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~ActivationCounter() override { window_.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowActivate ? 1 : 0;
        return false;
    }

private:
    QWidget& window_;
};

// In the Options window: the game's row in Not Played clicked, then the Add arrow.
void AddToPlayed(QDialog& options, const char* title) {
    auto* notPlayed = options.findChild<QListWidget*>("lstNotPlayed");
    ClickRow(notPlayed,
             notPlayed->row(notPlayed->findItems(QLatin1String(title), Qt::MatchExactly)[0]));
    Press(options, "cmdAdd");
}

// Counts what is painted in a window (not in the windows that open over it) and how
// often one widget appears.
class EventCounter : public QObject {
public:
    EventCounter(QWidget& window, QWidget* watched) : window_(window), watched_(watched) {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    void Reset() {
        paintedInMain = 0;
        shown = 0;
    }
    int paintedInMain = 0;
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && event->type() == QEvent::Paint && widget->window() == &window_) {
            ++paintedInMain;
        }
        if (object == watched_ && event->type() == QEvent::Show) {
            ++shown;
        }
        return false;
    }

private:
    QWidget& window_;
    QWidget* watched_;
};

} // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;

    // A settings file no save can replace; returns what it holds.
    QByteArray WriteReadOnlySettings(const QByteArray& text) {
        folder_->WriteSettings(text);
        QFile::setPermissions(folder_->SettingsFile(), QFile::ReadOwner | QFile::ReadGroup);
        return text;
    }
    static QAction* Entry(QWidget& window, const char* name) {
        return window.findChild<QAction*>(QLatin1String(name));
    }
    static QLabel* PanelOf(QWidget& window, std::string_view key) {
        return window.findChild<QLabel*>(QString::fromStdString(gLotto(key)->Picture()));
    }

private slots:
    // As the program starts: its identity and icon before any window.
    void initTestCase() { SetUpApplication(); }
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    void eachEntryOpensItsWindowModally_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("odds") << "mnuOdds"
                              << "frmOdds";
        QTest::newRow("league") << "mnuLeagueTable"
                                << "frmLeagueTable";
        QTest::newRow("lines") << "mnuLines"
                               << "frmLines";
        QTest::newRow("numbers") << "mnuNumbers"
                                 << "frmNumbers";
        QTest::newRow("options") << "mnuOptions"
                                 << "frmOptions";
        QTest::newRow("about") << "mnuAbout"
                               << "frmAbout";
    }
    void eachEntryOpensItsWindowModally() {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QString failure = QStringLiteral("no window opened");
        ModalWatcher watcher([&](QDialog& dialog) {
            failure = BelongsTo(dialog, main);
            // Closed from its title bar where the program draws it.
            if (auto* close = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdTitleClose"))) {
                QTest::mouseClick(close, Qt::LeftButton);
            } else {
                dialog.close();
            }
        });
        Entry(main, entry.toLatin1().constData())->trigger();
        // The command returns only when its window has closed, and a second opening
        // gets a window of its own.
        QCOMPARE(watcher.opened, QStringList{window});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(VisibleWindows(), QStringList{"frmNumbrio"});
        Entry(main, entry.toLatin1().constData())->trigger();
        QCOMPARE(watcher.opened, QStringList({window, window}));
        QCOMPARE(VisibleWindows(), QStringList{"frmNumbrio"});
    }

    // Where Qt would draw the title bar, the main window's own offers minimise and
    // close; it can never be maximised (its size is fixed).
    void theMainWindowsTitleBar() {
        if (!ProgramDrawsTitleBars()) {
            QSKIP("a window manager draws the title bar here");
        }
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString fault = TitleBarFault(main, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void optionsCancelledStillRearrangesFromTheFile() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        QVERIFY(PanelOf(main, "uklotto")->isVisible());
        // The file changes while the panels still show the old choice.
        folder_->WriteSettings(SettingsText({"powerball"}));
        const QByteArray before = folder_->ReadSettings();
        ModalWatcher watcher([](QDialog& dialog) { Press(dialog, "cmdCancel"); });
        Entry(main, "mnuOptions")->trigger();
        QCOMPARE(watcher.opened, QStringList{"frmOptions"});
        QCOMPARE(folder_->ReadSettings(), before);
        QVERIFY(PanelOf(main, "powerball")->isVisible());
        QVERIFY(!PanelOf(main, "uklotto")->isVisible());
    }

    void optionsOkShowsTheChosenGamesInTheirOrder() {
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        ModalWatcher watcher([](QDialog& dialog) {
            auto* played = dialog.findChild<QListWidget*>("lstPlayed");
            AddToPlayed(dialog, "USA: Powerball");
            ClickRow(played, 1);
            Press(dialog, "cmdUp");
            Press(dialog, "cmdOK");
        });
        Entry(main, "mnuOptions")->trigger();
        QCOMPARE(watcher.opened, QStringList{"frmOptions"});
        QLabel* powerball = PanelOf(main, "powerball");
        QLabel* uklotto = PanelOf(main, "uklotto");
        QVERIFY(powerball->isVisible());
        QVERIFY(uklotto->isVisible());
        QVERIFY(powerball->y() < uklotto->y());
        QVERIFY(!main.findChild<QLabel*>("lblSelect")->isVisible());
    }

    // A choice the file cannot take is told once the Options window has closed,
    // and the panels show what the file holds.
    void optionsOkThatCannotBeStoredIsTold() {
        const QByteArray before = WriteReadOnlySettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        QString message;
        QString boxFrame = QStringLiteral("no message box");
        bool optionsClosed = false;
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                message = box->text();
                boxFrame = BelongsTo(*box, main);
                const QWidgetList windows = QApplication::topLevelWidgets();
                optionsClosed = std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
                    return w->objectName() == QStringLiteral("frmOptions");
                });
                box->button(QMessageBox::Ok)->click();
                return;
            }
            AddToPlayed(dialog, "USA: Powerball");
            Press(dialog, "cmdOK");
        });
        Entry(main, "mnuOptions")->trigger();
        QCOMPARE(watcher.opened, QStringList({"frmOptions", "msgSaveFailed"}));
        QVERIFY(optionsClosed);
        QVERIFY2(boxFrame.isEmpty(), qPrintable(boxFrame));
        QVERIFY2(message.contains("could not be saved") && message.contains("is read-only"),
                 qPrintable(message));
        QCOMPARE(folder_->ReadSettings(), before);
        QVERIFY(PanelOf(main, "uklotto")->isVisible());
        QVERIFY(!PanelOf(main, "powerball")->isVisible());
    }

    // Each reason for a failed save has words of its own; a success has none. The
    // folder that could not be used is named, and the system's reason given.
    void eachSaveFailureIsWordedApart() {
        QCOMPARE(SaveFailureText({}), QString());
        QSet<QString> messages;
        for (const WriteFailure failure :
             {WriteFailure::FolderNotWritable, WriteFailure::FolderMissing, WriteFailure::DiskFull,
              WriteFailure::FileTooLarge, WriteFailure::FileReadOnly, WriteFailure::NotAFile,
              WriteFailure::FileUnreadable, WriteFailure::Busy, WriteFailure::BusyOwnWriter,
              WriteFailure::OutOfMemory, WriteFailure::NoUserFolder, WriteFailure::Other}) {
            const QString message = SaveFailureText({failure, 0});
            QVERIFY2(message.startsWith("Your choice of lotteries could not be saved.\n\n") &&
                         message.endsWith("\nThe main window shows the lotteries saved before."),
                     qPrintable(message));
            messages.insert(message);
        }
        QCOMPARE(messages.size(), 12);
        const QString folder = folder_->SettingsFile().section(u'/', 0, -2);
        for (const WriteFailure failure : {WriteFailure::FolderNotWritable, WriteFailure::FolderMissing}) {
            QVERIFY(SaveFailureText({failure, 0}).contains("\"" + folder + "\""));
        }
        QVERIFY(SaveFailureText({WriteFailure::Other, EIO}).contains(
            QStringLiteral("(%1).").arg(QString::fromLocal8Bit(std::strerror(EIO)))));
        settings::UseSettingsLocation({folder_->SettingsFile().toStdString(), settings::SettingsMode::Installed,
                                       {{"/nowhere/numbrio", EACCES}}});
        QVERIFY(SaveFailureText({WriteFailure::NoUserFolder, 0})
                    .contains(QStringLiteral("; \"/nowhere/numbrio\": %1.")
                                  .arg(QString::fromLocal8Bit(std::strerror(EACCES)))));
        settings::ForgetSettingsLocation();
    }

    // Another program holds the file: the save waits, gives up, says who is known
    // to hold it, and the pointer is back to normal for the message.
    void optionsOkUnderAnotherProgramsLockSaysSo() {
        const QByteArray before = SettingsText({"uklotto"});
        folder_->WriteSettings(before);
        HoldingProcess holder([&](const auto& holding) {
            const int fd = ::open(folder_->SettingsFile().toLocal8Bit().constData(), O_RDONLY);
            holding(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        });
        QVERIFY(holder.Holding());
        frmNumbrio main;
        main.show();
        QString message;
        bool pointerBack = false;
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                message = box->text();
                pointerBack = QGuiApplication::overrideCursor() == nullptr;
                box->button(QMessageBox::Ok)->click();
                return;
            }
            AddToPlayed(dialog, "USA: Powerball");
            Press(dialog, "cmdOK");
        });
        Entry(main, "mnuOptions")->trigger();
        holder.Release();
        QCOMPARE(watcher.opened, QStringList({"frmOptions", "msgSaveFailed"}));
        QVERIFY2(message.contains("Another program is using the settings file."),
                 qPrintable(message));
        QVERIFY(pointerBack);
        QCOMPARE(folder_->ReadSettings(), before);
    }

    // A large file whose times say nothing (an hour ahead of the clock): starting
    // and opening every window reads and parses it at most once each.
    void theFileIsParsedOncePerOperationWhateverItsTimes() {
        QByteArray text = SettingsText({"uklotto", "powerball"});
        text += "\n[filler]\n";
        for (int i = 0; text.size() < 2'000'000; ++i) {
            text += "key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\n";
        }
        folder_->WriteSettings(text);
        const auto aheadOfTheClock = [&] {
            const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
            QFile file(folder_->SettingsFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(later, QFileDevice::FileModificationTime));
        };
        aheadOfTheClock();
        const IniCache::Counts start = ProgramIniCache().GetCounts();
        frmNumbrio main;
        main.show();
        int operations = 1;
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = dialog.findChild<QCheckBox*>("chkViewAll")) {
                // Listing all and back: two more looks at the file.
                box->click();
                box->click();
                operations += 2;
            }
            Press(dialog, "cmdCancel");
        });
        for (const char* entry : {"mnuOptions", "mnuOdds", "mnuLeagueTable"}) {
            aheadOfTheClock();
            Entry(main, entry)->trigger();
            ++operations;
        }
        ++operations; // the arrangement after Options
        const IniCache::Counts end = ProgramIniCache().GetCounts();
        QCOMPARE(watcher.opened, QStringList({"frmOptions", "frmOdds", "frmLeagueTable"}));
        QVERIFY2(end.reads - start.reads <= std::uint64_t(operations),
                 qPrintable(QString::number(end.reads - start.reads)));
        QVERIFY2(end.parses - start.parses <= std::uint64_t(operations),
                 qPrintable(QString::number(end.parses - start.parses)));
        QVERIFY(PanelOf(main, "powerball")->isVisible());
    }

    void aPanelsPopUpOpensTheOddsOfItsGame() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto"}));
        frmNumbrio main;
        main.show();
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                chooser.stop();
                QAction* odds = Entry(*menu, "mnuOdds");
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(odds).center());
            }
        });
        chooser.start(10);
        QString preselected;
        ModalWatcher watcher([&](QDialog& dialog) {
            preselected = dialog.findChild<QComboBox*>("cboSelect")->currentText();
            Press(dialog, "cmdCancel");
        });
        QTest::mouseClick(PanelOf(main, "powerball"), Qt::RightButton);
        QCOMPARE(watcher.opened, QStringList{"frmOdds"});
        QCOMPARE(preselected, QStringLiteral("USA: Powerball"));
        QCOMPARE(gSelectedLottery, std::string("Syndira"));
    }

    // My Numbers from a panel's pop-up opens on that panel's game; what its OK stores,
    // the draws follow at once and the panel's mark tells.
    void aPanelsPopUpOpensMyNumbersOnItsGameAndTheDrawsFollowWhatItStores() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto"}));
        frmNumbrio main;
        main.show();
        QVERIFY(main.findChild<QLabel*>("lblMyNumbers") == nullptr);
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                chooser.stop();
                QAction* numbers = Entry(*menu, "mnuNumbers");
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(numbers).center());
            }
        });
        chooser.start(10);
        QString shown;
        ModalWatcher watcher([&](QDialog& dialog) {
            shown = dialog.findChild<QComboBox*>("cboGame")->currentText();
            // 42 of 49 excluded, and the lowest left a favourite.
            for (int number = 1; number <= 42; ++number) {
                auto* cell = dialog.findChild<QPushButton*>(QStringLiteral("cmdMain_%1").arg(number));
                QTest::mouseClick(cell, Qt::LeftButton);
                QTest::mouseClick(cell, Qt::LeftButton);
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdMain_43"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(PanelOf(main, "uklotto"), Qt::RightButton);
        QCOMPARE(watcher.opened, QStringList{"frmNumbers"});
        QCOMPARE(shown, QStringLiteral("UK: National Lotto"));
        QCOMPARE(gSelectedLottery, std::string("Syndira"));
        QLabel* mark = PanelOf(main, "uklotto")->findChild<QLabel*>("lblMyNumbers");
        QVERIFY(mark != nullptr && mark->isVisible());
        QCOMPARE(mark->toolTip(), QStringLiteral("your numbers apply: 1 favourite, 42 excluded"));
        QCOMPARE(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Description), mark->toolTip());
        QVERIFY(PanelOf(main, "powerball")->findChild<QLabel*>("lblMyNumbers") == nullptr);
        QTest::mouseClick(PanelOf(main, "uklotto"), Qt::LeftButton);
        QCOMPARE(gLotto("uklotto")->MainBall(1), std::int16_t{43});
        QVERIFY(gLotto("uklotto")->MainBall(2) > 43);
    }

    // My Numbers' OK that the file cannot take is told likewise, and the panels keep
    // drawing as the file says.
    void myNumbersOkThatCannotBeStoredIsTold() {
        const QByteArray before = WriteReadOnlySettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        QString message;
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                message = box->text();
                box->button(QMessageBox::Ok)->click();
                return;
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdMain_7"), Qt::LeftButton);
            Press(dialog, "cmdOK");
        });
        Entry(main, "mnuNumbers")->trigger();
        QCOMPARE(watcher.opened, QStringList({"frmNumbers", "msgSaveFailed"}));
        QVERIFY2(message.contains("could not be saved") && message.contains("is read-only"), qPrintable(message));
        QCOMPARE(folder_->ReadSettings(), before);
        QVERIFY(PanelOf(main, "uklotto")->findChild<QLabel*>("lblMyNumbers") == nullptr);
    }

    // From the menu bar, with the syndicate selected, My Numbers opens on the top panel's game.
    void theMenuBarOpensMyNumbersOnTheTopPanelsGame() {
        folder_->WriteSettings(SettingsText({"powerball", "uklotto"}));
        frmNumbrio main;
        main.show();
        QString shown;
        ModalWatcher watcher([&](QDialog& dialog) {
            shown = dialog.findChild<QComboBox*>("cboGame")->currentText();
            dialog.reject();
        });
        QCOMPARE(gSelectedLottery, std::string("Syndira"));
        Entry(main, "mnuNumbers")->trigger();
        QCOMPARE(watcher.opened, QStringList{"frmNumbers"});
        QCOMPARE(shown, QStringLiteral("USA: Powerball"));
    }

    // Menus, draws and copies are told to a screen reader by the status line's message
    // appearing, which paints nothing: the main window is not painted again for it.
    void theStatusLineSpeaksWithoutRepaintingTheMainWindow() {
        folder_->WriteSettings(SettingsText({"uklotto", "powerball"}));
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* announcer = Control<Announcer>(main, "announcer");
        auto* message = Control<QWidget>(main, "announcement");
        EventCounter counter(main, message);
        for (const QString& said : {QStringLiteral("Lottery menu"), QStringLiteral("Tools menu")}) {
            // Drawing settled first.
            QTest::qWait(50);
            counter.Reset();
            announcer->Announce(said);
            QTRY_COMPARE(counter.shown, 1);
            QTest::qWait(50);
            QCOMPARE(counter.paintedInMain, 0);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(message);
            QCOMPARE(node->role(), QAccessible::Notification);
            QVERIFY(!node->state().invisible);
            QCOMPARE(node->text(QAccessible::Name), said);
        }
    }

    // However the desktop asks the main window to close while a dialog is open (the
    // compositor's close, a window manager's close message, Alt+F4), it stays, as its
    // own close button does; the dialog and what was typed into it stay too. Once
    // the dialog has closed, the same request ends the program.
    void closingTheMainWindowWaitsForTheDialog_data() {
        eachEntryOpensItsWindowModally_data();
    }
    void closingTheMainWindowWaitsForTheDialog() {
        QFETCH(QString, entry);
        folder_->WriteSettings(SettingsText({"uklotto"}));
        // Closing it deletes it, as in the program.
        QPointer<frmNumbrio> main = new frmNumbrio();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QString failure = QStringLiteral("no window opened");
        ModalWatcher watcher([&](QDialog& dialog) {
            failure.clear();
            const bool options = dialog.objectName() == QStringLiteral("frmOptions");
            if (options) {
                AddToPlayed(dialog, "USA: Powerball");
            }
            // The compositor's close reaches the window as a close of its native
            // window; the widget's own close is what every other path comes to.
            const bool nativeClosed = main->windowHandle()->close();
            const bool widgetClosed = main->close();
            if (nativeClosed || widgetClosed || !main->isVisible()) {
                failure = QStringLiteral("the main window closed under ") + dialog.objectName();
            } else if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog) {
                failure = dialog.objectName() + QStringLiteral(" did not stay open");
            } else if (options && Rows(dialog.findChild<QListWidget*>("lstPlayed")) !=
                                      QStringList({TitleOf("uklotto"), TitleOf("powerball")})) {
                failure = QStringLiteral("the choice in Options was lost");
            }
            if (options) {
                Press(dialog, "cmdOK");
            } else {
                dialog.reject();
            }
        });
        Entry(*main, entry.toLatin1().constData())->trigger();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!main.isNull());
        if (entry == QStringLiteral("mnuOptions")) {
            QVERIFY(PanelOf(*main, "powerball")->isVisible());
        }
        QVERIFY(main->windowHandle()->close());
        QTRY_VERIFY(main.isNull());
    }

    // Activated while a dialog is open (a click on it, the keyboard given to it), the
    // main window hands the activation straight back: the dialog comes forward with
    // the keyboard, un-minimised if it was minimised, so keys never go nowhere.
    void activatingTheMainWindowBringsTheDialogBack_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("odds") << "mnuOdds" << false;
        QTest::newRow("league") << "mnuLeagueTable" << false;
        QTest::newRow("lines") << "mnuLines" << false;
        QTest::newRow("numbers") << "mnuNumbers" << false;
        QTest::newRow("options") << "mnuOptions" << false;
        QTest::newRow("about") << "mnuAbout" << false;
        QTest::newRow("about minimised") << "mnuAbout" << true;
    }
    void activatingTheMainWindowBringsTheDialogBack() {
        // On a compositor the activation is the compositor's to grant; the compositor
        // tests drive it there.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            QSKIP("activation is driven by the compositor tests here");
        }
        QFETCH(QString, entry);
        QFETCH(bool, minimised);
        folder_->WriteSettings(SettingsText({"uklotto"}));
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QString failure = QStringLiteral("no window opened");
        ModalWatcher watcher([&](QDialog& dialog) {
            failure.clear();
            if (!QTest::qWaitForWindowActive(&dialog)) {
                failure = dialog.objectName() + QStringLiteral(" never became active");
            } else {
                if (minimised) {
                    dialog.showMinimized();
                }
                ActivationCounter activations(main);
                main.activateWindow();
                const bool back = QTest::qWaitFor([&] {
                    return activations.count > 0 && QApplication::activeWindow() == &dialog &&
                           !dialog.isMinimized() && dialog.isVisible();
                });
                if (!back) {
                    failure = QStringLiteral("%1 did not come back (%2 activations of the main "
                                             "window): the active window is %3")
                                  .arg(dialog.objectName(), QString::number(activations.count),
                                       QApplication::activeWindow()
                                           ? QApplication::activeWindow()->objectName()
                                           : QStringLiteral("none"));
                } else if (QApplication::focusWidget() == nullptr ||
                           QApplication::focusWidget()->window() != &dialog) {
                    failure = QStringLiteral("the keys do not go to ") + dialog.objectName();
                } else if (dialog.objectName() != QStringLiteral("frmOptions")) {
                    // Esc closes it again (Options keeps Esc from Cancel on purpose).
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    if (dialog.isVisible()) {
                        failure = QStringLiteral("Esc did not reach ") + dialog.objectName();
                    }
                }
            }
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        Entry(main, entry.toLatin1().constData())->trigger();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // With no dialog open the main window keeps an activation it is given.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QCOMPARE(QApplication::activeWindow(), &main);
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "tst_menus.moc"
