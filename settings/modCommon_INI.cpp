#include "settings/modCommon_INI.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace numbrio {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

enum class LineKind { Blank, Comment, Header, Entry, Other };

// One line of the file, as offsets into the whole text.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0; // where the line ending starts
    std::size_t end = 0;        // where the next line starts
    LineKind kind = LineKind::Other;
    std::string_view name;      // section of a header, key of an entry
    std::string_view value;     // value of an entry without its blanks
    std::size_t valueBegin = 0; // where an entry's value would start
};

// Walks the lines of a file's text. A line ends at '\n'; a '\r' just before it
// belongs to the line ending, and so does a '\r' that ends the file (a line
// ending cut short). A byte-order mark at the start is no part of the first line.
class LineWalker {
public:
    explicit LineWalker(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark)) {
            position_ = kByteOrderMark.size();
        }
    }

    bool Next(Line& line) {
        if (position_ >= text_.size()) {
            return false;
        }
        line = Line{};
        line.begin = position_;
        const auto newline = text_.find('\n', position_);
        if (newline == std::string_view::npos) {
            line.end = text_.size();
            line.contentEnd = text_.ends_with('\r') ? line.end - 1 : line.end;
        } else {
            line.end = newline + 1;
            line.contentEnd =
                (newline > position_ && text_[newline - 1] == '\r') ? newline - 1 : newline;
        }
        position_ = line.end;
        Classify(line);
        return true;
    }

private:
    void Classify(Line& line) const {
        const std::string_view content = text_.substr(line.begin, line.contentEnd - line.begin);
        const std::string_view trimmed = TrimBlanks(content);
        if (trimmed.empty()) {
            line.kind = LineKind::Blank;
        } else if (trimmed.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (trimmed.front() == '[') {
            const auto close = trimmed.find(']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::Header;
                line.name = TrimBlanks(trimmed.substr(1, close - 1));
            }
        } else if (const auto equals = content.find('='); equals != std::string_view::npos) {
            line.kind = LineKind::Entry;
            line.name = TrimBlanks(content.substr(0, equals));
            const std::string_view rest = content.substr(equals + 1);
            const auto valueStart = rest.find_first_not_of(kBlanks);
            line.valueBegin = line.begin + equals + 1 +
                              (valueStart == std::string_view::npos ? rest.size() : valueStart);
            line.value = TrimBlanks(rest);
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// The first entry of key in a section named section, as a reader sees the file.
std::optional<Line> FindEntry(std::string_view text, std::string_view section,
                              std::string_view key) {
    LineWalker walker(text);
    Line line;
    bool inSection = false;
    while (walker.Next(line)) {
        if (line.kind == LineKind::Header) {
            inSection = EqualIgnoringCase(line.name, section);
        } else if (inSection && line.kind == LineKind::Entry && EqualIgnoringCase(line.name, key)) {
            return line;
        }
    }
    return std::nullopt;
}

struct FileText {
    enum class State { Missing, Present, Unusable } state = State::Unusable;
    std::string text;
    struct stat info {};
};

// The whole content of a regular file. Anything else (a folder, a pipe, a file
// that cannot be opened or read) is unusable; opening never blocks.
FileText ReadFileText(const std::filesystem::path& file) {
    FileText result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.state = FileText::State::Missing;
        }
        return result;
    }
    bool ok = ::fstat(fd, &result.info) == 0 && S_ISREG(result.info.st_mode);
    if (ok) {
        result.text.reserve(static_cast<std::size_t>(result.info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count > 0) {
                result.text.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0) {
                break;
            } else if (errno != EINTR) {
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    if (ok) {
        result.state = FileText::State::Present;
    } else {
        result.text.clear();
    }
    return result;
}

// New lines follow the file's own habit: CRLF when its first line ends so.
std::string_view LineEndingOf(std::string_view text) {
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos) {
        return text.ends_with('\r') ? "\r\n" : "\n";
    }
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

std::string ComposeWithEntry(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    if (const auto entry = FindEntry(text, section, key)) {
        std::string result;
        result.reserve(text.size() + value.size());
        result.append(text.substr(0, entry->valueBegin));
        result.append(value);
        result.append(text.substr(entry->contentEnd));
        return result;
    }

    // The new entry goes after the last entry of the first section of that name,
    // or straight under its header, so blank lines and comments that lead into
    // the next section stay with it.
    std::optional<std::size_t> insertAt;
    {
        LineWalker walker(text);
        Line line;
        bool inFirstSection = false;
        while (walker.Next(line)) {
            if (line.kind == LineKind::Header) {
                if (inFirstSection) {
                    break;
                }
                if (EqualIgnoringCase(line.name, section)) {
                    inFirstSection = true;
                    insertAt = line.end;
                }
            } else if (inFirstSection && line.kind == LineKind::Entry) {
                insertAt = line.end;
            }
        }
    }

    const std::string_view ending = LineEndingOf(text);
    const std::size_t at = insertAt.value_or(text.size());
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    result.append(text.substr(0, at));
    // Never run new text into a last line that has no line ending, and finish
    // one that was cut short after its '\r'.
    if (at > 0 && text[at - 1] == '\r') {
        result.append("\n");
    } else if (at > 0 && text[at - 1] != '\n') {
        result.append(ending);
    }
    if (!insertAt) {
        result.append("[").append(section).append("]").append(ending);
    }
    result.append(key).append("=").append(value).append(ending);
    result.append(text.substr(at));
    return result;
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

// Puts text in place of file at once: a temporary file beside it is written,
// flushed to the disk and renamed over it, so a crash or a full disk leaves
// either the old or the new content, never a part of it.
void ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const struct stat* oldInfo) {
    static unsigned counter = 0;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Appended piece by piece: g++ 12 at -O3 misreads "." + std::string as an
        // overlapping copy (-Wrestrict).
        std::string name(".");
        name.append(file.filename().string())
            .append(".tmp-")
            .append(std::to_string(::getpid()))
            .append("-")
            .append(std::to_string(++counter));
        temporary = folder / name;
        // A new file gets the permissions the user's umask allows; a replaced one keeps its own.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    oldInfo ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            return;
        }
    }
    if (fd < 0) {
        return;
    }
    bool ok = true;
    if (oldInfo) {
        // Only root may hand the file back to its owner; anyone else owns it already.
        [[maybe_unused]] const int ignored = ::fchown(fd, oldInfo->st_uid, oldInfo->st_gid);
        ok = ::fchmod(fd, oldInfo->st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
    }
}

void WriteSettingOrNothing(std::string_view section, std::string_view key, std::string_view value,
                           const std::filesystem::path& file) {
    if (!IsStorableSetting(section, key, value)) {
        return;
    }
    section = TrimBlanks(section);
    key = TrimBlanks(key);

    // A settings file kept elsewhere through a link stays there and stays linked.
    std::filesystem::path target = file;
    std::error_code error;
    if (std::filesystem::is_symlink(file, error)) {
        target = std::filesystem::weakly_canonical(file, error);
        if (error) {
            return;
        }
    }

    const FileText old = ReadFileText(target);
    if (old.state == FileText::State::Unusable) {
        return;
    }
    const std::string text = ComposeWithEntry(old.text, section, key, value);
    const bool present = old.state == FileText::State::Present;
    if (present && text == old.text) {
        return;
    }
    ReplaceFile(target, text, present ? &old.info : nullptr);
}

} // namespace

bool IsStorableSetting(std::string_view section, std::string_view key, std::string_view value) {
    constexpr std::string_view kLineBreaks("\n\r\0", 3);
    for (const std::string_view text : {section, key, value}) {
        if (text.find_first_of(kLineBreaks) != std::string_view::npos) {
            return false;
        }
    }
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    return section.find(']') == std::string_view::npos && !key.empty() &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';';
}

std::string ReadSetting(std::string_view section, std::string_view key,
                        const std::filesystem::path& file) {
    try {
        const FileText content = ReadFileText(file);
        const auto entry = FindEntry(content.text, TrimBlanks(section), TrimBlanks(key));
        if (!entry) {
            return {};
        }
        // The value is handed over as a terminated text of limited length.
        std::string_view value = entry->value.substr(0, kMaxSettingLength);
        value = value.substr(0, value.find('\0'));
        return std::string(value);
    } catch (...) {
        // A file too large for memory holds nothing the program could use.
        return {};
    }
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file) {
    try {
        WriteSettingOrNothing(section, key, value, file);
    } catch (...) {
        // Failed writes are silent; the old file is still in place.
    }
}

} // namespace numbrio
