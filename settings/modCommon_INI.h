#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace numbrio {

// Longest value a read hands back; longer values arrive cut to this length.
inline constexpr std::size_t kMaxSettingLength = 254;

// The value of key in section of file; the empty text when the file, the
// section or the key is missing. Names match ignoring case.
std::string ReadSetting(std::string_view section, std::string_view key,
                        const std::filesystem::path& file);

// Makes file hold key=value in section, keeping every other line byte for byte.
// The file is replaced atomically; a write that cannot be done is silent and
// leaves the old file as it was. A write that IsStorableSetting refuses is one
// that cannot be done.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);

// Whether the entry can be stored without changing the shape of the file: no
// line break or NUL anywhere, no ']' in the section, a key that is not empty,
// holds no '=' and does not start as a section header or a comment would.
bool IsStorableSetting(std::string_view section, std::string_view key, std::string_view value);

} // namespace numbrio
