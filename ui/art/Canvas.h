#pragma once

#include <QPixmap>
#include <QSize>

class QPainter;

// What every picture is painted on.
namespace numbrio::art {

// The device pixel ratio pictures are painted for: the screen's, at least 1.
double ScreenRatio();
// A transparent pixmap of the given device-independent size, dense enough for the screen.
QPixmap NewCanvas(QSize size);
// Smooth edges, text and scaled pictures.
void BeginPainting(QPainter& painter);

} // namespace numbrio::art
