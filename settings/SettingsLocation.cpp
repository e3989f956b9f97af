#include "settings/SettingsLocation.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"
#include "settings/modCommon_INI.h"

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

bool IsFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes one folder private to the user, as the XDG base directory rules ask,
// with the owner's full rights whatever the umask. 0 or the errno.
int MakeOwnFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) {
        return ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
    }
    const int error = errno;
    if (error != EEXIST) {
        return error;
    }
    return IsFolder(folder) ? 0 : ENOTDIR;
}

// Makes CONFIG/numbrio. The configuration folder is made only inside a folder
// that is there: a home folder that does not exist is not the user's to make.
int MakeUserFolder(const std::filesystem::path& config) {
    if (!IsFolder(config)) {
        struct stat parent {};
        if (::stat(config.parent_path().c_str(), &parent) != 0) {
            return errno;
        }
        if (!S_ISDIR(parent.st_mode)) {
            return ENOTDIR;
        }
        if (const int error = MakeOwnFolder(config)) {
            return error;
        }
    }
    return MakeOwnFolder(config / kConfigSubfolder);
}

// Makes the per-user file as a copy of the installed one, under the lock every writer
// of the file takes, so that two first starts at once make one whole copy. 0 or the errno.
int CopyIntoNewFile(const std::string& content, const std::filesystem::path& to) {
    const FileWriteLock lock(to, kWriterPatience);
    return lock.Held() ? MakeNewFile(to, content) : lock.Error();
}

} // namespace

std::vector<std::filesystem::path> UserConfigFolders(const Environment& environment) {
    std::vector<std::filesystem::path> folders;
    if (auto folder = AbsoluteOrEmpty(environment("XDG_CONFIG_HOME")); !folder.empty()) {
        folders.push_back(std::move(folder));
    }
    auto home = AbsoluteOrEmpty(environment("HOME"));
    if (home.empty()) {
        home = HomeOfUser();
    }
    if (!home.empty() && (folders.empty() || folders.front() != home / ".config")) {
        folders.push_back(home / ".config");
    }
    return folders;
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsPackageFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        real = folder.lexically_normal();
    }
    auto part = real.begin();
    return part != real.end() && *part == "/" && ++part != real.end() && *part == "usr";
}

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programFolder,
                                        bool besideProgram,
                                        const std::vector<std::filesystem::path>& configFolders,
                                        Preparation preparation) {
    const std::filesystem::path installed = programFolder / kFileName;
    if (besideProgram) {
        return {installed, SettingsMode::ProgramFolder, {}};
    }
    SettingsLocation location{installed, SettingsMode::Installed, {}};
    for (const std::filesystem::path& config : configFolders) {
        const std::filesystem::path folder = config / kConfigSubfolder;
        if (preparation == Preparation::ReadOnly) {
            // Until the first start makes the per-user copy, its source is what it
            // would hold; a folder that would take the copy ends the search.
            if (Exists(folder / kFileName)) {
                return {folder / kFileName, SettingsMode::PerUser, {}};
            }
            if (IsWritableFolder(folder) || (!Exists(folder) && IsWritableFolder(config)) ||
                (!Exists(config) && IsWritableFolder(config.parent_path()))) {
                break;
            }
            continue;
        }
        if (const int error = MakeUserFolder(config)) {
            location.unusable.push_back({folder, error});
            continue;
        }
        const std::filesystem::path perUser = folder / kFileName;
        // A first start killed while copying left its temporary file.
        RemoveStaleTemporaryFiles(perUser);
        if (Exists(perUser)) {
            return {perUser, SettingsMode::PerUser, {}};
        }
        if (!IsWritableFolder(folder)) {
            location.unusable.push_back({folder, EACCES});
            continue;
        }
        // Without an installed file the user may read there is nothing to copy;
        // the first OK makes the file.
        const FileContent source = ReadWholeFile(installed);
        if (source.state != FileContent::State::Present) {
            return {perUser, SettingsMode::PerUser, {}};
        }
        if (const int error = CopyIntoNewFile(source.text, perUser)) {
            location.unusable.push_back({folder, error});
            continue;
        }
        return {perUser, SettingsMode::PerUser, {}};
    }
    return location;
}

const SettingsLocation& DecideSettingsLocation(Preparation preparation) {
    const std::filesystem::path folder = ProgramFolder();
    return UseSettingsLocation(ChooseSettingsLocation(
        folder, IsWritableFolder(folder) && !IsPackageFolder(folder),
        UserConfigFolders([](const char* name) { return std::getenv(name); }), preparation));
}

const SettingsLocation& UseSettingsLocation(SettingsLocation location) {
    Decided() = std::move(location);
    return *Decided();
}

const SettingsLocation* ChosenSettingsLocation() {
    return Decided() ? &*Decided() : nullptr;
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
