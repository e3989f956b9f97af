#pragma once

class QWidget;

// How the program's windows stand on the desktop: their frame and their place.
namespace numbrio {

// The frame of every dialog and message box: a title bar with a close button and
// nothing else, so that neither a window manager nor a compositor offers to minimise
// or maximise it (the program's own bar where Qt would draw one). A message box left
// to Qt's own flags names no window functions, and X11 window managers then offer
// them all. The window asks for no task-bar button: the main window's stands for it.
void UseDialogFrame(QWidget& window);

// Moves a top-level window to the middle of the screen's available area; done
// before the first show, so the window never appears elsewhere first.
void CentreOnScreen(QWidget& window);

} // namespace numbrio
