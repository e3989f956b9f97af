#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// The file-system calls the settings file needs: whole reads, one writer at a
// time across processes, atomic replacement and the tidying after a crash.
// Failures come back as errno values; nothing here throws but std::bad_alloc.
namespace numbrio {

struct FileContent {
    enum class State { Missing, Present, Unusable } state = State::Unusable;
    std::string text;
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool regular = false; // false for a folder, pipe or device in place of a file
    int error = 0;        // why it is missing or unusable
};

// The whole content of a regular file. Anything else (a folder, a pipe, a file
// that cannot be opened or read) is unusable; opening never blocks.
FileContent ReadWholeFile(const std::filesystem::path& file);
// The same into the memory of a text no longer needed: a large file read again and
// again then costs no fresh memory each time.
FileContent ReadWholeFile(const std::filesystem::path& file, std::string reuse);

// The file a link stands for, or the path itself when it is no link; the error
// is set when the link cannot be followed.
std::filesystem::path FollowLink(const std::filesystem::path& file, int& error);

// An exclusive advisory lock that every writer of file takes before it reads
// the file to change it, held until destroyed. It lives on the file itself (on
// its folder while there is none); a writer that waited for a file that was
// replaced meanwhile locks the new one, so no lock file is needed.
class FileWriteLock {
public:
    // waiting, when given, is called once if the lock is not free at once.
    FileWriteLock(const std::filesystem::path& file, std::chrono::milliseconds patience,
                  const std::function<void()>& waiting = {});
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // errno of the failure; EWOULDBLOCK when another writer kept it past the patience.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// Owner and permissions a replacement keeps.
struct FileOwnership {
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// The owner and permissions of the file at path, following links.
std::optional<FileOwnership> OwnershipOf(const std::filesystem::path& file);

// Puts text in place of file at once: a temporary file beside it is written,
// flushed to the disk and renamed over it, so a crash or a full disk leaves the
// old content or the new, never part of it, and a failure leaves no temporary
// file; the folder is flushed after, so that the rename itself survives a power
// cut. A new file gets what the umask allows, and always the owner's read and
// write; a replaced one keeps previous.
// Returns 0 or the errno of the failure (a flush that fails is one).
int ReplaceFile(const std::filesystem::path& file, std::string_view text,
                const std::optional<FileOwnership>& previous);

// Makes file with text when there is none, in the same way, whole or not at all: the
// temporary file is linked into place, which never replaces a file another process
// made meanwhile (that file is kept, and counts as done). Writers take the lock
// first, as for ReplaceFile. 0 or the errno.
int MakeNewFile(const std::filesystem::path& file, std::string_view text);

// Removes the temporary files of ReplaceFile and MakeNewFile beside file that no running writer
// owns, left by writers that were killed. Does nothing while a writer holds the
// lock. Returns how many it removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// Whether a writer of this program that is still running has its temporary file
// beside file: the lock on file is then held by a copy of this program.
bool OwnWriterAt(const std::filesystem::path& file);

// Gives the owner read and write permission on a file this process has just
// made, which a umask may have taken away. 0 or the errno.
int KeepOwnerReadWrite(int fd);

// Writes all of data to fd, going on after interruptions; false on any other failure.
bool WriteAll(int fd, std::string_view data);

// A write past the file-size limit then fails with EFBIG instead of ending the process.
void IgnoreFileSizeSignal();

} // namespace numbrio
