#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <thread>
#include <vector>

namespace numbrio {

namespace {

std::string TemporaryPrefix(const std::filesystem::path& file) {
    std::string prefix = ".";
    prefix += file.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Whether name is prefix followed by "PID-N", as ReplaceFile names its files.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return false;
    }
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != dash && (name[i] < '0' || name[i] > '9')) {
            return false;
        }
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

FileContent ReadWholeFile(const std::filesystem::path& file) {
    return ReadWholeFile(file, std::string());
}

FileContent ReadWholeFile(const std::filesystem::path& file, std::string reuse) {
    FileContent result;
    result.text = std::move(reuse);
    result.text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        if (errno == ENOENT) {
            result.state = FileContent::State::Missing;
        }
        return result;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        result.error = errno;
    } else {
        result.mode = info.st_mode & 07777;
        result.owner = info.st_uid;
        result.group = info.st_gid;
        result.regular = S_ISREG(info.st_mode);
        ok = result.regular;
        result.error = ok ? 0 : EISDIR;
    }
    if (ok) {
        try {
            // Read straight into the text, one more block each time the file turns out
            // longer than it was said to be.
            std::size_t length = 0;
            result.text.resize(static_cast<std::size_t>(info.st_size) + 1);
            for (;;) {
                if (length == result.text.size()) {
                    result.text.resize(result.text.size() + 65536);
                }
                const ssize_t count =
                    ::read(fd, result.text.data() + length, result.text.size() - length);
                if (count > 0) {
                    length += static_cast<std::size_t>(count);
                } else if (count == 0) {
                    break;
                } else if (errno != EINTR) {
                    result.error = errno;
                    ok = false;
                    break;
                }
            }
            result.text.resize(length);
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    ::close(fd);
    if (ok) {
        result.state = FileContent::State::Present;
    } else {
        result.text.clear();
    }
    return result;
}

std::filesystem::path FollowLink(const std::filesystem::path& file, int& error) {
    error = 0;
    std::filesystem::path path = file;
    // As many links as the system itself follows; a link to a file not made yet
    // names where it is to be made.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code code;
        if (!std::filesystem::is_symlink(path, code)) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, code);
        if (code) {
            error = code.value();
            return file;
        }
        path = target.is_absolute() ? target : FolderOf(path) / target;
    }
    error = ELOOP;
    return file;
}

namespace {

struct LockTarget {
    int fd = -1;
    bool folder = false;
};

// The file itself, or its folder while there is no file: something that stays
// in place for as long as nobody writes.
LockTarget OpenLockTarget(const std::filesystem::path& file, int& error) {
    LockTarget target;
    target.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (target.fd < 0 && errno == ENOENT) {
        target.folder = true;
        target.fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    error = target.fd < 0 ? errno : 0;
    return target;
}

// Whether what was locked is still what a writer of file would lock now.
bool StillInPlace(const std::filesystem::path& file, const LockTarget& target) {
    struct stat now {};
    const bool exists = ::stat(file.c_str(), &now) == 0;
    if (target.folder) {
        return !exists && errno == ENOENT;
    }
    struct stat held {};
    return exists && ::fstat(target.fd, &held) == 0 && held.st_dev == now.st_dev &&
           held.st_ino == now.st_ino;
}

} // namespace

FileWriteLock::FileWriteLock(const std::filesystem::path& file, std::chrono::milliseconds patience,
                             const std::function<void()>& waiting) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    bool told = false;
    for (;;) {
        const LockTarget target = OpenLockTarget(file, error_);
        if (target.fd < 0) {
            return;
        }
        bool locked = false;
        for (;;) {
            if (::flock(target.fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            const int error = errno;
            if ((error != EWOULDBLOCK && error != EINTR) ||
                std::chrono::steady_clock::now() >= giveUp) {
                error_ = error == EINTR ? EWOULDBLOCK : error;
                break;
            }
            if (!told && waiting) {
                told = true;
                waiting();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The writer before may have replaced the file, or made it, while we
        // waited: the lock that counts is then the one on what is there now.
        if (locked && StillInPlace(file, target)) {
            fd_ = target.fd;
            return;
        }
        ::close(target.fd);
        if (!locked) {
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            error_ = EWOULDBLOCK;
            return;
        }
    }
}

FileWriteLock::~FileWriteLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

std::optional<FileOwnership> OwnershipOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileOwnership{info.st_mode & 07777, info.st_uid, info.st_gid};
}

namespace {

// Writes text to a new temporary file beside file, named as RemoveStaleTemporaryFiles
// knows it, flushed to the disk; then puts it in place by rename (replacing) or by
// link (never replacing). The temporary file is gone afterwards. 0 or the errno.
int PutThroughTemporaryFile(const std::filesystem::path& file, std::string_view text,
                            const std::optional<FileOwnership>& previous, bool replace) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = TemporaryPrefix(file) + std::to_string(::getpid()) + "-";
    const std::filesystem::path folder = FolderOf(file);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / (prefix + std::to_string(++counter));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    previous ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            return errno;
        }
    }
    if (fd < 0) {
        return EEXIST;
    }
    int error = 0;
    if (!previous) {
        error = KeepOwnerReadWrite(fd);
    } else {
        // Only root may hand the file back to its owner; anyone else owns it already.
        [[maybe_unused]] const int ignored = ::fchown(fd, previous->owner, previous->group);
        if (::fchmod(fd, previous->mode & 07777) != 0) {
            error = errno;
        }
    }
    if (error == 0 && (!WriteAll(fd, text) || ::fsync(fd) != 0)) {
        error = errno;
    }
    if (error == 0 && replace && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error == 0 && !replace && ::link(temporary.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        error = errno;
    }
    ::close(fd);
    if (error != 0 || !replace) {
        ::unlink(temporary.c_str());
    }
    if (error != 0) {
        return error;
    }
    // The new name is an entry of the folder: flushed with it. The new content is in
    // place and readable by now, so a folder that cannot be flushed (some file
    // systems refuse) fails nothing.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        [[maybe_unused]] const int flushed = ::fsync(folderFd);
        ::close(folderFd);
    }
    return 0;
}

} // namespace

int ReplaceFile(const std::filesystem::path& file, std::string_view text,
                const std::optional<FileOwnership>& previous) {
    return PutThroughTemporaryFile(file, text, previous, true);
}

int MakeNewFile(const std::filesystem::path& file, std::string_view text) {
    return PutThroughTemporaryFile(file, text, std::nullopt, false);
}

namespace {

// The temporary files of ReplaceFile beside file, by name.
std::vector<std::string> TemporaryFilesBeside(const std::filesystem::path& file) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(FolderOf(file).c_str());
    if (directory == nullptr) {
        return names;
    }
    const std::string prefix = TemporaryPrefix(file);
    while (const dirent* entry = ::readdir(directory)) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    return names;
}

} // namespace

bool OwnWriterAt(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    for (const std::string& name : TemporaryFilesBeside(file)) {
        // The name is prefix, then the writer's process id, then a count.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        pid_t writer = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
        if (error == std::errc() && writer > 0 && (::kill(writer, 0) == 0 || errno == EPERM)) {
            return true;
        }
    }
    return false;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
    if (TemporaryFilesBeside(file).empty()) {
        return 0; // the common case, and no lock file is made for it
    }
    // Every writer holds the lock from before it makes its temporary file until
    // the file is renamed or removed: with the lock, every one left is stale.
    const FileWriteLock lock(file, std::chrono::milliseconds(0));
    if (!lock.Held()) {
        return 0;
    }
    int removed = 0;
    for (const std::string& name : TemporaryFilesBeside(file)) {
        if (::unlink((FolderOf(file) / name).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

int KeepOwnerReadWrite(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return errno;
    }
    const mode_t mode = info.st_mode & 07777;
    if ((mode & 0600) == 0600) {
        return 0;
    }
    return ::fchmod(fd, mode | 0600) == 0 ? 0 : errno;
}

void IgnoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

} // namespace numbrio
