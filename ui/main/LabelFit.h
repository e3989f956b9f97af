#pragma once

class QLabel;

namespace numbrio {

// Keeps a one-line label's text inside its fixed width when the desktop's sans-serif
// face runs wider than the design's: the font is narrowed first, then made smaller,
// never below a legible floor. The label's geometry does not change.
void FitTextToWidth(QLabel* label);

} // namespace numbrio
