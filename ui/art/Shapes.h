#pragma once

#include "ui/art/Colour.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The shapes the pictures are made of: balls, plates, trays, rays, confetti.
namespace numbrio::art {

// A glossy ball: a soft contact shadow, a sphere lit from the upper left, a fine rim.
void DrawBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades);

// A ball with its number, for the splash and the logos.
void DrawNumberedBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades,
                      const QString& number, const QColor& ink = QColor(0x1A, 0x1F, 0x2B));

// A rounded plate shaded from top to bottom, with a fine dark border and an inner glint.
void DrawPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& colour);

// A sunken groove the balls rest in.
void DrawTray(QPainter& painter, const QRectF& rect, const QColor& colour);

void DrawPlusSign(QPainter& painter, QPointF centre, double size, const QColor& colour);

// Faint ball outlines scattered from a fixed seed, so the picture is the same at every start.
void DrawBallConfetti(QPainter& painter, const QRectF& area, int count, int alpha, unsigned seed);

// Soft rays fanning out from a point behind the panels.
void DrawRays(QPainter& painter, QPointF origin, double length, int count, int alpha);

// The program's night-sea backdrop shared by the main window and the splash.
void DrawBackdrop(QPainter& painter, const QRectF& area);

// The syndicate's emblem in a box of the given size: three balls joined in a ring
// above the name, on a violet plate.
void DrawSyndicateEmblem(QPainter& painter, const QRectF& box);

} // namespace numbrio::art
