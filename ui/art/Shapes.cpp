/*
 * Paints the shapes the pictures share: balls, plates, trays, plus signs, confetti, rays, the
 * backdrop and the syndicate emblem. Every function except DrawBackdrop saves the painter and
 * restores it before returning, and DrawBackdrop only fills, so a caller's pen, brush and
 * transform come back unchanged. Sizes scale from the given radius, rectangle or unit. The emblem
 * combines the ball and plate with the fitted-text helpers.
 */
#include "ui/art/Shapes.h"

#include "model/modNumbrio.h"
#include "ui/art/TextFitting.h"
#include "ui/common/QtText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace numbrio::art {

// A glossy ball: a soft contact shadow, a sphere lit from the upper left, a fine rim.
void DrawBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Qt uses the first stop's colour inside 0.78, so the shadow is solid out to about 0.87 radius
    // and fades by 1.12. The ball drawn next hides most of it, leaving a soft fringe mostly below.
    QRadialGradient shadow(centre + QPointF(0, radius * 0.18), radius * 1.12);
    shadow.setColorAt(0.78, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, radius * 0.18), radius * 1.12, radius * 1.12);

    const QPointF light = centre + QPointF(-radius * 0.38, -radius * 0.45);
    // The focal point at the light sets the glint off-centre. The gradient's wider 1.18 radius
    // means the rim shade reaches only the edge farthest from the light.
    QRadialGradient sphere(centre + QPointF(-radius * 0.12, -radius * 0.16), radius * 1.18, light);
    sphere.setColorAt(0.0, shades.glint);
    sphere.setColorAt(0.22, shades.glint);
    sphere.setColorAt(0.55, shades.body);
    sphere.setColorAt(0.86, shades.body.darker(108));
    sphere.setColorAt(1.0, shades.rim);
    painter.setBrush(sphere);
    painter.setPen(QPen(shades.rim.darker(125), 0.8));
    painter.drawEllipse(centre, radius, radius);

    // Light bouncing back from below keeps the lower edge from going flat.
    painter.setPen(Qt::NoPen);
    QRadialGradient bounce(centre + QPointF(0, radius * 0.95), radius * 0.7);
    bounce.setColorAt(0.0, WithAlpha(Qt::white, 70));
    bounce.setColorAt(1.0, WithAlpha(Qt::white, 0));
    painter.setBrush(bounce);
    // Drawn 0.6 inside the radius, so the glow stays clear of the 0.8-wide rim pen, which reaches
    // 0.4 inward.
    painter.drawEllipse(centre, radius - 0.6, radius - 0.6);
    painter.restore();
}

// A ball with its number, for the splash and the logos.
void DrawNumberedBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades,
                      const QString& number, const QColor& ink) {
    DrawBall(painter, centre, radius, shades);
    // An empty number leaves a plain ball.
    if (number.isEmpty()) {
        return;
    }
    painter.save();
    // Digits are bold at 0.95 of the radius and centred in the ball's bounding square; a radius of
    // 10 rounds to 10-pixel text.
    painter.setFont(ArtFont(radius * 0.95, true));
    painter.setPen(ink);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, number);
    painter.restore();
}

// A rounded plate shaded from top to bottom, with a fine dark border and an inner glint.
void DrawPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& colour) {
    painter.save();
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, colour.lighter(128));
    fill.setColorAt(0.5, colour);
    fill.setColorAt(1.0, colour.darker(135));
    painter.setBrush(fill);
    painter.setPen(QPen(colour.darker(190), 1.0));
    // Inset by half a unit so the 1-wide border lies inside rect rather than half outside it.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    QLinearGradient glint(rect.topLeft(), rect.bottomLeft());
    glint.setColorAt(0.0, WithAlpha(Qt::white, 70));
    glint.setColorAt(0.5, WithAlpha(Qt::white, 0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(glint), 1.0));
    // The glint ring sits one unit inside the border, with the corner radius cut to match. It
    // fades out by half height, so only the upper edge lights.
    painter.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    painter.restore();
}

// A sunken groove the balls rest in.
void DrawTray(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.save();
    // A corner radius of half the height makes both ends fully round.
    const double radius = rect.height() / 2.0;
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, WithAlpha(colour.darker(220), 150));
    fill.setColorAt(1.0, WithAlpha(colour.darker(150), 90));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect, radius, radius);
    // Dark at the top and light at the bottom, the edge reads as a groove cut into the surface.
    QLinearGradient edge(rect.topLeft(), rect.bottomLeft());
    edge.setColorAt(0.0, WithAlpha(Qt::black, 60));
    edge.setColorAt(0.6, WithAlpha(Qt::black, 0));
    edge.setColorAt(1.0, WithAlpha(Qt::white, 60));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(edge), 1.0));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void DrawPlusSign(QPainter& painter, QPointF centre, double size, const QColor& colour) {
    painter.save();
    // Strokes are size / 3.2 wide with round caps that add half a width at each end; size 16 gives
    // 5-wide arms spanning about 21.
    painter.setPen(QPen(colour, size / 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre - QPointF(size / 2, 0), centre + QPointF(size / 2, 0));
    painter.drawLine(centre - QPointF(0, size / 2), centre + QPointF(0, size / 2));
    painter.restore();
}

// Faint ball outlines scattered from a fixed seed, so the picture is the same at every start.
void DrawBallConfetti(QPainter& painter, const QRectF& area, int count, int alpha, unsigned seed) {
    painter.save();
    unsigned state = seed;
    const auto next = [&state] {
        // A linear congruential step that wraps modulo 2^32. The top 24 bits over 2^24 give a
        // value in [0, 1), the same sequence for the same seed.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const QPointF centre(area.left() + next() * area.width(),
                             area.top() + next() * area.height());
        // Radii run from 5 to just under 22.
        const double radius = 5.0 + next() * 17.0;
        painter.setPen(QPen(WithAlpha(Qt::white, alpha), 1.0));
        // Integer division makes the fill a third of the outline's alpha, so 30 gives 10.
        painter.setBrush(WithAlpha(Qt::white, alpha / 3));
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

// Soft rays fanning out from a point behind the panels.
void DrawRays(QPainter& painter, QPointF origin, double length, int count, int alpha) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Stepping by two paints every other wedge and leaves gaps between them; count 24 gives 12
    // rays of 15 degrees each.
    for (int i = 0; i < count; i += 2) {
        const double a0 = 2 * std::numbers::pi * i / count;
        const double a1 = 2 * std::numbers::pi * (i + 1) / count;
        QPainterPath wedge(origin);
        wedge.lineTo(origin + QPointF(std::cos(a0), std::sin(a0)) * length);
        wedge.lineTo(origin + QPointF(std::cos(a1), std::sin(a1)) * length);
        wedge.closeSubpath();
        // Each wedge fades from alpha at the origin to clear at length.
        QRadialGradient fade(origin, length);
        fade.setColorAt(0.0, WithAlpha(Qt::white, alpha));
        fade.setColorAt(1.0, WithAlpha(Qt::white, 0));
        painter.setBrush(fade);
        painter.drawPath(wedge);
    }
    painter.restore();
}

// The program's night-sea backdrop shared by the main window and the splash.
void DrawBackdrop(QPainter& painter, const QRectF& area) {
    // Corner to corner, with night at both ends and deep sea just past the middle.
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0.0, kNight);
    base.setColorAt(0.55, kDeepSea);
    base.setColorAt(1.0, kNight);
    painter.fillRect(area, base);
}

// The syndicate's emblem in a box of the given size: three balls joined in a ring
// above the name, on a violet plate.
void DrawSyndicateEmblem(QPainter& painter, const QRectF& box) {
    painter.save();
    // Corner radius is 16% of the shorter side.
    DrawPlate(painter, box, std::min(box.width(), box.height()) * 0.16, kSyndicate);
    // Measures are in units of a 66 x 50 box, and unit takes the tighter ratio so proportions
    // hold: a 132 x 50 box still gives unit 1.
    const double unit = std::min(box.width() / 66.0, box.height() / 50.0);
    // Three players' balls held together by one gold ring: the syndicate.
    const QPointF hub(box.center().x(), box.top() + box.height() * 0.36);
    const double reach = 8.0 * unit;
    const double radius = 5.6 * unit;
    painter.setPen(QPen(kGold, 1.6 * unit));
    painter.setBrush(WithAlpha(Qt::black, 40));
    painter.drawEllipse(hub, reach, reach);
    for (int i = 0; i < 3; ++i) {
        // Angles start straight up at -pi/2 and step a third of a turn, so the extra ball sits on
        // top and the two main balls sit lower right and lower left.
        const double angle = std::numbers::pi * (-0.5 + 2.0 * i / 3.0);
        DrawBall(painter, hub + QPointF(std::cos(angle), std::sin(angle)) * reach, radius,
                 i == 0 ? kExtraBall : kMainBall);
    }
    // The name takes the band from 67% to 97% of the height, 3 units in from each side.
    const QRectF nameBox(box.left() + 3 * unit, box.top() + box.height() * 0.67,
                         box.width() - 6 * unit, box.height() * 0.30);
    // Sizes from 12 units down to 7 pixels are tried on a single line. If none fits, FitText
    // squeezes the letters rather than clip them.
    const FittedText name = FitText(ToQString(kSyndicateTitle), nameBox.size(),
                                    static_cast<int>(12 * unit), 7, 1, true);
    DrawFittedText(painter, nameBox, name, Qt::white, WithAlpha(Qt::black, 110));
    painter.restore();
}

} // namespace numbrio::art
