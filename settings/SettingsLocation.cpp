#include "settings/SettingsLocation.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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

std::string CopyPrefix(const std::filesystem::path& to) {
    // Built by appending: g++ 12 at -O3 takes "text" + std::string for an overlapping copy.
    std::string prefix = ".";
    prefix += to.filename().string();
    prefix += ".new-";
    return prefix;
}

// Removes the copies that starts killed while copying left beside to; a start
// that is copying at this moment keeps its own.
void RemoveStrayCopies(const std::filesystem::path& to) {
    const std::string prefix = CopyPrefix(to);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(to.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size()) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        pid_t copier = 0;
        const auto [end, parsed] =
            std::from_chars(digits.data(), digits.data() + digits.size(), copier);
        if (parsed == std::errc() && end == digits.data() + digits.size() &&
            !IsRunningCopyOfThisProgram(copier)) {
            ::unlink(entry.path().c_str());
        }
    }
}

// Writes content to a new file to, whole or not at all: the copy is written
// beside its place, flushed, then linked into it, which never replaces a file
// another start of the program made in the meantime. 0 or the errno.
int CopyIntoNewFile(const std::string& content, const std::filesystem::path& to) {
    const std::filesystem::path temporary =
        to.parent_path() / (CopyPrefix(to) + std::to_string(::getpid()));
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return errno;
    }
    int error = KeepOwnerReadWrite(fd);
    if (error == 0 && (!WriteAll(fd, content) || ::fsync(fd) != 0)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::link(temporary.c_str(), to.c_str()) != 0 && errno != EEXIST) {
        error = errno;
    }
    ::unlink(temporary.c_str());
    return error;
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
        RemoveStrayCopies(perUser);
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
