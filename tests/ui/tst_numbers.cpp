#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "ui/common/Announcer.h"
#include "ui/common/NumbersText.h"
#include "ui/dialogs/frmNumbers.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace numbrio;
using namespace numbrio::testing;

class NumbersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;

    static QPushButton* Main(QWidget& window, int number) {
        return Control<QPushButton>(window, QStringLiteral("cmdMain_%1").arg(number));
    }
    static QPushButton* Extra(QWidget& window, int number) {
        return Control<QPushButton>(window, QStringLiteral("cmdExtra_%1").arg(number));
    }
    static QString Said(QWidget* button) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        return node->text(QAccessible::Name) + QStringLiteral(", ") + node->text(QAccessible::Description);
    }
    static QString Text(QWidget& window, const char* name) { return Control<QLabel>(window, name)->text(); }

private slots:
    void initTestCase() { CreateLotteries(); }
    void init() {
        folder_ = std::make_unique<TemporaryProgramFolder>();
        folder_->WriteSettings(SettingsText({"euromillions"}));
    }
    void cleanup() { folder_.reset(); }

    void opensOnTheGameAskedForWithEveryNumberAllowed() {
        frmNumbers window(nullptr, "Europe: EuroMillions");
        QCOMPARE(window.objectName(), QStringLiteral("frmNumbers"));
        QCOMPARE(window.windowTitle(), QStringLiteral("My Numbers"));
        QVERIFY(window.isModal());
        QCOMPARE(Control<QComboBox>(window, "cboGame")->currentText(), QStringLiteral("Europe: EuroMillions"));
        QCOMPARE(Control<QComboBox>(window, "cboGame")->count(), 31);
        QVERIFY(Main(window, 50) != nullptr && Extra(window, 9) != nullptr);
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdMain_51")) == nullptr);
        QCOMPARE(Said(Main(window, 27)), QStringLiteral("27, allowed"));
        QCOMPARE(Text(window, "lblOdds"), QStringLiteral("The odds of any one line winning are unchanged. Your lines "
                                                         "now come from 76,275,360 of 76,275,360 combinations."));
    }

    // A click or Space moves a number on: allowed, favourite, excluded, allowed.
    void clicksAndSpaceCycleTheStateShownByMarkAndSpoken() {
        frmNumbers window(nullptr, "Europe: EuroMillions");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton* seven = Main(window, 7);
        QTest::mouseClick(seven, Qt::LeftButton);
        QCOMPARE(seven->text(), QStringLiteral("\u26057"));
        QCOMPARE(Said(seven), QStringLiteral("7, favourite"));
        QCOMPARE(window.Numbers().mainFavourites, NumberList{7});
        seven->setFocus();
        QTest::keyClick(seven, Qt::Key_Space);
        QCOMPARE(Said(seven), QStringLiteral("7, excluded"));
        // The focus stays where it was, so the new state is announced.
        QTRY_COMPARE(Control<Announcer>(window, "announcer")->Message(), QStringLiteral("7, excluded"));
        QCOMPARE(seven->text(), QStringLiteral("\u27157"));
        QVERIFY(seven->font().strikeOut());
        QCOMPARE(window.Numbers(), (MyNumbers{{}, {7}, {}, {}}));
        QTest::keyClick(seven, Qt::Key_Space);
        QCOMPARE(Said(seven), QStringLiteral("7, allowed"));
        QVERIFY(window.Numbers().Empty());
        // The arrows move in the grid: right, down a row of ten, left at the start stays.
        QTest::keyClick(seven, Qt::Key_Right);
        QVERIFY(Main(window, 8)->hasFocus());
        QTest::keyClick(Main(window, 8), Qt::Key_Down);
        QVERIFY(Main(window, 18)->hasFocus());
        QTest::keyClick(Main(window, 18), Qt::Key_Space);
        QCOMPARE(Said(Main(window, 18)), QStringLiteral("18, favourite"));
        Main(window, 1)->setFocus();
        QTest::keyClick(Main(window, 1), Qt::Key_Left);
        QVERIFY(Main(window, 1)->hasFocus());
        QTest::keyClick(Main(window, 1), Qt::Key_Up);
        QVERIFY(Main(window, 1)->hasFocus());
        // The grid is one Tab stop: the number last visited.
        QCOMPARE(Main(window, 1)->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(Main(window, 18)->focusPolicy(), Qt::ClickFocus);
        // Alt+M goes back to the number last visited and changes no number.
        Main(window, 18)->setFocus();
        Control<QPushButton>(window, "cmdOK")->setFocus();
        QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
        QVERIFY(Main(window, 18)->hasFocus());
        QCOMPARE(Said(Main(window, 18)), QStringLiteral("18, favourite"));
        QCOMPARE(Said(Main(window, 1)), QStringLiteral("1, allowed"));
    }

    void aStepTheGameRefusesIsPassedOverAndItsReasonShown() {
        frmNumbers window(nullptr, "Europe: EuroMillions");
        for (int number = 1; number <= 4; ++number) {
            QTest::mouseClick(Main(window, number), Qt::LeftButton);
        }
        QCOMPARE(Text(window, "lblRefusal"), QString());
        // A fifth favourite is refused: the number goes on to excluded.
        QTest::mouseClick(Main(window, 5), Qt::LeftButton);
        QCOMPARE(Said(Main(window, 5)), QStringLiteral("5, excluded"));
        QCOMPARE(Text(window, "lblRefusal"),
                 QStringLiteral("EuroMillions draws 5 main numbers, so at most 4 can be favourites."));
        QTRY_COMPARE(Control<Announcer>(window, "announcer")->Message(),
                     QStringLiteral("5, excluded. EuroMillions draws 5 main numbers, so at most 4 can be favourites."));
        // Extras: one favourite of two, and no more exclusions than leave two.
        QTest::mouseClick(Extra(window, 1), Qt::LeftButton);
        QTest::mouseClick(Extra(window, 2), Qt::LeftButton);
        QCOMPARE(Said(Extra(window, 2)), QStringLiteral("2, excluded"));
        QCOMPARE(window.Numbers().extraFavourites, NumberList{1});
        QCOMPARE(Text(window, "lblOdds"), QStringLiteral("The odds of any one line winning are unchanged. Your lines "
                                                         "now come from 315 of 76,275,360 combinations."));
        QTest::mouseClick(Control<QPushButton>(window, "cmdClear"), Qt::LeftButton);
        QVERIFY(window.Numbers().Empty());
        QCOMPARE(Said(Main(window, 1)), QStringLiteral("1, allowed"));
    }

    // The window words every refusal itself, through tr(): in English it says what the
    // terminal says.
    void theWindowWordsEveryRefusalAsTheTerminalDoes() {
        const auto range = [](std::int16_t from, std::int16_t to) {
            NumberList list;
            for (std::int16_t number = from; number <= to; ++number) {
                list.push_back(number);
            }
            return list;
        };
        const std::pair<const char*, MyNumbers> cases[] = {
            {"play4", {{}, {3}, {}, {}}},                 // repeats allowed
            {"uklotto", {{}, {}, {}, {3}}},               // no extra numbers
            {"euromillions", {{51}, {}, {}, {}}},         // out of range, main
            {"euromillions", {{}, {}, {}, {10}}},         // out of range, extra
            {"euromillions", {{7}, {7}, {}, {}}},         // both, main
            {"euromillions", {{}, {}, {3}, {3}}},         // both, extra
            {"euromillions", {{1, 2, 3, 4, 5}, {}, {}, {}}}, // too many favourites, of 5
            {"euromillions", {{}, {}, {1, 2}, {}}},       // of 2
            {"powerball", {{}, {}, {5}, {}}},             // of 1
            {"euromillions", {{}, range(1, 46), {}, {}}}, // too few left: 4
            {"euromillions", {{}, range(1, 49), {}, {}}}, // 1
            {"euromillions", {{}, {}, {}, range(1, 8)}},  // extra
            {"powerball", {{}, {}, {}, range(1, 42)}},    // one extra needed, none left
        };
        for (const auto& [key, numbers] : cases) {
            const Lotto& game = *gLotto(key);
            const NumbersRefusal refusal = RefusalFor(game, numbers);
            QVERIFY2(bool(refusal), key);
            QCOMPARE(RefusalText(game, refusal), QString::fromStdString(RefusalOf(game, numbers)));
        }
    }

    void theSummarySaysHowManyOfEach() {
        QCOMPARE(NumbersSummaryText({{7, 19}, {1, 2, 3}, {}, {4, 5}}), QStringLiteral("2 favourites, 5 excluded"));
        QCOMPARE(NumbersSummaryText({{7}, {}, {}, {}}), QStringLiteral("1 favourite"));
        QCOMPARE(NumbersSummaryText({{}, {}, {}, {4}}), QStringLiteral("1 excluded"));
        QCOMPARE(NumbersSummaryText({}), QString());
    }

    void aGameWhoseNumbersRepeatOffersNone() {
        frmNumbers window(nullptr, "USA: Florida Play4");
        QVERIFY(!Main(window, 3)->isEnabled());
        QCOMPARE(Text(window, "lblRefusal"),
                 QStringLiteral("Florida Play4 may repeat a number within a line, so it takes no favourite or "
                                "excluded numbers."));
    }

    void okStoresEveryChangedGameInOneSaveAndCancelNothing() {
        const QByteArray before = folder_->ReadSettings();
        {
            frmNumbers window(nullptr, "Europe: EuroMillions");
            QTest::mouseClick(Main(window, 7), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        }
        QCOMPARE(folder_->ReadSettings(), before);
        {
            frmNumbers window(nullptr, "Europe: EuroMillions");
            QTest::mouseClick(Main(window, 7), Qt::LeftButton);
            QTest::mouseClick(Main(window, 19), Qt::LeftButton);
            QTest::mouseClick(Extra(window, 3), Qt::LeftButton);
            QTest::mouseClick(Extra(window, 3), Qt::LeftButton);
            Choose(Control<QComboBox>(window, "cboGame"), QStringLiteral("UK: National Lotto"));
            QTest::mouseClick(Main(window, 49), Qt::LeftButton);
            QTest::mouseClick(Main(window, 49), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        }
        QCOMPARE(folder_->ReadSettings(),
                 before + "[mynumbers]\nuklotto=exclude 49\neuromillions=favourite 7,19; extra exclude 3\n");
        // Opened again, the window shows what was stored; a game left alone is not written.
        {
            frmNumbers window(nullptr, "Europe: EuroMillions");
            QCOMPARE(Said(Main(window, 19)), QStringLiteral("19, favourite"));
            QCOMPARE(Said(Extra(window, 3)), QStringLiteral("3, excluded"));
            QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        }
        QCOMPARE(folder_->ReadSettings(),
                 before + "[mynumbers]\nuklotto=exclude 49\neuromillions=favourite 7,19; extra exclude 3\n");
    }

    void aStoredEntryTheGameCannotTakeIsShownAsIgnored() {
        folder_->WriteSettings(SettingsText({"euromillions"}) + "[mynumbers]\neuromillions=exclude 1-49\n");
        frmNumbers window(nullptr, "Europe: EuroMillions");
        QVERIFY(window.Numbers().Empty());
        QCOMPARE(Text(window, "lblRefusal"),
                 QStringLiteral("Your numbers for EuroMillions in the settings file are ignored: EuroMillions needs "
                                "5 main numbers; only 1 is left after your exclusions."));
    }

    void helpOpensItsOwnPage() {
        const QUrl page = WriteHelpPage(*folder_, "numbers.html");
        UrlCatcher catcher;
        frmNumbers window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(Control<QPushButton>(window, "cmdHelp"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(catcher.urls, (QList<QUrl>{page, page}));
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(NumbersTest)
#include "tst_numbers.moc"
