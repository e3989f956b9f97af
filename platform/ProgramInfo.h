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

// "Version 1.0 (build 7)"
inline std::string VersionText() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
           " (build " + std::to_string(kVersionRevision) + ")";
}

} // namespace numbrio::info
