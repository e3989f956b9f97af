#pragma once

// The text of a settings file: its entries found, and new entries composed into it.
// Nothing here touches a file; modCommon_INI reads and writes them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numbrio {

struct SettingEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Whether the entry can be stored without changing the shape of the file: no
// line break or NUL anywhere, no ']' in the section, a key that is not empty,
// holds no '=' and does not start as a section header or a comment would.
bool IsStorableSetting(std::string_view section, std::string_view key, std::string_view value);

// Where each entry of a text is, so that a read finds the first entry of its
// section and key without walking the text again.
class IniIndex {
public:
    IniIndex() = default;
    explicit IniIndex(std::string_view text);

    // The value of key in section of text (the text the index was made of),
    // without its blanks; none when the section or the key is missing. Names match
    // ignoring case and the blanks around them.
    std::optional<std::string_view> Find(std::string_view text, std::string_view section,
                                         std::string_view key) const;

private:
    struct Position {
        std::uint64_t hash; // of the lower-case section and key
        std::size_t header; // where the line of its section header starts
        std::size_t line;
    };
    std::vector<Position> positions_; // by hash, in file order among equal hashes
};

// What writing each entry in turn makes of text, byte for byte: an entry that
// exists takes its new value where it stands, keeping every other line; a new one
// joins the first section of its name, and a new section goes at the end. Entries
// that IsStorableSetting refuses are skipped.
std::string ComposeSettings(std::string_view text, std::span<const SettingEntry> entries);

} // namespace numbrio
