// Start-up: the splash with its version and busy pointer, then after two seconds
// the main window, loaded, with the splash gone and the pointer back.

#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/app/StartUp.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace numbrio;

namespace {

frmNumbrio* FindMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<frmNumbrio*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

class SplashTest : public QObject {
    Q_OBJECT

    // Whether Qt's image format plugins are loaded into this process.
    static bool ImagePluginsLoaded() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    }

private slots:
    void opensTheMainWindowAfterTwoSeconds() {
        testing::TemporaryProgramFolder folder;
        folder.WriteSettings(testing::SettingsText({"powerball"}));
        // Another test of this run may have read a picture already.
        const bool imagePluginsLoadedBefore = ImagePluginsLoaded();
        QElapsedTimer clock;
        clock.start();
        QPointer<frmSplash> splash = StartProgram();
        // Not before the splash is shown: it would show later.
        QCOMPARE(ImagePluginsLoaded(), imagePluginsLoadedBefore);

        QVERIFY(splash->isVisible());
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Desktops that list windows by title name it as the program.
        QCOMPARE(splash->windowTitle(), QStringLiteral("Lottery Numbrio"));
        QCOMPARE(splash->windowHandle()->title(), QStringLiteral("Lottery Numbrio"));
        QCOMPARE(splash->size(), TwipsSize(5520, 2610));
        QVERIFY(FindMainWindow() == nullptr);
        // The load step and the picture come with the first painting.
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTRY_VERIFY(!splash->findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral(NUMBRIO_TEST_VERSION_TEXT));
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 ToQString(kPublisherDisplayAddress));
        for (const char* name : {"Label1", "lblVersion"}) {
            auto* label = splash->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     name);
        }
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // While the splash stands, what the first openings need is made ready, long
        // before the main window comes.
        QTRY_VERIFY_WITH_TIMEOUT(ImagePluginsLoaded(), frmSplash::kHandOverMilliseconds / 2);
        QVERIFY(FindMainWindow() == nullptr);

        // What the hand-over finds at the moment it runs: the time since start, and
        // whether the main window was already up with the splash still there.
        qint64 handOverAt = -1;
        bool mainShownBeforeSplashWent = false;
        connect(splash, &frmSplash::HandOverDue, this, [&] {
            handOverAt = clock.elapsed();
            const frmNumbrio* main = FindMainWindow();
            mainShownBeforeSplashWent = main != nullptr && main->isVisible() && !splash.isNull();
        });

        QTRY_VERIFY_WITH_TIMEOUT(FindMainWindow() != nullptr && FindMainWindow()->isVisible(),
                                 10000);
        // A precise timer never fires early.
        QVERIFY2(handOverAt >= frmSplash::kHandOverMilliseconds,
                 qPrintable(QString::number(handOverAt)));
        QVERIFY(mainShownBeforeSplashWent);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // Loaded before it was shown: the played panel is up, with no numbers yet.
        QPointer<frmNumbrio> main = FindMainWindow();
        QWidget* panel = main->findChild<QWidget*>(QStringLiteral("picPowerball"));
        QVERIFY(panel->isVisible());
        QVERIFY(!main->findChild<QWidget*>(QStringLiteral("lblPowerball_0"))->isVisible());
        QVERIFY(!main->findChild<QWidget*>(QStringLiteral("lblSelect"))->isVisible());
        QVERIFY(main->parentWidget() == nullptr);
        QVERIFY(!main->isModal());
        delete main.data();
    }
};

QTEST_MAIN(SplashTest)
#include "tst_splash.moc"
