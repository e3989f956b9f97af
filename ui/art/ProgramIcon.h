#pragma once

#include <QIcon>

// The program's icon, and the loading of Qt's image plug-ins.
namespace numbrio::art {

// The program icon, for windows and the desktop entry: the same icon every time.
QIcon ProgramIcon();

// Loads Qt's image format plugins, which the first picture read from a file would
// otherwise load inside the first opening of a window.
void PrepareImageReading();

} // namespace numbrio::art
