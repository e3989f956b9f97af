#include "settings/IniText.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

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
    // From the start of a line found before.
    LineWalker(std::string_view text, std::size_t lineBegin) : text_(text), position_(lineBegin) {}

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

    // Passes over a line of blanks only, or a comment, without taking it apart: most
    // lines of a large file are such. False, having moved nothing, for any other line.
    bool SkipBlankOrComment() {
        if (position_ >= text_.size()) {
            return false;
        }
        std::size_t first = position_;
        while (first < text_.size() && (text_[first] == ' ' || text_[first] == '\t')) {
            ++first;
        }
        if (first == text_.size()) {
            position_ = first;
            return true;
        }
        if (text_[first] != ';' && text_[first] != '\n') {
            return false;
        }
        const void* newline = std::memchr(text_.data() + first, '\n', text_.size() - first);
        position_ =
            newline == nullptr
                ? text_.size()
                : static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data()) + 1;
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

// New lines follow the file's own habit: CRLF when its first line ends so.
std::string_view LineEndingOf(std::string_view text) {
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos) {
        return text.ends_with('\r') ? "\r\n" : "\n";
    }
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

// Lower-case section and key, as one name: '=' cannot occur in a key.
void AppendEntryName(std::string& name, std::string_view section, std::string_view key) {
    name.clear();
    for (const char c : section) {
        name.push_back(AsciiLower(c));
    }
    name.push_back('=');
    for (const char c : key) {
        name.push_back(AsciiLower(c));
    }
}

std::string LowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

// The text of an entry line after a write of value: everything up to where its
// value starts, then the value; its blanks before the value stay.
void ReplaceValue(std::string& content, std::string_view value) {
    const auto equals = content.find('=');
    auto valueStart = content.find_first_not_of(kBlanks, equals + 1);
    if (valueStart == std::string::npos) {
        valueStart = content.size();
    }
    content.resize(valueStart);
    content.append(value);
}

// What writing each entry in turn makes of a text, worked out on one walk over
// it: the few lines the entries touch are held, every other byte is copied once
// at the end. An entry that exists takes its new value where it stands; a new
// one goes after the last entry of the first section of its name, or straight
// under its header, so blank lines and comments that lead into the next section
// stay with it; a new section goes at the end. New lines follow the file's own
// line ending, and never run into a last line that has none.
class EntriesComposer {
public:
    EntriesComposer(std::string_view text, std::span<const SettingEntry> entries)
        : text_(text), ending_(LineEndingOf(text)) {
        for (const SettingEntry& entry : entries) {
            if (IsStorableSetting(entry.section, entry.key, entry.value)) {
                writes_.push_back({TrimBlanks(entry.section), TrimBlanks(entry.key), entry.value});
                sections_.try_emplace(LowerName(writes_.back().section));
                std::string name;
                AppendEntryName(name, writes_.back().section, writes_.back().key);
                entryOf_.try_emplace(std::move(name));
            }
        }
        if (!writes_.empty()) {
            Walk();
        }
    }

    bool Empty() const { return writes_.empty(); }

    std::string Compose() {
        for (const Write& write : writes_) {
            Apply(write);
        }
        return Serialise();
    }

private:
    struct Write {
        std::string_view section;
        std::string_view key;
        std::string_view value;
    };
    // An entry line of the file, or one the composer added.
    struct Entry {
        std::size_t begin = 0;      // of an old line: where it starts
        std::size_t contentEnd = 0; // of an old line: where its line ending starts
        std::string content;        // as it is now
        bool added = false;
        bool changed = false;
    };
    // Where a section takes new entries: after the last entry of its first
    // region, or after its header.
    struct Section {
        std::optional<std::size_t> anchor;   // offset in the old text; none: not there
        std::optional<std::size_t> appended; // index into appended_ of a new section
    };
    struct NewSection {
        std::string header;
        std::vector<std::size_t> entries;
    };

    void Walk() {
        LineWalker walker(text_);
        Line line;
        Section* current = nullptr;  // the wanted section whose region this is
        bool currentIsFirst = false; // and whether it is its first region
        std::string_view header;     // the name of the region's header
        bool inSection = false;
        std::string name;
        while (walker.Next(line)) {
            if (line.kind == LineKind::Header) {
                inSection = true;
                header = line.name;
                const auto found = sections_.find(LowerName(header));
                current = found == sections_.end() ? nullptr : &found->second;
                currentIsFirst = current != nullptr && !current->anchor;
                if (currentIsFirst) {
                    current->anchor = line.end;
                }
            } else if (line.kind == LineKind::Entry && inSection) {
                if (currentIsFirst) {
                    current->anchor = line.end;
                }
                if (current == nullptr) {
                    continue;
                }
                AppendEntryName(name, header, line.name);
                const auto found = entryOf_.find(name);
                if (found != entryOf_.end() && !found->second) {
                    Entry entry;
                    entry.begin = line.begin;
                    entry.contentEnd = line.contentEnd;
                    entry.content = text_.substr(line.begin, line.contentEnd - line.begin);
                    found->second = entries_.size();
                    entries_.push_back(std::move(entry));
                }
            }
        }
    }

    void Apply(const Write& write) {
        std::string name;
        AppendEntryName(name, write.section, write.key);
        std::optional<std::size_t>& index = entryOf_.at(name);
        if (index) {
            Entry& entry = entries_[*index];
            ReplaceValue(entry.content, write.value);
            entry.changed = true;
            return;
        }
        Entry entry;
        entry.content.append(write.key).append("=").append(write.value);
        entry.added = true;
        index = entries_.size();
        entries_.push_back(std::move(entry));

        Section& section = sections_.at(LowerName(write.section));
        if (section.appended) {
            appended_[*section.appended].entries.push_back(*index);
        } else if (section.anchor) {
            insertedAt_[*section.anchor].push_back(*index);
        } else {
            NewSection added;
            added.header.append("[").append(write.section).append("]");
            added.entries.push_back(*index);
            section.appended = appended_.size();
            appended_.push_back(std::move(added));
        }
    }

    void AppendLine(std::string& out, std::string_view content) const {
        out.append(content).append(ending_);
    }

    std::string Serialise() const {
        // The old text between the changed places, in the order of the file.
        struct Place {
            std::size_t at;
            bool insertion; // new lines before the line that starts here
            std::size_t entry;
        };
        std::vector<Place> places;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].added && entries_[i].changed) {
                places.push_back({entries_[i].begin, false, i});
            }
        }
        for (const auto& [at, lines] : insertedAt_) {
            places.push_back({at, true, 0});
        }
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.at < b.at || (a.at == b.at && a.insertion && !b.insertion);
        });

        std::size_t extra = 0;
        for (const Entry& entry : entries_) {
            extra += entry.content.size() + ending_.size();
        }
        for (const NewSection& section : appended_) {
            extra += section.header.size() + ending_.size();
        }
        std::string out;
        out.reserve(text_.size() + extra + 2);
        std::size_t copied = 0;
        bool finished = false; // whether the old text's last line got its ending
        for (const Place& place : places) {
            out.append(text_.substr(copied, place.at - copied));
            copied = place.at;
            if (place.insertion) {
                if (place.at == text_.size()) {
                    FinishLastLine(out);
                    finished = true;
                }
                for (const std::size_t index : insertedAt_.at(place.at)) {
                    AppendLine(out, entries_[index].content);
                }
            } else {
                out.append(entries_[place.entry].content);
                copied = entries_[place.entry].contentEnd;
            }
        }
        out.append(text_.substr(copied));
        if (!appended_.empty() && !finished) {
            FinishLastLine(out);
        }
        for (const NewSection& section : appended_) {
            AppendLine(out, section.header);
            for (const std::size_t index : section.entries) {
                AppendLine(out, entries_[index].content);
            }
        }
        return out;
    }

    // New text never runs into a last line that has no line ending, and one
    // cut short after its '\r' is finished.
    void FinishLastLine(std::string& out) const {
        if (text_.empty()) {
            return;
        }
        if (text_.back() == '\r') {
            out.append("\n");
        } else if (text_.back() != '\n') {
            out.append(ending_);
        }
    }

    std::string_view text_;
    std::string_view ending_;
    std::vector<Write> writes_;
    std::unordered_map<std::string, Section> sections_;                   // by lower-case name
    std::unordered_map<std::string, std::optional<std::size_t>> entryOf_; // into entries_
    std::vector<Entry> entries_;
    std::map<std::size_t, std::vector<std::size_t>> insertedAt_; // old offset -> new entries
    std::vector<NewSection> appended_;
};

std::uint64_t HashName(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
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

IniIndex::IniIndex(std::string_view text) {
    LineWalker walker(text);
    Line line;
    std::optional<Line> header;
    for (;;) {
        if (walker.SkipBlankOrComment()) {
            continue;
        }
        if (!walker.Next(line)) {
            break;
        }
        if (line.kind == LineKind::Header) {
            header = line;
        } else if (line.kind == LineKind::Entry && header) {
            std::string name;
            AppendEntryName(name, header->name, line.name);
            positions_.push_back({HashName(name), header->begin, line.begin});
        }
    }
    std::stable_sort(positions_.begin(), positions_.end(),
                     [](const Position& a, const Position& b) { return a.hash < b.hash; });
}

std::optional<std::string_view> IniIndex::Find(std::string_view text, std::string_view section,
                                               std::string_view key) const {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string name;
    AppendEntryName(name, section, key);
    const std::uint64_t hash = HashName(name);
    auto it = std::lower_bound(
        positions_.begin(), positions_.end(), hash,
        [](const Position& position, std::uint64_t h) { return position.hash < h; });
    for (; it != positions_.end() && it->hash == hash; ++it) {
        Line header;
        Line entry;
        LineWalker(text, it->header).Next(header);
        LineWalker(text, it->line).Next(entry);
        if (SameIgnoringCase(header.name, section) && SameIgnoringCase(entry.name, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::string ComposeSettings(std::string_view text, std::span<const SettingEntry> entries) {
    EntriesComposer composer(text, entries);
    if (composer.Empty()) {
        return std::string(text);
    }
    return composer.Compose();
}

} // namespace numbrio
