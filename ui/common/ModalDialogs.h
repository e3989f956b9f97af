#pragma once

class QWidget;

// While a modal dialog is open the windows under it answer to nothing, yet a window
// manager or compositor may still raise one of them, give it the keyboard or ask it to
// close: the dialog would then hide behind a window that takes no input, or go with
// it. These keep the open modal dialog in charge.
namespace numbrio {

// Once for the application: a window the open modal dialog blocks refuses every
// request to close, as its own close button does, and when it is activated the
// dialog is brought forward again.
void KeepModalDialogsInCharge();

// True when the open modal dialog blocks window (an ordinary window or dialog, not
// the modal dialog itself nor a pop-up of its own).
bool BlockedByModalDialog(const QWidget& window);

// Brings the open modal dialog back: un-minimised, raised and given the keyboard.
// False when no modal dialog is open.
bool BringModalDialogForward();

} // namespace numbrio
