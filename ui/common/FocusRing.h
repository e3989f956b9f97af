#pragma once

class QPainter;
class QPalette;
class QRect;

// The ring that shows which control has the keyboard, drawn by the controls that paint
// their own.
namespace numbrio {

// Width of the focus ring, in pixels.
inline constexpr int kFocusRingWidth = 3;
// A focus ring inside rect that shows on light and dark pictures alike.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette);

} // namespace numbrio
