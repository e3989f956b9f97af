#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace numbrio {

// Longest value a read hands back; longer values arrive cut to this length.
inline constexpr std::size_t kMaxSettingLength = 254;

// The value of key in section of file; the empty text when the file, the
// section or the key is missing. Names match ignoring case. The file is parsed
// once per version: a read sees every change made to it, by this process or
// another, and costs little while it stays as it is.
std::string ReadSetting(std::string_view section, std::string_view key,
                        const std::filesystem::path& file);

// Makes file hold key=value in section, keeping every other line byte for byte.
// The file is replaced atomically; a write that cannot be done is silent and
// leaves the old file as it was. A write that IsStorableSetting refuses is one
// that cannot be done, and so is one to a file with no write permission at all.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);

// Whether the entry can be stored without changing the shape of the file: no
// line break or NUL anywhere, no ']' in the section, a key that is not empty,
// holds no '=' and does not start as a section header or a comment would.
bool IsStorableSetting(std::string_view section, std::string_view key, std::string_view value);

struct SettingEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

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
    Busy, // another writer held the file for too long
    OutOfMemory,
    Other,
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    int error = 0; // the errno behind it, when there is one

    bool Ok() const { return failure == WriteFailure::None; }
};

// Makes file what WriteSetting of each entry in this order would make it, byte
// for byte (refused entries are skipped as WriteSetting skips them), but in one
// atomic replacement: a crash leaves all of the entries or none. Another writer
// of the file in this or another process waits meanwhile, so neither loses the
// other's entries.
WriteResult WriteSettings(std::span<const SettingEntry> entries, const std::filesystem::path& file);

} // namespace numbrio
