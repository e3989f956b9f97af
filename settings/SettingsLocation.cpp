#include "settings/SettingsLocation.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace numbrio::settings {

namespace {

constexpr std::string_view kConfigSubfolder = "numbrio";

std::optional<SettingsLocation>& Decided() {
    static std::optional<SettingsLocation> location;
    return location;
}

std::filesystem::path AbsoluteOrEmpty(const char* text) {
    if (text == nullptr) {
        return {};
    }
    std::filesystem::path path(text);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return AbsoluteOrEmpty(found->pw_dir);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // A link counts even when it leads nowhere: it is the user's, never to be replaced.
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

// Makes every missing folder of the path private to the user, as the XDG base
// directory rules ask; succeeds when the path is a folder in the end.
bool MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

// Copies from to a new file to, whole or not at all: the copy is written beside
// its place, flushed, then linked into it, which never replaces a file another
// start of the program made in the meantime.
bool CopyIntoNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const FileContent source = ReadWholeFile(from);
    if (source.state != FileContent::State::Present) {
        return false;
    }
    const std::string& content = source.text;

    std::string name(".");
    name.append(to.filename().string()).append(".new-").append(std::to_string(::getpid()));
    const std::filesystem::path temporary = to.parent_path() / name;
    ::unlink(temporary.c_str()); // left by an earlier start that was killed
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::link(temporary.c_str(), to.c_str()) != 0) {
        ok = errno == EEXIST;
    }
    ::unlink(temporary.c_str());
    return ok;
}

} // namespace

std::filesystem::path UserConfigFolder(const Environment& environment) {
    if (auto folder = AbsoluteOrEmpty(environment("XDG_CONFIG_HOME")); !folder.empty()) {
        return folder;
    }
    auto home = AbsoluteOrEmpty(environment("HOME"));
    if (home.empty()) {
        home = HomeOfUser();
    }
    return home.empty() ? home : home / ".config";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programFolder,
                                        bool programFolderWritable,
                                        const std::filesystem::path& configFolder,
                                        Preparation preparation) {
    const std::filesystem::path installed = programFolder / kFileName;
    if (programFolderWritable) {
        return {installed, SettingsMode::ProgramFolder};
    }
    const SettingsLocation fallback{installed, SettingsMode::Installed};
    if (configFolder.empty()) {
        return fallback;
    }
    const std::filesystem::path folder = configFolder / kConfigSubfolder;
    const SettingsLocation perUser{folder / kFileName, SettingsMode::PerUser};
    if (preparation == Preparation::ReadOnly) {
        // Until the first start makes the per-user copy, its source is what it would hold.
        return Exists(perUser.file) ? perUser : fallback;
    }
    if (!MakeFolders(folder)) {
        return fallback;
    }
    if (Exists(perUser.file)) {
        return perUser;
    }
    if (!IsWritableFolder(folder)) {
        return fallback;
    }
    // Without an installed file there is nothing to copy; the first OK makes the file.
    if (!Exists(installed) || CopyIntoNewFile(installed, perUser.file)) {
        return perUser;
    }
    return fallback;
}

const SettingsLocation& DecideSettingsLocation(Preparation preparation) {
    const std::filesystem::path folder = ProgramFolder();
    return UseSettingsLocation(ChooseSettingsLocation(
        folder, IsWritableFolder(folder),
        UserConfigFolder([](const char* name) { return std::getenv(name); }), preparation));
}

const SettingsLocation& UseSettingsLocation(SettingsLocation location) {
    Decided() = std::move(location);
    return *Decided();
}

void ForgetSettingsLocation() {
    Decided().reset();
}

std::filesystem::path SettingsFilePath() {
    if (Decided()) {
        return Decided()->file;
    }
    return ProgramFolder() / kFileName;
}

} // namespace numbrio::settings
