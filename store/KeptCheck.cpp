/*
 * Converts between draw results and the text rows the store keeps, turns a kept line into one
 * ready to check with its local draw day, and finds the result that line meets. AsKeptResult
 * writes numbers through NumbersText, sorted unless the game's mainDuplicate is set. AsDrawResult
 * joins the kept fields back into "main + extra" text for ReadResult to parse.
 */
#include "store/KeptCheck.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <ctime>

namespace numbrio {

namespace {

// A selection sort: each pass takes the smallest index not yet taken, and ties go to the earlier
// one. A Size() index marks that no index has been taken yet in the pass, so {19, 5, 12} gives 5
// 12 19.
BallSet Sorted(const BallSet& numbers) {
    // Seven numbers at most: the smallest left each time.
    BallSet sorted;
    std::array<bool, BallSet::kCapacity> taken{};
    for (std::size_t n = 0; n < numbers.Size(); ++n) {
        std::size_t smallest = numbers.Size();
        for (std::size_t i = 0; i < numbers.Size(); ++i) {
            if (!taken[i] && (smallest == numbers.Size() || numbers[i] < numbers[smallest])) {
                smallest = i;
            }
        }
        taken[smallest] = true;
        sorted.Add(numbers[smallest]);
    }
    return sorted;
}

} // namespace

std::string NumbersText(const BallSet& numbers) {
    std::string text;
    for (const std::int16_t number : numbers.View()) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.append(std::to_string(number));
    }
    return text;
}

KeptResult AsKeptResult(const DrawResult& result) {
    KeptResult kept;
    if (result.game != nullptr) {
        kept.game = std::string(result.game->key);
    }
    kept.drawDate = result.date;
    const bool inOrder = result.game != nullptr && result.game->mainDuplicate;
    kept.main = NumbersText(inOrder ? result.main : Sorted(result.main));
    kept.extra = NumbersText(Sorted(result.extra));
    kept.bonus = result.bonus ? std::to_string(*result.bonus) : std::string();
    return kept;
}

std::optional<DrawResult> AsDrawResult(const KeptResult& kept) {
    const GameRow* game = FindGameRow(kept.game);
    if (game == nullptr) {
        return std::nullopt;
    }
    std::string numbers = kept.main;
    if (!kept.extra.empty() || !kept.bonus.empty()) {
        numbers.append(" + ").append(kept.extra.empty() ? kept.bonus : kept.extra);
    }
    std::string problem;
    return ReadResult(*game, kept.drawDate, numbers, problem);
}

std::string LocalDate(std::int64_t utcMs) {
    // Division toward zero would round negative times up to the later second; flooring turns -1 ms
    // into (-1 - 999) / 1000 = -1, the second before the epoch.
    const auto seconds = static_cast<time_t>(utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000);
    tm local{};
    char text[16];
    // strftime returns the length written, so any result other than ten characters gives the empty
    // text.
    if (::localtime_r(&seconds, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d", &local) != 10) {
        return {};
    }
    return text;
}

CheckedLine AsCheckedLine(const KeptLine& line) {
    CheckedLine checked{FindGameRow(line.game), {}, {}, LocalDate(line.drawnUtcMs)};
    // A line the store could not read never comes this far; one that breaks its
    // game's rules is CheckLine's to say.
    ReadNumberGroups(line.main, checked.main, checked.extra);
    BallSet none;
    // The kept extra field adds to the extra group read from main; none takes any second group and
    // is not used.
    ReadNumberGroups(line.extra, checked.extra, none);
    return checked;
}

const DrawResult* ResultForDay(std::span<const DrawResult> oldestFirst, std::string_view day) {
    // The search needs results ordered by date text; YYYY-MM-DD compares as text in day order.
    const auto found = std::lower_bound(oldestFirst.begin(), oldestFirst.end(), day,
                                        [](const DrawResult& result, std::string_view date) {
                                            return result.date < date;
                                        });
    return found == oldestFirst.end() ? nullptr : &*found;
}

} // namespace numbrio
