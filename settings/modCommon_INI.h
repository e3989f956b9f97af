#pragma once

#include "settings/IniText.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numbrio {

// Longest value a read hands back; longer values arrive cut to this length.
inline constexpr std::size_t kMaxSettingLength = 254;

// The value of key in section of file; the empty text when the file, the
// section or the key is missing. Names match ignoring case. A read sees every
// change made to the file, by this process or another, before the operation it
// belongs to began (IniCache).
std::string ReadSetting(std::string_view section, std::string_view key,
                        const std::filesystem::path& file);

// Makes file hold key=value in section, keeping every other line byte for byte.
// The file is replaced atomically; a write that cannot be done is silent and
// leaves the old file as it was. A write that IsStorableSetting refuses is one
// that cannot be done, and so is one to a file with no write permission at all.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);

// Why a write could not be done.
enum class WriteFailure {
    None,
    FolderNotWritable,
    FolderMissing,
    DiskFull,
    FileTooLarge, // past the file-size limit of the process
    FileReadOnly, // the file has no write permission for anyone
    NotAFile,     // a folder, pipe or device stands where the file should be
    FileUnreadable,
    Busy,          // another program held the file for too long
    BusyOwnWriter, // another copy of this program held it for too long
    OutOfMemory,
    NoUserFolder, // no folder of the user's could hold the file; the installed one is only read
    Other,
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    int error = 0; // the errno behind it, when there is one

    bool Ok() const { return failure == WriteFailure::None; }
};

// Called once when a write finds the file held by another writer and starts to wait.
using WaitNotice = std::function<void()>;

// How long a write waits for another writer. A copy of this program holds the
// file for as long as one read, one write and one flush of it take: a few
// milliseconds, under half a second for a file of 50 MB on a slow disk.
// Anything that holds it longer is not a save that is about to end.
inline constexpr std::chrono::milliseconds kWriterPatience{2'000};

// Makes file what WriteSetting of each entry in this order would make it, byte
// for byte (refused entries are skipped as WriteSetting skips them), but in one
// atomic replacement: a crash leaves all of the entries or none. Another writer
// of the file in this or another process waits meanwhile, so neither loses the
// other's entries.
WriteResult WriteSettings(std::span<const SettingEntry> entries, const std::filesystem::path& file,
                          const WaitNotice& waiting = {});

// The settings file parsed once per operation. While a Snapshot lives, the first
// read of a file reads and parses it and every other read uses that copy, as do the
// reads after a write of this process. Without one, every read reads and parses the
// file afresh. Nothing is kept from one operation to the next, so no change of the
// file, whatever its times say, is missed by the next operation.
class IniCache {
public:
    IniCache();
    ~IniCache();
    IniCache(const IniCache&) = delete;
    IniCache& operator=(const IniCache&) = delete;

    std::string Read(std::string_view section, std::string_view key,
                     const std::filesystem::path& file);
    // Reads the file afresh under the write lock, whatever this operation read before.
    WriteResult Write(std::span<const SettingEntry> entries, const std::filesystem::path& file,
                      const WaitNotice& waiting);

    // What reading the file has cost: whole reads of it, and parses of a text.
    struct Counts {
        std::uint64_t reads = 0;
        std::uint64_t parses = 0;
    };
    Counts GetCounts() const { return counts_; }
    // Drops the parsed copy; its memory is kept for the next read.
    void Forget();
    // Gives back every byte it holds, as when memory ran out.
    void ReleaseMemory() {
        Forget();
        spare_ = std::string();
    }

    // One operation's view of the file; snapshots may nest, the outermost one ending
    // drops the copy.
    class Snapshot {
    public:
        explicit Snapshot(IniCache& cache) : cache_(cache) { ++cache_.snapshots_; }
        ~Snapshot() { cache_.EndSnapshot(); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

    private:
        IniCache& cache_;
    };

private:
    struct Parsed;
    // Makes the copy hold file's current text; false when there is no usable file.
    bool Load(const std::filesystem::path& file);
    void Remember(const std::filesystem::path& file, std::string text);
    void EndSnapshot();

    std::unique_ptr<Parsed> parsed_;
    std::string spare_; // the last text's memory, for the next read
    Counts counts_;
    int snapshots_ = 0;
};

// The cache behind ReadSetting, WriteSetting and WriteSettings.
IniCache& ProgramIniCache();

} // namespace numbrio
