// The painted pictures and the shared look of links.

#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "ui/art/Artwork.h"
#include "ui/art/Colour.h"
#include "ui/art/ProgramIcon.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/main/LotteryPanel.h"
#include "ui/main/PanelTable.h"
#include "ui/main/frmNumbrio.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace numbrio;
using numbrio::testing::Contrast;

namespace {

// The colour at a device-independent point of a picture painted for any screen density.
QColor PixelAt(const QPixmap& pixmap, QPointF point) {
    const QImage image = pixmap.toImage();
    const double ratio = pixmap.devicePixelRatio();
    return image.pixelColor(static_cast<int>(point.x() * ratio),
                            static_cast<int>(point.y() * ratio));
}

// The lowest contrast of a colour against every pixel of a rectangle of the picture.
double WorstContrast(const QPixmap& pixmap, const QRect& rect, QColor ink) {
    const QImage image = pixmap.toImage();
    const double ratio = pixmap.devicePixelRatio();
    double worst = 1e9;
    for (int y = static_cast<int>(rect.top() * ratio); y < (rect.bottom() + 1) * ratio; ++y) {
        for (int x = static_cast<int>(rect.left() * ratio); x < (rect.right() + 1) * ratio; ++x) {
            worst = std::min(worst, Contrast(image.pixelColor(x, y), ink));
        }
    }
    return worst;
}

const Lotto& Game(const char* key) {
    const auto game = gLotto(key);
    if (!game) {
        qFatal("the catalogue has no game %s", key);
    }
    return *game;
}

// Where a link stands on the main window's picture, for painting its plate.
const QRect kLink(30, 262, 80, 14);

// Label rectangles of a panel, from the main window's layout in twips.
std::vector<QRect> LabelRects(std::vector<std::pair<int, int>> leftTops) {
    std::vector<QRect> rects;
    for (const auto& [left, top] : leftTops) {
        rects.push_back(TwipsRect(left, top, 375, 255));
    }
    return rects;
}

} // namespace

class TstArtwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CreateLotteries(); }

    void picturesHaveTheirDesignedSize() {
        for (const QSize size : {TwipsSize(5520, 2610), TwipsSize(5550, 2640)}) {
            QCOMPARE(art::SplashPicture(size, Twips(2280)).deviceIndependentSize(), QSizeF(size));
        }
        QCOMPARE(art::SyndicateLogo(TwipsSize(1050, 810)).deviceIndependentSize(), QSizeF(70, 54));
        const QIcon icon = art::ProgramIcon();
        // Drawn from the vector file at whatever size is asked, odd sizes included.
        for (const int side : {16, 32, 100, 256}) {
            QCOMPARE(icon.pixmap(side, side).size(), QSize(side, side));
        }
        // The icon is painted: its centre is not transparent.
        QVERIFY(icon.pixmap(64, 64).toImage().pixelColor(32, 32).alpha() == 255);
    }

    // A desktop that asks for the sizes the icon has gets one, which is rendered when
    // first asked for and found again afterwards, by every window.
    void theIconIsRenderedOnceForEachSizeAskedFor() {
        const QIcon icon = art::ProgramIcon();
        QCOMPARE(icon.availableSizes().size(), 1);
        const QSize offered = icon.availableSizes().constFirst();
        const QPixmap first = icon.pixmap(offered);
        QCOMPARE(art::ProgramIcon().pixmap(offered).cacheKey(), first.cacheKey());
        QVERIFY(icon.pixmap(QSize(48, 48)).cacheKey() != first.cacheKey());
        // The same picture as the vector file gives at that size.
        QCOMPARE(first.toImage(), QIcon(QStringLiteral(":/numbrio/numbrio.svg")).pixmap(offered).toImage());
    }

    // Pictures that every opening of a window shows alike are made once.
    void picturesShownAlikeAreMadeOnce() {
        QCOMPARE(art::ProgramIcon().cacheKey(), art::ProgramIcon().cacheKey());
        static int paintings = 0;
        const auto paint = [](QSize size) {
            ++paintings;
            QPixmap pixmap(size);
            pixmap.fill(Qt::red);
            return pixmap;
        };
        const QPixmap first = art::KeptPicture("kept-test", QSize(10, 8), paint);
        QCOMPARE(art::KeptPicture("kept-test", QSize(10, 8), paint).cacheKey(), first.cacheKey());
        QCOMPARE(paintings, 1);
        // Another size is another picture.
        QCOMPARE(art::KeptPicture("kept-test", QSize(8, 10), paint).size(), QSize(8, 10));
        QCOMPARE(paintings, 2);
    }

    void oddsLogosCoverEveryEntryAndNoOther() {
        std::vector<QImage> images;
        std::vector<const Lotto*> games{nullptr};
        for (const auto& game : gLotteries) {
            games.push_back(game.get());
        }
        QCOMPARE(games.size(), std::size_t(art::kOddsLogoCount));
        for (const Lotto* game : games) {
            const QPixmap logo = art::OddsLogo(game);
            QVERIFY(!logo.isNull());
            QCOMPARE(logo.deviceIndependentSize(), QSizeF(66, 50));
            images.push_back(logo.toImage());
        }
        // Each entry shows its own game: no two logos are alike.
        for (std::size_t i = 0; i < images.size(); ++i) {
            for (std::size_t j = i + 1; j < images.size(); ++j) {
                QVERIFY2(images[i] != images[j],
                         qPrintable(QString("logos %1 and %2 are alike").arg(i + 1).arg(j + 1)));
            }
        }
    }

    void gameColoursAreDistinctAndCarryWhiteNames() {
        QCOMPARE(gLotteries.size(), std::size_t{31});
        std::vector<QColor> colours;
        for (const auto& game : gLotteries) {
            const QColor colour = art::GameColour(*game);
            QVERIFY2(Contrast(colour, Qt::white) >= 4.5, game->Key().c_str());
            for (const QColor& other : colours) {
                const double distance =
                    std::hypot(colour.red() - other.red(), colour.green() - other.green(),
                               colour.blue() - other.blue());
                QVERIFY2(distance >= 12, game->Key().c_str());
            }
            colours.push_back(colour);
        }
    }

    // Black bold numbers must read on every ball, and each ball must sit on its label.
    // Every logo sets its game's name at least 11 pixels high at 1x and never squeezes
    // its letters beyond the font's narrow widths: a long name takes more lines instead.
    void logoNamesReadAtOneX() {
        QStringList small;
        const auto check = [&small](const QString& where, const art::NameSetting& name) {
            if (name.lines.isEmpty() || name.pixelSize < art::kSmallestNamePixels ||
                name.squeeze < 1.0) {
                small << QStringLiteral("%1: \"%2\" %3 px, squeezed to %4")
                             .arg(where, name.lines.join(QLatin1Char('|')))
                             .arg(name.pixelSize)
                             .arg(name.squeeze);
            }
        };
        for (const auto& game : gLotteries) {
            const PanelRow* row = FindPanelRow(game->Key());
            QVERIFY(row != nullptr);
            check(QStringLiteral("panel"),
                  art::PanelLogoNameSetting(*game, TwipsSize(5640, 780), BallLabelRects(*row)));
            check(QStringLiteral("odds logo"), art::OddsLogoNameSetting(*game));
        }
        QVERIFY2(small.isEmpty(), qPrintable(small.join(QStringLiteral("; "))));
    }

    void ballsSitUnderTheirLabels_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::vector<QRect>>("rects");
        QTest::newRow("EuroMillions 5 + 2") << "euromillions"
                                            << LabelRects({{1330, 255},
                                                           {1890, 255},
                                                           {2450, 255},
                                                           {3000, 255},
                                                           {3560, 255},
                                                           {4290, 255},
                                                           {5030, 255}});
        QTest::newRow("Powerball 5 + 1")
            << "powerball"
            << LabelRects(
                   {{1330, 255}, {1890, 255}, {2450, 255}, {3000, 255}, {3560, 255}, {4620, 240}});
        QTest::newRow("Florida Mega Money 4 + 1")
            << "megamoney"
            << LabelRects({{1330, 255}, {1890, 255}, {2450, 255}, {3000, 255}, {4110, 255}});
        QTest::newRow("Daily Play 7 + 0") << "dailyplay"
                                          << LabelRects({{1330, 255},
                                                         {1890, 255},
                                                         {2450, 255},
                                                         {3000, 255},
                                                         {3560, 255},
                                                         {4110, 240},
                                                         {4655, 255}});
    }
    void ballsSitUnderTheirLabels() {
        QFETCH(QString, key);
        QFETCH(std::vector<QRect>, rects);
        const Lotto& game = Game(key.toStdString().c_str());
        // The panel as the main window makes it, before its labels are made.
        LotteryPanel panel(gLotto(game.Key()), *FindPanelRow(game.Key()), nullptr);
        QCOMPARE(panel.size(), TwipsSize(5640, 780));
        const QPixmap logo = panel.grab();
        const QColor mainCentre = PixelAt(logo, QRectF(rects.front()).center());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const QString where = QString("ball %1").arg(i);
            // The whole label area, where the number is written, is ball.
            QVERIFY2(WorstContrast(logo, rects[i], Qt::black) >= 7.0, qPrintable(where));
            // Just below the ball the panel shows again.
            const QPointF below = QRectF(rects[i]).center() + QPointF(0, 19);
            QVERIFY2(Contrast(PixelAt(logo, below), Qt::black) < 4.5, qPrintable(where));
            const QColor centre = PixelAt(logo, QRectF(rects[i]).center());
            const double difference =
                std::hypot(centre.red() - mainCentre.red(), centre.green() - mainCentre.green(),
                           centre.blue() - mainCentre.blue());
            if (static_cast<int>(i) < game.MainBalls()) {
                QVERIFY2(difference < 20, qPrintable(where + " differs from the main balls"));
            } else {
                QVERIFY2(difference > 60, qPrintable(where + " looks like a main ball"));
            }
        }
    }

    // The main window's picture alone, without the panels and labels on it, under
    // the places of the texts as the window has them.
    void backgroundKeepsItsTextsReadable() {
        testing::TemporaryProgramFolder folder;
        frmNumbrio window;
        auto* picture1 = testing::Control<QWidget>(window, "Picture1");
        QPixmap background(picture1->size());
        picture1->render(&background, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QCOMPARE(background.deviceIndependentSize(), QSizeF(593, 297));
        const auto* link = testing::Control<QWidget>(window, "lblMoreInfo");
        const QRect moreInfo = link->geometry().marginsRemoved(link->contentsMargins());
        // The promotion message may stand anywhere from its highest start to just above the link.
        const QRect message(TwipsRect(240, 749, 2175, 3960 - 90 - 749));
        QVERIFY(WorstContrast(background, message, PromotionTextColour()) >= 4.5);
        const QRect selectHint = testing::Control<QWidget>(window, "lblSelect")->geometry();
        QVERIFY(WorstContrast(background, selectHint, PromotionTextColour()) >= 4.5);
        QVERIFY(WorstContrast(background, moreInfo, LinkColour()) >= 4.5);
    }

    // Painted in part, as a repaint paints it, the main window's picture shows every
    // piece that the part reaches, as painted whole: the heading, the divider, the plate
    // under the link, the column and the stage. (Smoothed edges may round a step apart.)
    void backgroundPaintedInPartMatchesTheWhole_data() {
        QTest::addColumn<QRect>("part");
        QTest::newRow("heading text") << QRect(60, 20, 40, 12);
        QTest::newRow("heading ball") << QRect(14, 16, 8, 8);
        QTest::newRow("rule") << QRect(100, 42, 30, 3);
        QTest::newRow("divider") << QRect(174, 100, 5, 40);
        QTest::newRow("link plate") << QRect(kLink.left() + 10, kLink.top() - 2, 20, 4);
        QTest::newRow("message") << QRect(20, 120, 140, 60);
        QTest::newRow("stage") << QRect(300, 100, 80, 80);
    }
    void backgroundPaintedInPartMatchesTheWhole() {
        QFETCH(QRect, part);
        const QSize size(593, 297);
        const auto paint = [&size](const QRect* clip) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            if (clip != nullptr) {
                painter.setClipRect(*clip);
            }
            art::PaintBackground(painter, size, kLink);
            return image;
        };
        const QImage whole = paint(nullptr);
        const QImage inPart = paint(&part);
        int worst = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const QColor a = whole.pixelColor(x, y);
                const QColor b = inPart.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        }
        QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    }

    void splashStripTakesBlackLabels() {
        for (const QSize size : {TwipsSize(5520, 2610), TwipsSize(5550, 2640)}) {
            const QPixmap splash = art::SplashPicture(size, Twips(2280));
            QVERIFY(WorstContrast(splash, TwipsRect(120, 2280, 3165, 225), Qt::black) >= 7.0);
            QVERIFY(WorstContrast(splash, TwipsRect(1440, 2280, 3885, 225), Qt::black) >= 7.0);
        }
    }

    void linkColourReadsOnDialogs() {
        const QColor dialog = QGuiApplication::palette().color(QPalette::Window);
        QVERIFY(Contrast(LinkColour(), dialog) >= 4.5);
        QVERIFY(Contrast(LinkColour(), Qt::white) >= 4.5);
        QLabel label;
        StyleAsLink(&label, 8.25, true);
        QCOMPARE(label.palette().color(QPalette::WindowText), LinkColour());
        QVERIFY(label.font().underline() && label.font().bold());
        QCOMPARE(label.font().pointSizeF(), 8.25);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(SansFont(9.75, FontStyle::Underline).bold(), false);
    }
};

QTEST_MAIN(TstArtwork)
#include "tst_artwork.moc"
