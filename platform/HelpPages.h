#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace numbrio {

// Help pages the program ships beside its executable.
inline constexpr std::string_view kHelpWelcome = "welcome.html";
inline constexpr std::string_view kHelpOptions = "options.html";
inline constexpr std::string_view kHelpOdds = "odds.html";
inline constexpr std::string_view kHelpLeague = "league.html";
inline constexpr std::string_view kHelpLines = "lines.html";
inline constexpr std::string_view kHelpNumbers = "numbers.html";

// The file of a help page named without any folder, if it is in the program folder.
// Only the program's own pages are opened from disk: a name with a folder in it
// could reach any file the user can read.
std::optional<std::filesystem::path> HelpPageFile(std::string_view name);

// The file address of an absolute path, built from its bytes: every byte but
// letters, digits and "-._~/" is percent-encoded, so a folder whose name is in
// no particular encoding is still found.
std::string FileAddress(const std::filesystem::path& file);

} // namespace numbrio
