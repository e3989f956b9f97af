#pragma once

#include <string>
#include <string_view>

// The program's version information, shared by the splash and the About window.
namespace numbrio::info {

inline constexpr int kVersionMajor = NUMBRIO_VERSION_MAJOR;
inline constexpr int kVersionMinor = NUMBRIO_VERSION_MINOR;
inline constexpr int kVersionRevision = NUMBRIO_VERSION_PATCH;

inline constexpr std::string_view kProductName = "Lottery Numbrio";
inline constexpr std::string_view kTitle = "Numbrio"; // title of message boxes
// The name of the desktop entry (without ".desktop") and of the AppStream component;
// the windows carry it as their Wayland app_id and X11 window class, so that desktops
// match them to the entry's launcher and icon.
inline constexpr std::string_view kDesktopId = "com.example.numbrio";

inline constexpr std::string_view kComments =
    "This program can be used as a tool to generate random numbers for their respective "
    "lotteries. No claim is made that the numbers generated will guarantee the user of winning "
    "any cash prizes. Also, the promotions contained in this program are not to be associated in "
    "any way with the function of the program as a random number generator. Lottery Numbrio is "
    "given away free of charge and may be copied and passed on freely, as long as it is not sold "
    "or changed.";

// "Version 1.0 (build 7)"
inline std::string VersionText() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
           " (build " + std::to_string(kVersionRevision) + ")";
}

} // namespace numbrio::info
