#pragma once

class QWidget;

// How a screen reader meets the program's own controls: a clickable label as a link
// or a button, a paragraph text a paragraph at a time, a picture as ground.
namespace numbrio {

// Puts the program's controls before a screen reader as they are meant; once, before
// the first of them is made (every such control's constructor calls it).
void InstallAccessibleControls();

// A control that only leads the eye (a row of dots, say): a screen reader passes over it.
void PassOverForScreenReaders(QWidget* control);

} // namespace numbrio
