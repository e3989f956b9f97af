#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using namespace numbrio;
using namespace numbrio::testing;

// Two monitors side by side, the right one of twice the pixel density (the platform
// is given two_screens.json): a dialog opens on its main window's monitor, and every
// picture is as sharp as the monitor its window stands on.
class ScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;

    static QScreen* Left() { return QGuiApplication::screens().value(0); }
    static QScreen* Right() { return QGuiApplication::screens().value(1); }

    // The window moved onto screen, as a user drags it there.
    static void PutOn(QWidget& window, QScreen* screen) {
        window.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(window.screen(), screen);
    }

    // How many device pixels a picture's pixel takes: 1 or 2 here.
    static qreal RatioOf(QWidget& window, const char* label) {
        return Control<QLabel>(window, label)->pixmap().devicePixelRatio();
    }

    using Opening = std::function<std::unique_ptr<QDialog>(QWidget*)>;
    template <class Dialog> static Opening Open() {
        return [](QWidget* parent) { return std::make_unique<Dialog>(parent); };
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(Right()->devicePixelRatio(), 2.0);
        CreateLotteries();
    }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
    }
    void cleanup() { folder_.reset(); }

    void eachDialogOpensCentredOnTheMainWindowsScreen() {
        const std::pair<const char*, Opening> dialogs[] = {{"Odds", Open<frmOdds>()},
                                                            {"League Table", Open<frmLeagueTable>()},
                                                            {"Options", Open<frmOptions>()},
                                                            {"About", Open<frmAbout>()}};
        for (QScreen* screen : {Right(), Left()}) {
            frmNumbrio main;
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            PutOn(main, screen);
            for (const auto& [name, open] : dialogs) {
                const std::unique_ptr<QDialog> dialog = open(&main);
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
                const QString where = QStringLiteral("%1 over a main window on %2").arg(QLatin1String(name), screen->name());
                QVERIFY2(dialog->screen() == screen, qPrintable(where + " opened on " + dialog->screen()->name()));
                const QPoint offset = dialog->frameGeometry().center() - screen->availableGeometry().center();
                QVERIFY2(offset.manhattanLength() <= 2, qPrintable(where + QStringLiteral(" is off centre by %1, %2")
                                                                              .arg(offset.x())
                                                                              .arg(offset.y())));
            }
        }
    }

    // Opened on the 2x monitor, moved to the 1x one and back: each time the pictures
    // shown have the density of the monitor the window is on.
    void picturesHaveTheDensityOfTheWindowsScreen() {
        frmNumbrio main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        PutOn(main, Right());
        gSelectedLottery = gLotto("euromillions")->Title();
        frmAbout about(&main);
        frmOdds odds(&main);
        for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&odds)}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
        }
        const auto ratios = [&] { return QList<qreal>({RatioOf(about, "picIcon"), RatioOf(odds, "picLottery")}); };
        QTRY_COMPARE(ratios(), QList<qreal>({2, 2}));
        const auto* picture = Control<QLabel>(about, "picIcon");
        QCOMPARE(picture->pixmap().size(), picture->size() * 2);
        for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&odds)}) {
            PutOn(*dialog, Left());
        }
        QTRY_COMPARE(ratios(), QList<qreal>({1, 1}));
        // A logo chosen on the 1x monitor, then the window moved to the 2x one.
        Choose(Control<QComboBox>(odds, "cboSelect"), TitleOf("powerball"));
        QCOMPARE(RatioOf(odds, "picLottery"), 1.0);
        PutOn(odds, Right());
        QTRY_COMPARE(RatioOf(odds, "picLottery"), 2.0);
        // The syndicate's logo, on a panel hidden until now, comes up at 2x too.
        Choose(Control<QComboBox>(odds, "cboSelect"), ToQString(kSyndicateTitle));
        QTRY_COMPARE(RatioOf(odds, "Picture12"), 2.0);
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
