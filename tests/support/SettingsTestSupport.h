#pragma once

// Settings test helpers: a program folder with a settings file of the test's
// own, the installed file, and a played selection as the Options window makes it.

#include "model/Catalogue.h"
#include "settings/SettingsLayout.h"

#include "platform/ProgramFolder.h"

#include "TemporaryFolder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numbrio::testing {

// Every game key in catalogue order.
inline const std::vector<std::string_view>& GameKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> all;
        for (const GameRow& game : kCatalogue) {
            all.push_back(game.key);
        }
        return all;
    }();
    return keys;
}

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
    for (const std::string_view key : GameKeys()) {
        if (std::find(played.begin(), played.end(), key) == played.end()) {
            selection.AddNotPlayed(key);
        }
    }
    return selection;
}

inline std::string InstalledSettings() {
    return ReadBytes(std::filesystem::path(NUMBRIO_SOURCE_DIR) / "assets" / "Numbrio.ini");
}

// The installed content after megabytes of comment lines.
inline std::string LargeSettings(std::int64_t megabytes) {
    const std::string comment = "; " + std::string(61, 'x') + "\n";
    const auto size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    std::string content;
    content.reserve(size + 1024);
    while (content.size() < size) {
        content += comment;
    }
    content += InstalledSettings();
    return content;
}

} // namespace numbrio::testing
