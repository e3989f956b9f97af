#pragma once

// The exit statuses the program's two front ends share, the terminal's and the window's.
namespace numbrio {

// The program could not do what was asked: output that could not be written,
// a settings file that could not be read, nothing to draw, no display for the window.
inline constexpr int kFailure = 1;
// A command line the program does not understand.
inline constexpr int kUsageError = 2;

} // namespace numbrio
