// The Qt glue every window shares: the busy pointer, the document launcher, text
// conversion, pictures painted on first show and centring.

#include "HoldingProcess.h"
#include "UiTestSupport.h"

#include "platform/Links.h"
#include "settings/SettingsLayout.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/WindowPlacement.h"
#include "ui/common/modCommon_Internet.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>
#include <string>

using namespace numbrio;

class TstCommon : public QObject {
    Q_OBJECT
private slots:
    // The busy pointer lasts as long as its owner and gives back the pointer under it.
    void busyPointerStaysBalanced() {
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        {
            const BusyPointer busy;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The pointer turns busy only once a save has to wait, and is back when the save is over.
    void busyWhileWaitingShowsOnlyWhileASaveWaits() {
        testing::TemporaryProgramFolder folder;
        folder.WriteSettings("[odds]\nviewall=0\n");
        for (const bool held : {true, false}) {
            testing::HoldingProcess holder([&](const auto& holding) {
                const int fd = ::open(folder.SettingsFile().toLocal8Bit().constData(), O_RDONLY);
                holding(fd >= 0 && (!held || ::flock(fd, LOCK_EX) == 0));
            });
            QVERIFY(holder.Holding());
            bool busyWhileWaiting = false;
            {
                BusyWhileWaiting busy;
                const auto notice = busy.Notice();
                settings::SaveLeagueChoice(true, settings::LeagueOrder::ByLottery, [&] {
                    notice();
                    busyWhileWaiting = QGuiApplication::overrideCursor() != nullptr &&
                                       QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                });
                QCOMPARE(QGuiApplication::overrideCursor() != nullptr, held);
            }
            holder.Release();
            QCOMPARE(busyWhileWaiting, held);
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QCOMPARE(settings::ReadLeagueOrder(),
                     held ? settings::LeagueOrder::ByOdds : settings::LeagueOrder::ByLottery);
        }
    }

    void openDocumentRefusesAnythingButWebAndOwnPages_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("local file address") << "file:///etc/passwd";
        QTest::newRow("parent folder") << "../x.html";
        QTest::newRow("sub folder") << "sub/welcome.html";
        QTest::newRow("backslash folder") << "sub\\welcome.html";
        QTest::newRow("absolute path") << "/etc/passwd";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("mail") << "mailto:someone@example.com";
        QTest::newRow("web address without host") << "https://";
        QTest::newRow("missing page") << "odds.html";
    }
    void openDocumentRefusesAnythingButWebAndOwnPages() {
        QFETCH(QString, target);
        // Pages of the names asked for exist beside and below the program folder, so a
        // refusal is the launcher's own doing, not a missing file.
        testing::TemporaryFolder outer;
        std::filesystem::create_directories(outer / "program" / "sub");
        testing::WriteBytes(outer / "x.html", "<html></html>");
        testing::WriteBytes(outer / "program" / "sub" / "welcome.html", "<html></html>");
        SetProgramFolderOverride(outer / "program");
        testing::UrlCatcher catcher;
        const bool opened = OpenDocument(target.toStdString());
        SetProgramFolderOverride({});
        QVERIFY(!opened);
        QVERIFY(catcher.urls.isEmpty());
    }

    void openDocumentHandsWebAddressesAndPagesToTheDesktop() {
        testing::TemporaryProgramFolder folder;
        testing::WriteBytes(folder.Path() / "welcome.html", "<html></html>");
        const QString page = QString::fromStdString((folder.Path() / "welcome.html").string());

        testing::UrlCatcher catcher;
        const std::string publisher(LinkAddress(Link::Publisher));
        QVERIFY(OpenDocument(publisher, kNormalWindow));
        QVERIFY(OpenDocument("http://www.numbrio.example.com/"));
        QVERIFY(OpenDocument(kHelpWelcome));
        QCOMPARE(catcher.urls.size(), 3);
        QCOMPARE(catcher.urls[0], QUrl(QString::fromStdString(publisher)));
        QCOMPARE(catcher.urls[1], QUrl("http://www.numbrio.example.com/"));
        QCOMPARE(catcher.urls[2], QUrl::fromLocalFile(page));
    }

    // A program folder whose name is no valid UTF-8 still has its pages found:
    // the address carries the folder's very bytes.
    void helpPagesOpenFromAFolderOfAnyBytes() {
        testing::TemporaryFolder outer;
        const std::filesystem::path program = outer / "Progr\xE4mme \xFF%";
        std::filesystem::create_directories(program);
        testing::WriteBytes(program / "welcome.html", "<html></html>");
        SetProgramFolderOverride(program);
        testing::UrlCatcher catcher;
        const bool opened = OpenDocument(kHelpWelcome);
        SetProgramFolderOverride({});
        QVERIFY(opened);
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls[0];
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        // What the desktop's opener receives decodes to the file's own path.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        QCOMPARE(path.toStdString(), (program / "welcome.html").native());
    }

    // A view into a longer text converts only its own characters, multi-byte ones whole.
    void textConversionKeepsToTheViewAndItsCharacters() {
        const std::string text = "£38,000 Mercedes";
        // "£" takes two bytes.
        QCOMPARE(ToQString(std::string_view(text).substr(0, 8)), QStringLiteral("£38,000"));
        QCOMPARE(ToQString(std::string_view()), QString());
        QCOMPARE(ToQString("&&").size(), 2);
    }

    // A picture label paints nothing while it is off screen, then exactly once.
    void pictureIsPaintedOnceWhenFirstShown() {
        int paints = 0;
        QWidget window;
        window.resize(120, 80);
        auto* picture = new PictureLabel(
            [&paints](QSize size) {
                ++paints;
                QPixmap pixmap(size);
                pixmap.fill(Qt::red);
                return pixmap;
            },
            &window);
        picture->setGeometry(10, 10, 60, 40);
        QCoreApplication::processEvents();
        QCOMPARE(paints, 0);
        QVERIFY(picture->pixmap().isNull());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(paints, 1);
        QCOMPARE(picture->pixmap().size(), QSize(60, 40));
        picture->repaint();
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        picture->EnsurePicture();
        QCOMPARE(paints, 1);
    }

    // A label's size hint, measured once for its text, font and frame, is the one the
    // label itself gives; a change of any of them is measured anew, not found stale.
    void labelSizesMeasuredOnceFollowTextFontAndFrame() {
        QLabel label(QStringLiteral("Overall odds of a prize"));
        const auto agrees = [&label] {
            return SizeHintMeasuredOncePixels(label) == label.sizeHint();
        };
        QVERIFY(agrees());
        const QSize before = SizeHintMeasuredOncePixels(label);
        label.setText(QStringLiteral("Overall odds of a prize, and more"));
        QVERIFY(agrees());
        QVERIFY(SizeHintMeasuredOncePixels(label).width() > before.width());
        label.setFont(SansFont(12, FontStyle::Bold));
        QVERIFY(agrees());
        label.setMargin(7);
        QVERIFY(agrees());
        label.setContentsMargins(3, 4, 5, 6);
        QVERIFY(agrees());
        label.setText(QString());
        QVERIFY(agrees());
        // Resized as adjustSize would.
        QLabel other(QStringLiteral("1 in 13"));
        other.setFont(SansFont(12, FontStyle::Bold));
        ResizeToTextMeasuredOnce(&other);
        const QSize measured = other.size();
        other.adjustSize();
        QCOMPARE(measured, other.size());
    }

    void windowsAreCentredOnTheScreen() {
        QWidget window;
        window.resize(300, 200);
        window.move(0, 0);
        CentreOnScreen(window);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(std::abs(QRect(window.pos(), window.size()).center().x() -
                         available.center().x()) <= 1);
        QVERIFY(std::abs(QRect(window.pos(), window.size()).center().y() -
                         available.center().y()) <= 1);
    }
};

QTEST_MAIN(TstCommon)
#include "tst_common.moc"
