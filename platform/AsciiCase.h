#pragma once

#include <algorithm>
#include <string_view>

// Keys and names (the settings file's sections and keys, the lottery keys typed on
// the command line) are ASCII and found whatever their case; the locale plays no
// part, so a Turkish 'I' folds the same as anywhere else.
namespace numbrio {

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace numbrio
