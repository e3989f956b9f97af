/*
 * Turns a game's record into the texts it is shown with: its drawn numbers as lists or as one
 * line, the shape of a draw, the odds heading and used tiers, and the number inside a "1 in N"
 * odds text. Everything is read through the Lotto accessors. Each slot loop stops at the smaller
 * of the game's ball count and the record's slot count, so a count above the slots never reads
 * past them.
 */
#include "model/GameText.h"

#include <charconv>

namespace numbrio {

namespace {

std::string RangeShape(int count, int lower, int upper) {
    // U+2013, the en dash of a range.
    return std::to_string(count) + " from " + std::to_string(lower) + "\u2013" +
           std::to_string(upper);
}

} // namespace

std::vector<std::int16_t> MainNumbers(const Lotto& game) {
    std::vector<std::int16_t> numbers;
    for (int slot = 1; slot <= game.MainBalls() && slot <= Lotto::kMainSlots; ++slot) {
        numbers.push_back(game.MainBall(slot));
    }
    return numbers;
}

std::vector<std::int16_t> ExtraNumbers(const Lotto& game) {
    std::vector<std::int16_t> numbers;
    for (int slot = 1; slot <= game.ExtraBalls() && slot <= Lotto::kExtraSlots; ++slot) {
        numbers.push_back(game.ExtraBall(slot));
    }
    return numbers;
}

void AppendNumbersAsText(std::string& text, const Lotto& game) {
    // Digits straight into the text: the command line writes millions of these lines.
    const auto appendNumber = [&text](std::int16_t number) {
        char digits[8];
        // Eight chars hold any int16_t, at most six with the minus sign, so to_chars cannot run
        // out of room here.
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text.append(digits, static_cast<std::size_t>(end - digits));
    };
    text.append(game.Title()).append(":");
    for (int slot = 1; slot <= game.MainBalls() && slot <= Lotto::kMainSlots; ++slot) {
        text.push_back(' ');
        appendNumber(game.MainBall(slot));
    }
    if (game.ExtraBalls() > 0) {
        text.append(" +");
        for (int slot = 1; slot <= game.ExtraBalls() && slot <= Lotto::kExtraSlots; ++slot) {
            text.push_back(' ');
            appendNumber(game.ExtraBall(slot));
        }
    }
}

std::string NumbersAsText(const Lotto& game) {
    std::string text;
    AppendNumbersAsText(text, game);
    return text;
}

std::string DrawShape(const Lotto& game) {
    std::string shape = RangeShape(game.MainBalls(), game.MainLower(), game.MainUpper());
    if (game.ExtraBalls() > 0) {
        shape.append(" + ").append(
            RangeShape(game.ExtraBalls(), game.ExtraLower(), game.ExtraUpper()));
    }
    if (game.MainDuplicate()) {
        shape.append(", repeats allowed");
    }
    return shape;
}

std::string OddsDescription(const Lotto& game) {
    return game.Description() + " " + game.Rules();
}

std::vector<PrizeTier> PrizeTiers(const Lotto& game) {
    std::vector<PrizeTier> tiers;
    for (int n = 1; n <= Lotto::kTierCount; ++n) {
        // A slot is used when either its match or its odds text is set; empty slots between used
        // ones are skipped and the rest keep slot order.
        if (!game.Match(n).empty() || !game.Odds(n).empty()) {
            tiers.push_back({game.Match(n), game.Odds(n)});
        }
    }
    return tiers;
}

std::optional<std::int64_t> OneIn(std::string_view odds) {
    constexpr std::string_view kPrefix = "1 in ";
    if (!odds.starts_with(kPrefix) || odds.size() == kPrefix.size()) {
        return std::nullopt;
    }
    std::string digits;
    for (const char c : odds.substr(kPrefix.size())) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c != ',' || digits.empty()) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // digits is never empty here, since the first character after the prefix must be a digit; a
    // number beyond the int64 range makes from_chars report an error, which gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace numbrio
