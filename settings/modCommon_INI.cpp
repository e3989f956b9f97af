#include "settings/modCommon_INI.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <string>

namespace numbrio {

namespace {

std::string ValueOf(std::string_view value) {
    // The value is handed over as a terminated text of limited length.
    value = value.substr(0, kMaxSettingLength);
    value = value.substr(0, value.find('\0'));
    return std::string(value);
}

WriteFailure FailureOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFailure::FolderNotWritable;
    case ENOENT:
    case ENOTDIR:
        return WriteFailure::FolderMissing;
    case ENOSPC:
    case EDQUOT:
        return WriteFailure::DiskFull;
    case EFBIG:
        return WriteFailure::FileTooLarge;
    case EISDIR:
        return WriteFailure::NotAFile;
    case EWOULDBLOCK:
        return WriteFailure::Busy;
    case ENOMEM:
        return WriteFailure::OutOfMemory;
    default:
        return WriteFailure::Other;
    }
}

} // namespace

// A file's text with the index of its entries, made by one read and one parse.
struct IniCache::Parsed {
    std::filesystem::path path;
    std::string text;
    IniIndex index;
};

IniCache::IniCache() = default;

IniCache::~IniCache() = default;

void IniCache::Remember(const std::filesystem::path& file, std::string text) {
    parsed_.reset();
    auto parsed = std::make_unique<Parsed>();
    parsed->path = file;
    parsed->text = std::move(text);
    parsed->index = IniIndex(parsed->text);
    ++counts_.parses;
    parsed_ = std::move(parsed);
}

void IniCache::Forget() {
    if (parsed_) {
        spare_ = std::move(parsed_->text);
        parsed_.reset();
    }
}

void IniCache::EndSnapshot() {
    if (--snapshots_ == 0) {
        // Between operations nothing is kept: the next one reads the file afresh.
        Forget();
    }
}

bool IniCache::Load(const std::filesystem::path& file) {
    if (snapshots_ > 0 && parsed_ && parsed_->path == file) {
        return true;
    }
    Forget();
    FileContent content = ReadWholeFile(file, std::move(spare_));
    ++counts_.reads;
    if (content.state != FileContent::State::Present) {
        return false;
    }
    Remember(file, std::move(content.text));
    return true;
}

std::string IniCache::Read(std::string_view section, std::string_view key,
                           const std::filesystem::path& file) {
    try {
        if (!Load(file)) {
            return {};
        }
        const auto found = parsed_->index.Find(parsed_->text, section, key);
        std::string value = found ? ValueOf(*found) : std::string();
        if (snapshots_ == 0) {
            Forget();
        }
        return value;
    } catch (...) {
        // A file too large for memory holds nothing the program could use.
        ReleaseMemory();
        return {};
    }
}

// Reads file under the write lock, makes the new text and puts it in place.
WriteResult IniCache::Write(std::span<const SettingEntry> entries,
                            const std::filesystem::path& file, const WaitNotice& waiting) {
    const auto fail = [](WriteFailure failure, int error) {
        return WriteResult{failure, error};
    };
    if (std::none_of(entries.begin(), entries.end(), [](const SettingEntry& entry) {
            return IsStorableSetting(entry.section, entry.key, entry.value);
        })) {
        return {};
    }
    // A settings file kept elsewhere through a link stays there and stays linked.
    int error = 0;
    const std::filesystem::path target = FollowLink(file, error);
    if (error != 0) {
        return fail(WriteFailure::Other, error);
    }
    const FileWriteLock lock(target, kWriterPatience, waiting);
    if (!lock.Held()) {
        // The lock is taken on the file: a file we may not read refuses it.
        std::error_code ignored;
        const bool fileRefused = lock.Error() == EACCES && std::filesystem::exists(target, ignored);
        if (lock.Error() == EWOULDBLOCK && OwnWriterAt(target)) {
            return fail(WriteFailure::BusyOwnWriter, EWOULDBLOCK);
        }
        return fail(fileRefused ? WriteFailure::FileUnreadable : FailureOf(lock.Error()),
                    lock.Error());
    }

    // What this operation read before may be out of date: another writer may have
    // saved since. Under the lock the file is what it is until we replace it.
    Forget();
    FileContent old = ReadWholeFile(target);
    ++counts_.reads;
    if (old.state == FileContent::State::Unusable) {
        if (old.error == EACCES) {
            return fail(WriteFailure::FileUnreadable, old.error);
        }
        return fail(old.error == EISDIR ? WriteFailure::NotAFile : FailureOf(old.error), old.error);
    }
    const std::string_view oldText = old.text;
    std::optional<FileOwnership> ownership;
    if (old.state == FileContent::State::Present) {
        ownership = FileOwnership{old.mode, old.owner, old.group};
    }
    const bool present = ownership.has_value();
    std::string text = ComposeSettings(oldText, entries);
    if (present && text == oldText) {
        return {};
    }
    // A file nobody may write is the user's choice to keep it; root obeys it too.
    if (present && (ownership->mode & 0222) == 0) {
        return fail(WriteFailure::FileReadOnly, EACCES);
    }
    error = ReplaceFile(target, text, ownership);
    if (error != 0) {
        return fail(FailureOf(error), error);
    }
    // The rest of this operation reads what it wrote; the next one reads the file.
    if (snapshots_ > 0) {
        Remember(file, std::move(text));
    }
    return {};
}

IniCache& ProgramIniCache() {
    static IniCache cache;
    return cache;
}

std::string ReadSetting(std::string_view section, std::string_view key,
                        const std::filesystem::path& file) {
    return ProgramIniCache().Read(section, key, file);
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file) {
    const SettingEntry entry{section, key, value};
    // Failed writes are silent; the old file is still in place.
    WriteSettings(std::span(&entry, 1), file);
}

WriteResult WriteSettings(std::span<const SettingEntry> entries, const std::filesystem::path& file,
                          const WaitNotice& waiting) {
    try {
        return ProgramIniCache().Write(entries, file, waiting);
    } catch (const std::bad_alloc&) {
        ProgramIniCache().ReleaseMemory();
        return {WriteFailure::OutOfMemory, ENOMEM};
    } catch (...) {
        return {WriteFailure::Other, 0};
    }
}

} // namespace numbrio
