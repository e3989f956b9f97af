/*
 * Turns a game's last draw into a kept line, and turns a kept line back into the text and JSON
 * forms shown outside the window. A kept line holds its numbers as text with blanks between them.
 * Joined writes that text from a draw, and NumbersArray reads it back as JSON numbers. LineAsText
 * and LineAsJson first look up the game by the line's key, and they give nothing when the
 * catalogue does not know it.
 */
#include "store/LineFormat.h"

#include "model/GameText.h"
#include "model/modNumbrio.h"

#include <time.h>

#include <charconv>
#include <chrono>
#include <cstdio>

namespace numbrio {

namespace {

// Puts one blank between two numbers, so {1, 17, 21} gives "1 17 21" and an empty list gives "".
// This is the form the database read accepts as a number list.
std::string Joined(const std::vector<std::int16_t>& numbers) {
    std::string text;
    for (const std::int16_t number : numbers) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.append(std::to_string(number));
    }
    return text;
}

// The numbers of a stored list ("1 17 21"), which the database read has checked.
json::Value NumbersArray(std::string_view text) {
    json::Value array = json::Value::Array();
    while (!text.empty()) {
        std::int64_t number = 0;
        // Each pass parses one number, then drops it and the single blank after it. If a number
        // does not parse, the array ends there, so "" gives an empty array.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc()) {
            break;
        }
        array.Add(number);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (!text.empty()) {
            text.remove_prefix(1);
        }
    }
    return array;
}

} // namespace

KeptLine LineOfDraw(const Lotto& game, LineOrigin origin, std::int64_t drawnUtcMs) {
    // Id 0 here, because Keep does not write the id and the database gives one when the line is
    // stored.
    return KeptLine{0, game.Key(), Joined(MainNumbers(game)), Joined(ExtraNumbers(game)), drawnUtcMs, origin};
}

const Lotto* GameOfLine(const KeptLine& line) {
    return gLotto(line.game).get();
}

std::optional<std::string> LineAsText(const KeptLine& line) {
    const Lotto* game = GameOfLine(line);
    if (game == nullptr) {
        return std::nullopt;
    }
    // The title and the main numbers are joined by ": ". The extra numbers follow after " + " only
    // when there are any.
    std::string text = game->Title() + ": " + line.main;
    if (!line.extra.empty()) {
        text.append(" + ").append(line.extra);
    }
    return text;
}

std::optional<json::Value> LineAsJson(const KeptLine& line) {
    const Lotto* game = GameOfLine(line);
    if (game == nullptr) {
        return std::nullopt;
    }
    return json::Value::Object()
        .Set("key", game->Key())
        .Set("title", game->Title())
        .Set("main", NumbersArray(line.main))
        .Set("extra", NumbersArray(line.extra))
        .Set("drawn", IsoUtcTime(line.drawnUtcMs))
        .Set("from", OriginName(line.origin));
}

std::string IsoUtcTime(std::int64_t utcMs) {
    // Floor division, so that a time before 1970 keeps its milliseconds positive.
    std::int64_t seconds = utcMs / 1000;
    // For example, -1500 ms gives -1 and -500 here, and the step below makes that second -2 and
    // 500 ms.
    std::int64_t millis = utcMs % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const time_t whole = static_cast<time_t>(seconds);
    tm utc{};
    // A time that cannot be broken into a calendar date gives an empty string rather than a
    // partial one.
    if (::gmtime_r(&whole, &utc) == nullptr) {
        return {};
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::int64_t NowUtcMs() {
    // Read from system_clock, so the value follows any change made to the system's clock.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace numbrio
