/*
 * Tests the About window: its fixed texts, size and pictures, what a screen reader is told, the
 * keys that close it or open the publisher's address, and its System Info button. init() gives
 * each test a fresh temporary program folder, and cleanup() drops it. The System Info tests hand
 * the window a folder list and a FakeStarter through UseSystemInfoServices, so the search and
 * start are observed without running anything. MessageBoxCatcher polls every 5 ms to record and
 * dismiss the message shown when no monitor can be started. The last test keeps the real PATH
 * search and starter, and waits for the started script to leave its mark.
 */
#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/common/SystemMonitor.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/app/StartUp.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <map>
#include <utility>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// Notes what it is asked to start instead of starting it.
struct FakeStarter {
    // When false, each start reports failure after the program has been recorded.
    bool succeed = true;
    QStringList started;
    // The returned lambda captures this, so the FakeStarter must outlive the window that uses it.
    // Every requested program is recorded, even when succeed is false.
    ProgramStarter Starter() {
        return [this](const QString& program) {
            started << program;
            return succeed;
        };
    }
};

// A program file in folder, executable or not.
QString PutProgram(const TemporaryFolder& folder, const char* name, bool executable = true) {
    const QString path = QString::fromStdString((folder / name).string());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    // When really run, the script writes a file named after itself plus .ran.
    // aMonitorOnThePathReallyStarts waits for that file as proof that it ran.
    file.write("#!/bin/sh\necho started > \"$0.ran\"\n");
    file.close();
    // Without ExeOwner the file exists but may not be run. The row "one that may not be run"
    // expects such a file to be treated like no monitor: nothing is started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                    (executable ? QFile::ExeOwner : QFile::Permissions()));
    return path;
}

// A one-element search list. Joining two lists with + gives the folder order the window searches.
QStringList FolderList(const TemporaryFolder& folder) {
    return {QString::fromStdString(folder.Path().string())};
}

// Watches for a message box, notes what it says and whether it belongs to its
// owner's window, and presses its OK button.
class MessageBoxCatcher : public QObject {
public:
    explicit MessageBoxCatcher(const QWidget& owner) : owner_(owner) {
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(5);
    }
    int seen = 0;
    QString title;
    QString text;
    int buttons = 0;
    bool okHasIcon = false;
    QString frame; // what BelongsTo found wrong

private:
    // noMonitorShowsTheMessage checks seen straight after the click, with no wait. So the box must
    // be found and dismissed inside the event loop its opening runs. A box still visible at the
    // next tick would be counted again, so seen == 1 means it closed at the first click.
    void Look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                ++seen;
                title = box->windowTitle();
                text = box->text();
                buttons = box->buttons().size();
                // Runs before OK is pressed, while the box is still on screen, because BelongsTo
                // waits for the window to be exposed and checks its transient parent.
                frame = BelongsTo(*box, owner_);
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    okHasIcon = !ok->icon().isNull();
                    ok->click();
                }
            }
        }
    }
    // Held by reference. Each test declares the catcher after its window, so the catcher is
    // destroyed first and never outlives the window.
    const QWidget& owner_;
    QTimer timer_;
};

// A desktop theme that puts a picture on every standard dialog button, as some do.
class ButtonsWithIcons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only this hint changes; every other answer comes from the base style.
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The exact text expected in the message when no monitor can be started.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    // The window reads no settings; a folder of its own keeps any stray file out of the tree.
    std::unique_ptr<TemporaryProgramFolder> folder_;

    // A real click runs the button's handler. That handler may open a modal box and block until
    // the catcher dismisses it.
    static void ClickSystemInfo(frmAbout& window) {
        QTest::mouseClick(Control<QPushButton>(window, "cmdSysInfo"), Qt::LeftButton);
    }

private slots:
    // As the program starts: its identity and icon before any window.
    void initTestCase() { SetUpApplication(); }
    // init and cleanup run around each data row as well, so every row gets a fresh folder.
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    void showsNameVersionCommentsAndPublisher() {
        frmAbout window;
        QCOMPARE(window.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(window.windowTitle(), QStringLiteral("About Lottery Numbrio"));
        QCOMPARE(window.size(), QSize(389, 328));
        QVERIFY(window.isModal());
        QCOMPARE(Control<QLabel>(window, "lblVersion")->text(),
                 QStringLiteral(NUMBRIO_TEST_VERSION_TEXT));
        QCOMPARE(Control<QGroupBox>(window, "fraComments")->title(), QStringLiteral("Information"));
        const auto* comments = Control<QPlainTextEdit>(window, "txtComments");
        QVERIFY(comments->isReadOnly());
        QVERIFY(comments->toPlainText().startsWith(
            "This program can be used as a tool to generate random numbers for their respective "
            "lotteries. No claim is made"));
        QVERIFY(comments->toPlainText().contains(
            "with the function of the program as a random number generator. "));
        QCOMPARE(Control<QLabel>(window, "Label1")->text(), QStringLiteral("Brought to you by -"));
        const auto* company = Control<QLabel>(window, "lblCompany");
        QCOMPARE(company->text(), ToQString(kPublisherDisplayAddress));
        QCOMPARE(company->toolTip(), QStringLiteral("Internet connection required..."));
        QCOMPARE(company->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(Control<QPushButton>(window, "cmdOK")->text(), QStringLiteral("OK"));
        QVERIFY(Control<QPushButton>(window, "cmdOK")->isDefault());
        QCOMPARE(Control<QPushButton>(window, "cmdSysInfo")->text(),
                 QStringLiteral("&System Info..."));
        QVERIFY(!Control<QLabel>(window, "picIcon")->pixmap().isNull());
    }

    // "Brought to you by -" leads to the address: a screen reader says them together
    // at the link, not the sentence alone as the window opens.
    void theSentenceNamesTheAddress() {
        frmAbout window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sentence must be absent from what is read as the window opens, and present as the
        // one Label relation of lblCompany.
        QVERIFY(!ReadWithWindow(window).contains(QStringLiteral("Brought to you by -")));
        const auto labels =
            QAccessible::queryAccessibleInterface(Control<QLabel>(window, "lblCompany"))
                ->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name),
                 QStringLiteral("Brought to you by -"));
    }

    // A screen reader says the comments as written: the line at the caret is the whole
    // paragraph, not the first of the lines it wraps into, and the caret it follows is
    // the box's own.
    void theCommentsAreReadAParagraphAtATime() {
        frmAbout window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* comments = Control<QPlainTextEdit>(window, "txtComments");
        const QString written = comments->toPlainText();
        QTextCursor last(comments->document());
        last.movePosition(QTextCursor::End);
        // Comparing the caret rectangles at the start and the end proves the text wraps. Without
        // wrapping, the LineBoundary checks below would pass trivially.
        QVERIFY(comments->cursorRect(last).top() >
                comments->cursorRect(QTextCursor(comments->document())).top()); // it wraps
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(comments);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Comments"));
        QVERIFY(reader->state().readOnly && reader->state().multiLine);
        QAccessibleTextInterface* text = reader->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), int(written.size()));
        // At the first, middle and last character, each query must return the whole text spanning
        // 0 to its length. So a line is the paragraph, not one wrapped screen line.
        for (const int offset : {0, int(written.size()) / 2, int(written.size()) - 1}) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), written);
            QCOMPARE(std::pair(start, end), std::pair(0, int(written.size())));
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::SentenceBoundary, &start, &end),
                 QStringLiteral("This program can be used as a tool to generate random numbers "
                                "for their respective lotteries. "));
        // Setting the caret through the accessible interface must move the box's own text cursor.
        text->setCursorPosition(12);
        QCOMPARE(comments->textCursor().position(), 12);
        QCOMPARE(text->cursorPosition(), 12);
        // Selects from offset 5 up to 12, which is seven characters, hence mid(5, 7).
        text->setSelection(0, 5, 12);
        QCOMPARE(comments->textCursor().selectedText(), written.mid(5, 7));
        QCOMPARE(text->selectionCount(), 1);
        // characterRect is in screen coordinates, so it is compared with the viewport mapped to
        // global coordinates.
        QVERIFY(text->characterRect(0).intersects(
            QRect(comments->viewport()->mapToGlobal(QPoint(0, 0)), comments->viewport()->size())));
    }

    // Every opening shows the same pictures: they are painted and rendered once.
    void picturesAreMadeOnce() {
        // Each call builds and destroys a window. Equal cacheKeys from two windows show both use
        // the same pixmap data.
        auto pictures = [] {
            frmAbout window;
            return std::pair(Control<QLabel>(window, "picIcon")->pixmap().cacheKey(),
                             Control<QLabel>(window, "Picture1")->pixmap().cacheKey());
        };
        const auto first = pictures();
        QCOMPARE(pictures(), first);
    }

    void okEnterAndEscClose_data() {
        QTest::addColumn<int>("key");
        // 0 means a mouse click on OK. The other rows hold a key code sent to the focused widget.
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void okEnterAndEscClose() {
        QFETCH(int, key);
        frmAbout window;
        window.show();
        if (key == 0) {
            QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        } else {
            // Keys go where the focus is, as a user's keys do.
            QVERIFY(window.focusWidget() != nullptr);
            QTest::keyClick(window.focusWidget(), Qt::Key(key));
        }
        // Checked straight after the click or key, with no wait.
        QVERIFY(!window.isVisible());
    }

    // A focused address answers Space, Enter and keypad Enter itself: none of them
    // reaches OK, which would close the window.
    void theAddressAnswersItsKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Keypad Enter arrives as Key_Enter with KeypadModifier, unlike the main Return key, so
        // both are tried.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void theAddressAnswersItsKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        UrlCatcher catcher;
        frmAbout window;
        window.show();
        auto* address = Control<QLabel>(window, "lblCompany");
        address->setFocus(Qt::TabFocusReason);
        QTest::keyClick(address, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly the publisher's address must be caught. The window staying visible shows the key
        // did not also reach the default OK button.
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(ToQString(LinkAddress(Link::Publisher)))});
        QVERIFY(window.isVisible());
    }

    // The most preferred monitor installed is started, in the first folder that has it.
    void theFirstMonitorFoundIsStartedWithoutAMessage() {
        TemporaryFolder first;
        TemporaryFolder second;
        // first holds only gnome-system-monitor, and second holds both programs. The test expects
        // hardinfo from second to be started, so preference among monitors outranks folder order.
        PutProgram(first, "gnome-system-monitor");
        const QString preferred = PutProgram(second, "hardinfo");
        PutProgram(second, "gnome-system-monitor");
        FakeStarter starter;
        frmAbout window;
        window.UseSystemInfoServices(FolderList(first) + FolderList(second), starter.Starter());
        window.show();
        MessageBoxCatcher catcher(window);
        ClickSystemInfo(window);
        // Gives the catcher's timer time to run; without event processing it would never look for
        // a box.
        QTest::qWait(50);
        QCOMPARE(starter.started, QStringList{preferred});
        QCOMPARE(catcher.seen, 0);
        QVERIFY(window.isVisible());
    }

    void noMonitorShowsTheMessage_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("startFails");
        // Only the "start fails" row reaches the starter, hence started.size() is 1 only when
        // startFails.
        QTest::newRow("none installed") << false << false << false;
        QTest::newRow("one that may not be run") << true << false << false;
        QTest::newRow("start fails") << true << true << true;
    }
    void noMonitorShowsTheMessage() {
        QFETCH(bool, fileThere);
        QFETCH(bool, executable);
        QFETCH(bool, startFails);
        TemporaryFolder tools;
        if (fileThere) {
            PutProgram(tools, "kinfocenter", executable);
        }
        FakeStarter starter;
        starter.succeed = !startFails;
        frmAbout window;
        window.UseSystemInfoServices(FolderList(tools), starter.Starter());
        window.show();
        MessageBoxCatcher catcher(window);
        ClickSystemInfo(window);
        QCOMPARE(catcher.seen, 1);
        QCOMPARE(catcher.title, QStringLiteral("Numbrio"));
        QCOMPARE(catcher.text, kUnavailable);
        QCOMPARE(catcher.buttons, 1);
        QVERIFY2(catcher.frame.isEmpty(), qPrintable(catcher.frame));
        QCOMPARE(starter.started.size(), startFails ? 1 : 0);
        QVERIFY(window.isVisible());
    }

    // The message's OK is a plain button, even where the desktop's theme would put a
    // picture on it.
    void theMessagesOkCarriesNoIcon() {
        const QString before = QApplication::style()->name();
        // The application takes ownership of the new style. The old style is restored by name
        // right after the click, before any check that could end the test early.
        QApplication::setStyle(new ButtonsWithIcons);
        // Confirms the fake theme really offers a picture for OK, so the later check that OK has
        // none means something.
        QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
        TemporaryFolder tools;
        FakeStarter starter;
        frmAbout window;
        window.UseSystemInfoServices(FolderList(tools), starter.Starter());
        window.show();
        MessageBoxCatcher catcher(window);
        ClickSystemInfo(window);
        QApplication::setStyle(before);
        QCOMPARE(catcher.seen, 1);
        QVERIFY(!catcher.okHasIcon);
    }

    // Without a list of folders the PATH is searched, and the program really starts.
    void aMonitorOnThePathReallyStarts() {
        TemporaryFolder tools;
        const QString tool = PutProgram(tools, "gnome-system-monitor");
        const QByteArray path = qgetenv("PATH");
        // PATH holds only the temporary folder, so nothing else can be found. It is restored right
        // after the click.
        qputenv("PATH", QByteArray(tools.Path().c_str()));
        frmAbout window;
        window.show();
        MessageBoxCatcher catcher(window);
        ClickSystemInfo(window);
        qputenv("PATH", path);
        // The script runs as a separate process, so its .ran file may appear later; up to 10 s is
        // allowed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tool + ".ran"), 10000);
        // No message shows that the window treated the real start as a success.
        QCOMPARE(catcher.seen, 0);
    }
};

// QTEST_MAIN creates the QApplication the windows need and runs each private slot as a test. The
// moc include that follows supplies the meta-object code for the Q_OBJECT class defined in this
// .cpp.
QTEST_MAIN(AboutWindowTest)
#include "tst_about.moc"
