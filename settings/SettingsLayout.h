#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Everything the settings file holds: where it is, its sections and keys, and
// how readers turn its texts into values.
namespace numbrio::settings {

inline constexpr std::string_view kFileName = "Numbrio.ini";

inline constexpr std::string_view kSectionVisible = "lotteryvisible"; // key: game Key, "1"/"0"
inline constexpr std::string_view kSectionOrder = "lotteryorder"; // key: game Key, "0".."4"/"-1"
inline constexpr std::string_view kSectionOdds = "odds";
inline constexpr std::string_view kKeyViewAll = "viewall"; // "1" list all games, "0" played only
inline constexpr std::string_view kSectionLeague = "league";
inline constexpr std::string_view kKeySortBy = "sortby"; // "0" by odds, "1" by lottery

// The settings file every reader and writer uses: the one chosen at start-up
// (SettingsLocation.h), or the program folder's when no choice was made.
std::filesystem::path SettingsFilePath();

// The leading decimal number of the text, 0 when there is none.
double ToNumber(std::string_view text);
// The number rounded to the nearest integer, halves to even, kept in 16 bits.
std::int16_t ToWholeNumber(std::string_view text);
// A nonzero number is true.
bool ToFlag(std::string_view text);

// Shorthands for one entry of the settings file at SettingsFilePath().
std::string Read(std::string_view section, std::string_view key);
void Write(std::string_view section, std::string_view key, std::string_view value);

} // namespace numbrio::settings
