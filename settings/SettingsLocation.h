#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where the settings file lives: beside the program when the program may write
// there and is not installed by the system (the portable layout, a build),
// otherwise in the user's configuration folder, so that a system-wide install
// keeps every user's choices and its own files stay as the package made them.
// Decided once at start.
namespace numbrio::settings {

enum class SettingsMode {
    ProgramFolder, // the program folder is the user's: the file beside the program
    PerUser,       // CONFIG/numbrio/Numbrio.ini, first a copy of the installed file
    Installed,     // no per-user folder could be used: the installed file, only read
};

// A configuration folder that could not hold the settings, and why.
struct UnusableFolder {
    std::filesystem::path folder;
    int error = 0; // errno
};

struct SettingsLocation {
    std::filesystem::path file;
    SettingsMode mode = SettingsMode::ProgramFolder;
    std::vector<UnusableFolder> unusable; // tried and given up, in order
};

// Whether choosing the location may make what is missing. ReadOnly changes
// nothing on disk and gives the file the program would read: the installed file
// as long as the per-user copy has not been made.
enum class Preparation { MakeMissing, ReadOnly };

// Looks up one environment variable; nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// The configuration folders to try, in order: $XDG_CONFIG_HOME when it is an
// absolute path, then $HOME/.config (the home folder of the user database when
// HOME is not set); the second stands in when the first cannot be used.
std::vector<std::filesystem::path> UserConfigFolders(const Environment& environment);

// Whether this process may create and replace files in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// Whether the folder is where the system's packages install programs (under
// /usr): its files belong to the package, whoever runs the program.
bool IsPackageFolder(const std::filesystem::path& folder);

// The choice for a program folder, without looking at the environment. Beside
// the program when besideProgram; otherwise the first of configFolders that
// can hold CONFIG/numbrio (made with mode 0700; the configuration folder itself
// is made only inside a folder that exists), with a copy of the installed file
// when there is none yet. A per-user file that exists is never replaced, and
// an installed file that cannot be read counts as missing.
SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programFolder,
                                        bool besideProgram,
                                        const std::vector<std::filesystem::path>& configFolders,
                                        Preparation preparation = Preparation::MakeMissing);

// Makes the choice for the running program and keeps it for SettingsFilePath().
const SettingsLocation& DecideSettingsLocation(
    Preparation preparation = Preparation::MakeMissing);
// Keeps a choice made by ChooseSettingsLocation (DecideSettingsLocation's last step).
const SettingsLocation& UseSettingsLocation(SettingsLocation location);
// The choice kept, or nullptr before there is one.
const SettingsLocation* ChosenSettingsLocation();
// Tests: forget the choice, so that SettingsFilePath() follows the program folder again.
void ForgetSettingsLocation();

} // namespace numbrio::settings
