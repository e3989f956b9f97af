#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Where the settings file lives: beside the program when the program may write
// there (the portable layout), otherwise in the user's configuration folder, so
// that a system-wide install keeps every user's choices. Decided once at start.
namespace numbrio::settings {

enum class SettingsMode {
    ProgramFolder, // the program folder is writable: the file beside the program
    PerUser,       // $XDG_CONFIG_HOME/numbrio/Numbrio.ini, first a copy of the installed file
    Installed,     // no per-user file could be made: the installed file, as it is
};

struct SettingsLocation {
    std::filesystem::path file;
    SettingsMode mode = SettingsMode::ProgramFolder;
};

// Whether choosing the location may make what is missing. ReadOnly changes
// nothing on disk and gives the file the program would read: the installed file
// as long as the per-user copy has not been made.
enum class Preparation { MakeMissing, ReadOnly };

// Looks up one environment variable; nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// $XDG_CONFIG_HOME when it is an absolute path, otherwise $HOME/.config (the home
// folder of the user database when HOME is not set); empty when there is none.
std::filesystem::path UserConfigFolder(const Environment& environment);

// Whether this process may create and replace files in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// The choice for a program folder, without looking at the environment: makes
// CONFIG/numbrio (mode 0700) and the per-user copy of the installed file when
// they are missing. A per-user file that exists is never replaced.
SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programFolder,
                                        bool programFolderWritable,
                                        const std::filesystem::path& configFolder,
                                        Preparation preparation = Preparation::MakeMissing);

// Makes the choice for the running program and keeps it for SettingsFilePath().
const SettingsLocation& DecideSettingsLocation(
    Preparation preparation = Preparation::MakeMissing);
// Keeps a choice made by ChooseSettingsLocation (DecideSettingsLocation's last step).
const SettingsLocation& UseSettingsLocation(SettingsLocation location);
// Tests: forget the choice, so that SettingsFilePath() follows the program folder again.
void ForgetSettingsLocation();

} // namespace numbrio::settings
