#pragma once

#include <QPixmap>

#include <functional>

class QLabel;

namespace numbrio::art {

// Shows on label the picture paint makes, painted for the pixel ratio of the screen
// the label's window is on, and paints it anew when the window comes to a screen of
// another ratio. Called again, it replaces the picture and its painter.
void ShowScreenPicture(QLabel& label, std::function<QPixmap()> paint);

} // namespace numbrio::art
