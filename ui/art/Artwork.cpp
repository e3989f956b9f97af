#include "ui/art/Artwork.h"

#include "model/Catalogue.h"
#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "ui/art/Canvas.h"
#include "ui/art/Colour.h"
#include "ui/art/Shapes.h"
#include "ui/art/TextFitting.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace numbrio::art {

namespace {

// ---- Layouts --------------------------------------------------------------------------------

// The light behind a picture's balls: a teal glow, rays fanning from its centre and
// faint confetti balls, in the picture's own pixels.
struct StageLight {
    QPointF centre;
    double glowRadius;
    int glowAlpha;
    double rayLength;
    int rayCount;
    int rayAlpha;
    int confettiCount;
    int confettiAlpha;
    unsigned confettiSeed;
};

void DrawStage(QPainter& painter, const QRectF& area, const StageLight& light) {
    painter.save();
    // Within the region being painted, when only part of the picture is.
    painter.setClipRect(area, Qt::IntersectClip);
    QRadialGradient glow(light.centre, light.glowRadius);
    glow.setColorAt(0.0, WithAlpha(kTeal, light.glowAlpha));
    glow.setColorAt(1.0, WithAlpha(kTeal, 0));
    painter.fillRect(area, glow);
    DrawRays(painter, light.centre, light.rayLength, light.rayCount, light.rayAlpha);
    DrawBallConfetti(painter, area, light.confettiCount, light.confettiAlpha, light.confettiSeed);
    painter.restore();
}

// The main window's background (593 x 297 pixels): the promotion column on the left,
// the stage of the panels right of its divider.
namespace background {
constexpr double kColumnInset = 8; // from the picture's edges
constexpr double kColumnWidth = 161;
constexpr double kCornerRadius = 8;
constexpr double kDividerX = 176.5;  // on a pixel's middle, so the line stays sharp
constexpr double kDividerInset = 16; // the divider fades out this far from top and bottom
constexpr double kStageLeft = 177;
// Behind the middle of the panels.
const StageLight kLight{.centre = {372, 148}, .glowRadius = 250, .glowAlpha = 200,
                        .rayLength = 420, .rayCount = 36, .rayAlpha = 16,
                        .confettiCount = 26, .confettiAlpha = 22, .confettiSeed = 7u};
// "Did you know...?" heads the column, above the highest a message ever starts.
const QRectF kHeading(16, 14, 145, 26);
constexpr double kHeadingBallInset = 9;
constexpr double kHeadingBallRadius = 7.5;
constexpr double kHeadingTextInset = 23;
constexpr double kHeadingPixels = 13;
constexpr double kRuleY = 43.5;
// How far past its outline a shape's smoothed edge or a ball's shadow may reach, in pixels.
constexpr double kSoftEdge = 4;
// How far the rim of the light plate under a link reaches out of the link's rectangle
// (left, top, right, bottom) in pixels.
constexpr double kPlateLeft = 6;
constexpr double kPlateTop = 3;
constexpr double kPlateRight = 4;
constexpr double kPlateBottom = 3;
} // namespace background

// The splash picture, on the splash window's own grid (368 x 174 pixels): the dark
// stage above, the light strip for the address and version labels below.
namespace splash {
constexpr double kStripAboveLabels = 6; // the light strip starts this far above the labels
constexpr double kSeamAboveStrip = 1.5; // a gold seam over the strip's edge
constexpr double kSeamHeight = 2;
const StageLight kLight{.centre = {280, 70}, .glowRadius = 170, .glowAlpha = 220,
                        .rayLength = 320, .rayCount = 32, .rayAlpha = 18,
                        .confettiCount = 14, .confettiAlpha = 18, .confettiSeed = 11u};
// Text baselines from the left edge and the top.
const QPointF kLotteryBaseline(20, 46);
constexpr double kLotteryPixels = 19;
const QPointF kNameBaseline(17, 91);
const QPointF kNameShadowOffset(1, 2);
constexpr double kNamePixels = 40;
constexpr double kNameGradientTop = 56;
constexpr double kNameGradientBottom = 96;
const QPointF kTaglineBaseline(20, 116);
constexpr double kTaglinePixels = 11;
} // namespace splash

} // namespace

// ---- Public pictures ------------------------------------------------------------------------

namespace {

constexpr double kPanelBallRadius = 16.5;

// A panel's name fills the space left of its first ball.
QRectF PanelNameBox(QSize size, const std::vector<QRect>& ballRects) {
    double firstBallLeft = size.width();
    for (const QRect& rect : ballRects) {
        firstBallLeft = std::min(firstBallLeft, QRectF(rect).center().x() - kPanelBallRadius);
    }
    return QRectF(7, 3, std::max(20.0, firstBallLeft - 7 - 7), size.height() - 6);
}

FittedText FitPanelName(const Lotto& game, const QRectF& nameBox) {
    return FitText(ToQString(game.Name()), nameBox.size(), 14, kSmallestNamePixels, 3, true);
}

// An odds logo's name stands above its row of small balls, with room for three lines.
const QRectF kOddsNameBox(4, 2, 58, 36);
constexpr double kOddsBallRadius = 4.5;

FittedText FitOddsName(const Lotto& game) {
    return FitText(ToQString(game.Name()), kOddsNameBox.size(), 12, kSmallestNamePixels, 3, true);
}

NameSetting SettingOf(const FittedText& fitted) {
    return {fitted.lines, fitted.font.pixelSize(), fitted.font.stretch(), fitted.scaleX};
}

// A game's panel logo; the name's fitting is worked out on the first painting and kept.
void PaintPanel(QPainter& painter, const Lotto& game, QSize size,
                const std::vector<QRect>& ballRects, std::optional<FittedText>& fittedName) {
    BeginPainting(painter);
    const QColor colour = GameColour(game);
    const QRectF frame(0, 0, size.width(), size.height());
    DrawPlate(painter, frame, 9.0, colour);

    constexpr double kBallRadius = kPanelBallRadius;
    const int mainCount = std::clamp<int>(game.MainBalls(), 0, static_cast<int>(ballRects.size()));

    // The grooves: one under the main balls, one under the extra balls.
    const auto trayOver = [&](int first, int last) {
        const QPointF a = QRectF(ballRects[first]).center();
        const QPointF b = QRectF(ballRects[last]).center();
        return QRectF(a.x() - kBallRadius - 2.5, a.y() - kBallRadius - 2.5,
                      b.x() - a.x() + 2 * kBallRadius + 5.0, 2 * kBallRadius + 5.0);
    };
    if (mainCount > 0) {
        DrawTray(painter, trayOver(0, mainCount - 1), colour);
    }
    const int lastIndex = static_cast<int>(ballRects.size()) - 1;
    if (lastIndex >= mainCount) {
        DrawTray(painter, trayOver(mainCount, lastIndex), colour);
        if (mainCount > 0) {
            const double gapLeft =
                QRectF(ballRects[mainCount - 1]).center().x() + kBallRadius + 2.5;
            const double gapRight = QRectF(ballRects[mainCount]).center().x() - kBallRadius - 2.5;
            if (gapRight - gapLeft >= 8.0) {
                DrawPlusSign(
                    painter,
                    QPointF((gapLeft + gapRight) / 2, QRectF(ballRects[mainCount]).center().y()),
                    std::min(9.0, gapRight - gapLeft - 4.0), WithAlpha(Qt::white, 220));
            }
        }
    }
    for (int i = 0; i <= lastIndex; ++i) {
        DrawBall(painter, QRectF(ballRects[i]).center(), kBallRadius,
                 i < mainCount ? kMainBall : kExtraBall);
    }

    const QRectF nameBox = PanelNameBox(size, ballRects);
    if (!fittedName) {
        fittedName = FitPanelName(game, nameBox);
    }
    DrawFittedText(painter, nameBox, *fittedName, Qt::white, WithAlpha(Qt::black, 120));
}

QRectF MoreInfoPlateF(const QRect& link) {
    using namespace background;
    return QRectF(link).adjusted(-kPlateLeft, -kPlateTop, kPlateRight, kPlateBottom);
}

} // namespace

std::function<void(QPainter&)> PanelPainter(std::shared_ptr<const Lotto> game, QSize size,
                                            std::vector<QRect> ballRects) {
    auto name = std::make_shared<std::optional<FittedText>>();
    return
        [game = std::move(game), size, ballRects = std::move(ballRects), name](QPainter& painter) {
            PaintPanel(painter, *game, size, ballRects, *name);
        };
}

QRect MoreInfoPlate(const QRect& link) {
    return MoreInfoPlateF(link).toAlignedRect();
}

void PaintBackground(QPainter& painter, QSize size, const QRect& link) {
    using namespace background;
    BeginPainting(painter);
    const QRectF area(0, 0, size.width(), size.height());
    // A new promotion message repaints the column alone: the stage's light and rays
    // are drawn only when the region being painted reaches them.
    const QRectF painted = painter.hasClipping() ? painter.clipBoundingRect() : area;
    DrawBackdrop(painter, area);

    // Behind the panels, kept off the promotion column.
    const QRectF stage(kStageLeft, 0, size.width() - kStageLeft, size.height());
    if (stage.intersects(painted)) {
        DrawStage(painter, stage, kLight);
    }

    // The promotion column: a dark card that keeps the white message readable.
    const QRectF column(kColumnInset, kColumnInset, kColumnWidth, size.height() - 2 * kColumnInset);
    painter.save();
    painter.setBrush(WithAlpha(QColor(0x04, 0x0E, 0x22), 150));
    painter.setPen(QPen(WithAlpha(Qt::white, 34), 1.0));
    painter.drawRoundedRect(column.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.restore();

    // The heading, the divider and the plate are drawn only where the painted region
    // reaches them (with room for their soft edges): a message repaints none of them.
    const auto reaches = [&painted](const QRectF& part) {
        return part.adjusted(-kSoftEdge, -kSoftEdge, kSoftEdge, kSoftEdge).intersects(painted);
    };
    // The heading's text may run long in a translation: the whole band above the rule.
    if (reaches(QRectF(0, 0, size.width(), kRuleY))) {
        DrawBall(painter, QPointF(kHeading.left() + kHeadingBallInset, kHeading.center().y()),
                 kHeadingBallRadius, kExtraBall);
        painter.save();
        painter.setFont(ArtFont(kHeadingPixels, true));
        painter.setPen(kGold);
        painter.drawText(kHeading.adjusted(kHeadingTextInset, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         QCoreApplication::translate("numbrio::art", "Did you know...?"));
        painter.restore();
        painter.save();
        QLinearGradient rule(QPointF(kHeading.left(), 0), QPointF(column.right(), 0));
        rule.setColorAt(0.0, WithAlpha(kGold, 170));
        rule.setColorAt(1.0, WithAlpha(kGold, 0));
        painter.setPen(QPen(QBrush(rule), 1.0));
        painter.drawLine(QPointF(kHeading.left(), kRuleY), QPointF(column.right(), kRuleY));
        painter.restore();
    }

    // A slim divider between the column and the panels.
    if (reaches(QRectF(kDividerX - 0.5, kDividerInset, 1, size.height() - 2 * kDividerInset))) {
        painter.save();
        QLinearGradient divider(QPointF(0, kDividerInset),
                                QPointF(0, size.height() - kDividerInset));
        divider.setColorAt(0.0, WithAlpha(Qt::white, 0));
        divider.setColorAt(0.5, WithAlpha(Qt::white, 70));
        divider.setColorAt(1.0, WithAlpha(Qt::white, 0));
        painter.setPen(QPen(QBrush(divider), 1.0));
        painter.drawLine(QPointF(kDividerX, kDividerInset),
                         QPointF(kDividerX, size.height() - kDividerInset));
        painter.restore();
    }

    // A light plate under "More info..." so the blue link reads on the dark picture; its
    // rim lies just outside the label.
    const QRectF moreInfo = MoreInfoPlateF(link);
    if (reaches(moreInfo)) {
        painter.save();
        painter.setBrush(kPaper);
        painter.setPen(QPen(WithAlpha(kGold, 220), 1.0));
        painter.drawRoundedRect(moreInfo.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                                kCornerRadius);
        painter.restore();
    }
}

QPixmap SplashPicture(QSize size, int labelsTop) {
    if (size.isEmpty()) {
        return {};
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    // Drawn on the splash window's own grid and stretched to the size asked for.
    const QSizeF design = QSizeF(TwipsSize(5520, 2610));
    painter.scale(size.width() / design.width(), size.height() / design.height());
    const double stripTop = labelsTop - splash::kStripAboveLabels;
    const QRectF top(0, 0, design.width(), stripTop);
    painter.save();
    painter.setClipRect(top);
    DrawBackdrop(painter, top);
    DrawStage(painter, top, splash::kLight);

    // A handful of numbered balls, as if just drawn.
    struct SplashBall {
        QPointF centre;
        double radius;
        const BallShades* shades;
        const char* number;
        bool lightInk;
    };
    const std::array<SplashBall, 6> balls{{{{236, 104}, 16, &kMainBall, "7", false},
                                           {{274, 66}, 21, &kMainBall, "19", false},
                                           {{318, 40}, 17, &kRedBall, "31", true},
                                           {{316, 96}, 23, &kMainBall, "42", false},
                                           {{352, 124}, 14, &kExtraBall, "5", false},
                                           {{232, 30}, 12, &kBlueBall, "11", true}}};
    for (const SplashBall& ball : balls) {
        DrawNumberedBall(painter, ball.centre, ball.radius, *ball.shades,
                         QString::fromLatin1(ball.number),
                         ball.lightInk ? QColor(Qt::white) : QColor(0x1A, 0x1F, 0x2B));
    }

    painter.setFont(ArtFont(splash::kLotteryPixels, false));
    painter.setPen(WithAlpha(Qt::white, 230));
    painter.drawText(splash::kLotteryBaseline,
                     QCoreApplication::translate("numbrio::art", "Lottery"));
    painter.setFont(ArtFont(splash::kNamePixels, true));
    QLinearGradient goldText(QPointF(0, splash::kNameGradientTop),
                             QPointF(0, splash::kNameGradientBottom));
    goldText.setColorAt(0.0, QColor(0xFF, 0xE9, 0x9A));
    goldText.setColorAt(1.0, QColor(0xF2, 0xB5, 0x1E));
    painter.setPen(WithAlpha(Qt::black, 110));
    painter.drawText(splash::kNameBaseline + splash::kNameShadowOffset,
                     QCoreApplication::translate("numbrio::art", "Numbrio"));
    painter.setPen(QPen(QBrush(goldText), 1));
    painter.drawText(splash::kNameBaseline, QCoreApplication::translate("numbrio::art", "Numbrio"));
    painter.setFont(ArtFont(splash::kTaglinePixels, false));
    painter.setPen(WithAlpha(Qt::white, 200));
    painter.drawText(
        splash::kTaglineBaseline,
        QCoreApplication::translate("numbrio::art", "Lucky numbers for %1 lotteries").arg(kGames));
    painter.restore();

    // The light strip for the address and version labels, with a gold seam.
    const QRectF strip(0, stripTop, design.width(), design.height() - stripTop);
    QLinearGradient paper(strip.topLeft(), strip.bottomLeft());
    paper.setColorAt(0.0, Qt::white);
    paper.setColorAt(1.0, QColor(0xE8, 0xED, 0xF3));
    painter.fillRect(strip, paper);
    painter.fillRect(
        QRectF(0, stripTop - splash::kSeamAboveStrip, design.width(), splash::kSeamHeight), kGold);
    return pixmap;
}

QPixmap OddsLogo(const Lotto* game) {
    const QSize size(66, 50);
    if (game == nullptr) {
        return SyndicateLogo(size);
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    const QRectF box(0, 0, size.width(), size.height());
    const QColor colour = GameColour(*game);
    DrawPlate(painter, box, 8, colour);
    DrawFittedText(painter, kOddsNameBox, FitOddsName(*game), Qt::white,
                   WithAlpha(Qt::black, 120));
    // A short row of balls: white for the main draw, gold when the game has extra balls.
    const double radius = kOddsBallRadius;
    const double y = size.height() - radius - 2.0;
    const double step = radius * 2.2;
    const bool extra = game->ExtraBalls() > 0;
    for (int i = 0; i < 3; ++i) {
        DrawBall(painter, QPointF(box.center().x() + (i - 1) * step, y), radius,
                 (extra && i == 2) ? kExtraBall : kMainBall);
    }
    return pixmap;
}

QPixmap SyndicateLogo(QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    DrawSyndicateEmblem(painter, QRectF(0, 0, size.width(), size.height()));
    return pixmap;
}

QPixmap KeptPicture(const char* name, QSize size, QPixmap (*paint)(QSize)) {
    const QString key = QStringLiteral("numbrio/%1/%2x%3@%4")
                            .arg(QLatin1String(name))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ScreenRatio());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = paint(size);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

NameSetting PanelLogoNameSetting(const Lotto& game, QSize size,
                                 const std::vector<QRect>& ballRects) {
    return SettingOf(FitPanelName(game, PanelNameBox(size, ballRects)));
}

NameSetting OddsLogoNameSetting(const Lotto& game) {
    return SettingOf(FitOddsName(game));
}

} // namespace numbrio::art
