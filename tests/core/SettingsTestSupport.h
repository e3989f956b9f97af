#pragma once

// Settings test helpers: a program folder with a settings file of the test's
// own, the installed file, and a played selection as the Options window makes it.

#include "settings/SettingsLayout.h"

#include "platform/ProgramFolder.h"

#include "TemporaryFolder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numbrio::testing {

inline constexpr std::array<const char*, 31> kGameKeys{
    "uklotto",   "euromillions",  "thunderball",  "floridalotto", "dailyplay",  "megamoney",
    "fantasy5",  "texaslotto",    "megamillions", "play4",        "superlotto", "pick",
    "bc49",      "649",           "colorado",     "connecticut",  "illinois",   "indiana",
    "louisiana", "massachusetts", "michigan",     "missouri",     "newjersey",  "newyork",
    "oregon",    "quebec",        "megabucks",    "hotlotto",     "powerball",  "washington",
    "wisconsin"};

// A program folder of the test's own with the given settings file, or none.
class ProgramFolderWith {
public:
    explicit ProgramFolderWith(const std::optional<std::string>& content) {
        if (content) {
            WriteBytes(File(), *content);
        }
        SetProgramFolderOverride(folder_.Path());
    }
    ~ProgramFolderWith() { SetProgramFolderOverride({}); }
    ProgramFolderWith(const ProgramFolderWith&) = delete;
    ProgramFolderWith& operator=(const ProgramFolderWith&) = delete;

    std::filesystem::path File() const { return folder_ / "Numbrio.ini"; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TemporaryFolder folder_;
};

inline settings::PlayedSelection SelectionOf(const std::vector<std::string_view>& played) {
    settings::PlayedSelection selection;
    for (std::size_t place = 0; place < played.size(); ++place) {
        selection.AddPlayed(played[place], static_cast<int>(place));
    }
    for (const char* key : kGameKeys) {
        if (std::find(played.begin(), played.end(), key) == played.end()) {
            selection.AddNotPlayed(key);
        }
    }
    return selection;
}

inline std::string InstalledSettings() {
    return ReadBytes(std::filesystem::path(NUMBRIO_SOURCE_DIR) / "assets" / "Numbrio.ini");
}

} // namespace numbrio::testing
