// The program's style: the desktop's own, with the toolbar extension icons read only
// when first drawn.

#include "ui/common/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace numbrio;

namespace {

// Whether any image format plugin is mapped into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        qFatal("cannot read the process's mappings");
    }
    return maps.readAll().contains("/imageformats/");
}

} // namespace

class TstStyle : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before any picture has been read in this process.
    void menuBarLoadsNoImagePlugin() {
        QApplication::setStyle(new ProgramStyle());
        QVERIFY(!ImagePluginLoaded());
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(!ImagePluginLoaded());
    }

    // Put off or not, the icons draw the same pixels as the desktop style's.
    void deferredIconsMatchTheDesktopStyle() {
        const auto* ours = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(ours != nullptr);
        const std::unique_ptr<QStyle> desktop(QStyleFactory::create(ours->baseStyle()->name()));
        QVERIFY(desktop != nullptr);
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton,
              QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
            const QIcon deferred = ours->standardIcon(which);
            const QIcon theirs = desktop->standardIcon(which);
            QVERIFY(!theirs.isNull());
            QVERIFY(!deferred.isNull());
            QCOMPARE(deferred.availableSizes(), theirs.availableSizes());
            for (const int side : {8, 16, 32}) {
                const QImage expected = theirs.pixmap(side, side).toImage();
                QVERIFY(!expected.isNull());
                QCOMPARE(deferred.pixmap(side, side).toImage(), expected);
                QCOMPARE(deferred.pixmap(side, side, QIcon::Disabled).toImage(),
                         theirs.pixmap(side, side, QIcon::Disabled).toImage());
            }
        }
    }
};

QTEST_MAIN(TstStyle)
#include "tst_style.moc"
