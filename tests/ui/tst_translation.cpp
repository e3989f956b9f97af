/*
 * Checks that every text a user reads or hears in the program's windows and message boxes has gone
 * through tr(): a translator installed for the whole run wraps each translated text in « and »,
 * and a scan of a window's widgets lists any text left without marks. The games' own texts, the
 * product's names and plain numbers, gathered once in initTestCase, may show unmarked. Each test
 * writes its settings into a fresh temporary program folder made before it and removed after it.
 */
#include "DialogTestSupport.h"
#include "UiTestSupport.h"

#include "model/Catalogue.h"
#include "model/GameText.h"
#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "settings/modCommon_INI.h"
#include "ui/common/Announcer.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmLines.h"
#include "ui/dialogs/frmNumbers.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/app/SaveFailure.h"
#include "ui/main/frmNumbrio.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace numbrio;
using namespace numbrio::testing;

namespace {

// A translation into "marked English": every text that goes through tr() comes back
// between « and », its placeholders intact. A text shown without the marks never
// went through a translation.
class MarkingTranslator : public QTranslator {
public:
    // A null or empty source gives a null QString, which Qt takes as no translation; any other
    // source comes back wrapped, "Close" as "«Close»", with any %1 left inside for arg() to fill
    // afterwards. Context, disambiguation and count are ignored.
    QString translate(const char*, const char* source, const char*, int) const override {
        return source == nullptr || *source == '\0'
                   ? QString()
                   : QStringLiteral("\u00AB") + QString::fromUtf8(source) + QStringLiteral("\u00BB");
    }
    // Nothing is loaded into this translator, so the base class would report it empty; it reports
    // content instead so that it counts as a translator with texts.
    bool isEmpty() const override { return false; }
};

} // namespace

// Lets the window factories be stored as QTest column values in the data-driven tests.
Q_DECLARE_METATYPE(std::function<QWidget*()>)
Q_DECLARE_METATYPE(std::function<std::unique_ptr<QWidget>()>)

class TranslationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryProgramFolder> folder_;
    // A member, so it stays installed and alive for every test of the run.
    MarkingTranslator translator_;
    QSet<QString> data_; // texts that are the games' own data, never translated here

    // Data is shown as it is: the games' texts, numbers, the publisher's address, the
    // product's name and version. Everything else the user reads must be marked.
    // A text made of a marked part and an unmarked one is not marked: the marked
    // parts (innermost first, as one may hold another) are taken out, and what is
    // left must be data or numbers.
    bool Marked(const QString& text) const {
        // Digits, spaces, the listed punctuation, en dash and hyphen only; the empty string
        // matches too, so "1 - 49" and "12:30" pass.
        static const QRegularExpression numbersOnly(QStringLiteral("^[0-9 ,.:;+()/\u2013-]*$"));
        // Matches only a marked part holding no other marks, that is an innermost one.
        static const QRegularExpression markedPart(QStringLiteral("\u00AB[^\u00AB\u00BB]*\u00BB"));
        QString rest = text;
        // Repeats until a pass changes nothing: "«a «b» c»" becomes "«a   c»", then " ". Each part
        // becomes a space, so words on either side never join.
        for (QString before; before != rest;) {
            before = rest;
            rest.replace(markedPart, QStringLiteral(" "));
        }
        rest = rest.trimmed();
        // DataOnly is asked only if some marks were removed, so a text with no marks at all passes
        // only as one whole data text or numbers.
        return rest.isEmpty() || numbersOnly.match(rest).hasMatch() || data_.contains(rest) ||
               (rest.size() < text.trimmed().size() && DataOnly(rest));
    }
    // What is left of a marked text beside its marks: the games' texts and numbers.
    bool DataOnly(const QString& rest) const {
        // Splits at runs of two or more whitespace characters or at a newline, where removed marks
        // usually leave gaps; a single space does not split, so a game title with spaces stays
        // whole.
        for (const QString& part : rest.split(QRegularExpression(QStringLiteral("\\s{2,}|\\n")),
                                              Qt::SkipEmptyParts)) {
            const QString plain = part.trimmed();
            // Each non-empty part must be a whole data text or numbers; one other word fails the
            // text.
            if (!plain.isEmpty() && !data_.contains(plain) && !numbersOnly().match(plain).hasMatch()) {
                return false;
            }
        }
        return true;
    }
    // The same pattern as in Marked, compiled once as a function-local static.
    static const QRegularExpression& numbersOnly() {
        static const QRegularExpression pattern(QStringLiteral("^[0-9 ,.:;+()/\u2013-]*$"));
        return pattern;
    }

    // Every text of the window and its children a user reads or hears.
    QStringList Unmarked(QWidget& window) const {
        // One line per failing text, naming the object, what kind of text it is and the text; an
        // empty list means all were marked.
        QStringList found;
        // Empty texts pass Marked, so unset tool tips and accessible names add nothing.
        const auto check = [&](const QObject* where, const char* what, const QString& text) {
            if (!Marked(text)) {
                found << QStringLiteral("%1 %2: \"%3\"").arg(where->objectName(), QLatin1String(what), text);
            }
        };
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        // findChildren returns only descendants, so the window itself is added, first.
        widgets.prepend(&window);
        for (QWidget* widget : widgets) {
            // Only a window's title is shown to the user, so child widgets' titles are not
            // checked.
            if (widget->isWindow()) {
                check(widget, "title", widget->windowTitle());
            }
            check(widget, "accessible name", widget->accessibleName());
            check(widget, "accessible description", widget->accessibleDescription());
            check(widget, "tool tip", widget->toolTip());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A label may hold rich text; turning it into plain text drops the tags and
                // entities, so the marks are looked for in what is actually read.
                check(widget, "text", QTextDocumentFragment::fromHtml(label->text()).toPlainText());
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                check(widget, "text", button->text());
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                check(widget, "title", group->title());
            } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    check(widget, "tab", tabs->tabText(i));
                }
            } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
                check(widget, "title", menu->title());
                // Separators have empty text and pass.
                for (const QAction* action : menu->actions()) {
                    check(widget, "entry", action->text());
                }
            } else if (auto* announcer = qobject_cast<Announcer*>(widget)) {
                check(widget, "announcement", announcer->Message());
            }
        }
        return found;
    }

    void CheckAllMarked(QWidget& window) {
        const QStringList unmarked = Unmarked(window);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase() {
        CreateLotteries();
        // Installed before any window is made, so every tr() call after this goes through the
        // marks.
        QVERIFY(QCoreApplication::installTranslator(&translator_));
        for (const auto& game : gLotteries) {
            // Texts are trimmed here and the remainders in Marked and DataOnly are trimmed too, so
            // they match whole.
            for (const std::string& text : {game->Title(), game->Name(), game->Description(), game->Rules(),
                                            game->OddsOverall(), OddsDescription(*game)}) {
                data_.insert(ToQString(text).trimmed());
            }
            // Tiers are counted from 1 up to and including kTierCount.
            for (int tier = 1; tier <= Lotto::kTierCount; ++tier) {
                data_.insert(ToQString(game->Match(tier)).trimmed());
                data_.insert(ToQString(game->Odds(tier)).trimmed());
            }
        }
        data_.insert(ToQString(kPublisherDisplayAddress));
        data_.insert(ToQString(LinkAddress(Link::Publisher)));
        data_.insert(ToQString(info::kTitle));
        data_.insert(ToQString(info::kProductName));
        data_.insert(ToQString(kSyndicateTitle));
    }
    void init() { folder_ = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    void everyWindowShowsOnlyTranslatedText_data() {
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::newRow("main window") << std::function<QWidget*()>([] { return new frmNumbrio; });
        QTest::newRow("splash") << std::function<QWidget*()>([] { return new frmSplash; });
        QTest::newRow("Odds Of Winning") << std::function<QWidget*()>([] { return new frmOdds; });
        QTest::newRow("League Table") << std::function<QWidget*()>([] { return new frmLeagueTable; });
        QTest::newRow("Options") << std::function<QWidget*()>([] { return new frmOptions; });
        QTest::newRow("About") << std::function<QWidget*()>([] { return new frmAbout; });
        QTest::newRow("My Numbers") << std::function<QWidget*()>([] { return new frmNumbers; });
        QTest::newRow("My Lines") << std::function<QWidget*()>([] { return new frmLines; });
    }
    // The window is shown before the scan so texts set when it shows are included; the unique_ptr
    // deletes it when the row ends.
    void everyWindowShowsOnlyTranslatedText() {
        QFETCH(std::function<QWidget*()>, open);
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
        const std::unique_ptr<QWidget> window(open());
        window->show();
        CheckAllMarked(*window);
    }

    // What the main window says and shows after a draw, a copy and with a menu open.
    void theMainWindowsSentencesAreTranslated() {
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}));
        frmNumbrio window;
        window.show();
        QTest::keyClick(&window, Qt::Key_Return);
        // Lets what the key posted run before the scan.
        QApplication::processEvents();
        CheckAllMarked(window);
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        CheckAllMarked(window);
    }

    // Each message box, opened as a user meets it; the box's title, text, informative
    // text and buttons are read as it shows.
    void everyMessageShowsOnlyTranslatedText_data() {
        using Provoke = std::function<std::unique_ptr<QWidget>()>;
        // Extra settings for the row, appended to the two games' settings; empty for most rows.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<Provoke>("provoke");
        QTest::newRow("system information unavailable") << QByteArray() << Provoke([] {
            auto window = std::make_unique<frmAbout>();
            const TemporaryFolder noMonitor;
            // An empty temporary folder and a check that answers false for any string leave the
            // About box with nothing to use, so the button click brings up a message instead.
            window->UseSystemInfoServices({QString::fromStdString(noMonitor.Path().string())},
                                          [](const QString&) { return false; });
            window->show();
            QTest::mouseClick(Control<QPushButton>(*window, "cmdSysInfo"), Qt::LeftButton);
            return std::unique_ptr<QWidget>(std::move(window));
        });
        // The window is only shown; the message comes from the stored numbers it meets while
        // opening.
        QTest::newRow("stored numbers ignored")
            << QByteArray("[mynumbers]\neuromillions=exclude 1-49\n") << Provoke([] {
                   auto window = std::make_unique<frmNumbrio>();
                   window->show();
                   return std::unique_ptr<QWidget>(std::move(window));
               });
        QTest::newRow("clear all kept lines") << QByteArray() << Provoke([] {
            auto window = std::make_unique<frmLines>();
            window->show();
            QTest::mouseClick(Control<QPushButton>(*window, "cmdClear"), Qt::LeftButton);
            return std::unique_ptr<QWidget>(std::move(window));
        });
    }
    void everyMessageShowsOnlyTranslatedText() {
        QFETCH(QByteArray, settings);
        QFETCH(std::function<std::unique_ptr<QWidget>()>, provoke);
        folder_->WriteSettings(SettingsText({"uklotto", "euromillions"}) + settings);
        QStringList unmarked;
        int boxes = 0;
        // Called for each modal dialog: message boxes are counted and scanned as they show, and
        // every dialog is rejected so the code that opened it returns.
        ModalWatcher watcher([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                ++boxes;
                unmarked << Unmarked(*box);
            }
            dialog.reject();
        });
        // Kept alive until the end of the test so the window that raised the box outlives the
        // wait.
        const std::unique_ptr<QWidget> window = provoke();
        // Waits until one message box has been seen; until then the watcher has not run.
        QTRY_COMPARE(boxes, 1);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char('\n'))));
    }

    void theSaveFailureMessageIsTranslated() {
        for (const WriteFailure failure :
             {WriteFailure::FolderNotWritable, WriteFailure::DiskFull, WriteFailure::NoUserFolder,
              WriteFailure::Other}) {
            // Each kind of write failure must give text that starts with a mark and holds exactly
            // two opening marks, that is two translated pieces, one possibly inside the other.
            const QString text = SaveFailureText({failure, 5});
            QVERIFY2(text.startsWith(QChar(0x00AB)) && text.count(QChar(0x00AB)) == 2, qPrintable(text));
        }
    }
};

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
