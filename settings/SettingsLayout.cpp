#include "settings/SettingsLayout.h"

#include "settings/modCommon_INI.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace numbrio::settings {

double ToNumber(std::string_view text) {
    std::size_t position = text.find_first_not_of(" \t");
    if (position == std::string_view::npos) {
        return 0.0;
    }
    text.remove_prefix(position);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only the plain form: digits with an optional fraction, no exponent.
    position = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        ++position;
    }
    const std::size_t wholeDigits = position;
    std::size_t fractionDigits = 0;
    if (position < text.size() && text[position] == '.') {
        while (position + 1 + fractionDigits < text.size() &&
               text[position + 1 + fractionDigits] >= '0' &&
               text[position + 1 + fractionDigits] <= '9') {
            ++fractionDigits;
        }
        position += fractionDigits > 0 ? 1 + fractionDigits : 0;
    }
    if (wholeDigits == 0 && fractionDigits == 0) {
        return 0.0;
    }

    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + position, magnitude, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: too large, unless every whole digit is zero.
        const bool large =
            text.substr(0, wholeDigits).find_first_not_of('0') != std::string_view::npos;
        magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::int16_t ToWholeNumber(std::string_view text) {
    const double rounded = std::nearbyint(ToNumber(text));
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (rounded <= kLowest) {
        return std::numeric_limits<std::int16_t>::min();
    }
    if (rounded >= kHighest) {
        return std::numeric_limits<std::int16_t>::max();
    }
    return static_cast<std::int16_t>(rounded);
}

bool ToFlag(std::string_view text) {
    return ToNumber(text) != 0.0;
}

std::string Read(std::string_view section, std::string_view key) {
    return ReadSetting(section, key, SettingsFilePath());
}

void Write(std::string_view section, std::string_view key, std::string_view value) {
    WriteSetting(section, key, value, SettingsFilePath());
}

} // namespace numbrio::settings
