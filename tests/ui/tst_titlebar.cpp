// The program's own title bar, put on the windows here by hand: it is used only where
// Qt would draw one (Wayland), and the tests there check that it is.

#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "ui/app/StartUp.h"
#include "ui/common/Controls.h"
#include "ui/common/TitleBar.h"
#include "ui/common/WindowPlacement.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/main/frmNumbrio.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// Where each named control stands in its window, whether it shows, and the order the
// keyboard visits the controls in. (Sizes settle only once a window shows.)
struct Placing {
    QMap<QString, QPoint> places;
    QMap<QString, bool> shown;
    QStringList focusOrder;
    QString focus;
};

Placing PlacingOf(QWidget& window) {
    Placing placing;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The program's own controls, not the bar's or the parts Qt makes inside its own.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_scrollarea")) ||
            name.startsWith(QLatin1String("qt_tabwidget")) ||
            name.startsWith(QLatin1String("TitleBar")) || qobject_cast<TitleBar*>(control) ||
            qobject_cast<TitleBar*>(control->parentWidget())) {
            continue;
        }
        placing.places[name] = control->mapTo(&window, QPoint(0, 0));
        placing.shown[control->objectName()] = control->isVisibleTo(&window);
    }
    for (QWidget* next = window.nextInFocusChain(); next && next != &window;
         next = next->nextInFocusChain()) {
        if (!next->objectName().isEmpty() && next->focusPolicy() != Qt::NoFocus &&
            !qobject_cast<TitleBar*>(next->parentWidget())) {
            placing.focusOrder << next->objectName();
        }
    }
    if (window.focusWidget()) {
        placing.focus = window.focusWidget()->objectName();
    }
    return placing;
}

using WindowMaker = std::function<std::unique_ptr<QWidget>(QWidget*)>;

} // namespace

class TitleBarTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
    }
    void cleanup() { folder_.reset(); }

    // Windows that place their controls themselves and windows with a layout alike:
    // the bar takes a strip across the top, the window grows by it, and every control
    // keeps its place below it, its visibility and its turn for the keyboard.
    void theBarTakesTheTopAndMovesNothingElse_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<bool>("minimisable");
        const auto dialog = [](auto* window) {
            return std::unique_ptr<QWidget>(window);
        };
        QTest::newRow("odds") << WindowMaker([=](QWidget* owner) {
            return dialog(new frmOdds(owner));
        }) << false;
        QTest::newRow("league") << WindowMaker([=](QWidget* owner) {
            return dialog(new frmLeagueTable(owner));
        }) << false;
        QTest::newRow("options") << WindowMaker([=](QWidget* owner) {
            return dialog(new frmOptions(owner));
        }) << false;
        QTest::newRow("about") << WindowMaker([=](QWidget* owner) {
            return dialog(new frmAbout(owner));
        }) << false;
        QTest::newRow("message box") << WindowMaker([](QWidget* owner) {
            auto box = std::make_unique<QMessageBox>(
                QMessageBox::Warning, QStringLiteral("Numbrio"),
                QStringLiteral("Something went wrong."), QMessageBox::Ok, owner);
            box->setObjectName(QStringLiteral("msgTest"));
            UseDialogFrame(*box);
            return std::unique_ptr<QWidget>(std::move(box));
        }) << false;
        QTest::newRow("main window")
            << WindowMaker([](QWidget*) { return std::unique_ptr<QWidget>(new frmNumbrio); })
            << true;
    }
    void theBarTakesTheTopAndMovesNothingElse() {
        QFETCH(WindowMaker, make);
        QFETCH(bool, minimisable);
        frmNumbrio owner;
        std::unique_ptr<QWidget> window = make(&owner);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // As it shows without the bar.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QSize before = window->size();
        const Placing placing = PlacingOf(*window);
        QVERIFY(!placing.places.isEmpty());
        window->hide();

        auto* bar = new TitleBar(*window, minimisable);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->size(), before + QSize(0, bar->BarHeight()));
        QCOMPARE(bar->geometry(), QRect(0, 0, window->width(), bar->BarHeight()));
        QVERIFY(bar->isVisible());

        const Placing after = PlacingOf(*window);
        QCOMPARE(after.shown, placing.shown);
        QCOMPARE(after.focusOrder, placing.focusOrder);
        QCOMPARE(after.focus, placing.focus);
        QCOMPARE(after.places.keys(), placing.places.keys());
        for (auto place = placing.places.cbegin(); place != placing.places.cend(); ++place) {
            QCOMPARE(after.places[place.key()], place.value() + QPoint(0, bar->BarHeight()));
        }
        // Buttons for what the window's flags asked, and no more.
        QVERIFY(bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleClose")));
        QCOMPARE(bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleMinimise")) != nullptr,
                 minimisable);
    }

    // Close ends a dialog as Esc does; minimise puts the main window away; Alt+F4 closes.
    void theButtonsAndTheKey() {
        frmNumbrio main;
        auto* mainBar = new TitleBar(main, true);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        frmOptions options(&main);
        auto* bar = new TitleBar(options, false);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QTest::mouseClick(bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleClose")),
                          Qt::LeftButton);
        QVERIFY(!options.isVisible());
        QCOMPARE(options.result(), int(QDialog::Rejected));

        frmLeagueTable league(&main);
        new TitleBar(league, false);
        league.show();
        QVERIFY(QTest::qWaitForWindowExposed(&league));
        QTest::keyClick(&league, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!league.isVisible());
        QVERIFY(main.isVisible());

        QTest::mouseClick(mainBar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleMinimise")),
                          Qt::LeftButton);
        QTRY_VERIFY(main.isMinimized());
    }

    // The accessible names a screen reader says for the bar's buttons.
    void theButtonsAreNamed() {
        frmNumbrio main;
        auto* bar = new TitleBar(main, true);
        QCOMPARE(
            bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleClose"))->accessibleName(),
            QStringLiteral("Close"));
        QCOMPARE(
            bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleMinimise"))->accessibleName(),
            QStringLiteral("Minimise"));
    }
};

QTEST_MAIN(TitleBarTest)
#include "tst_titlebar.moc"
