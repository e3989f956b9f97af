/*
 * Turns a player's stored text into favourite and excluded numbers and back, checks them against
 * one game's drawing parameters, counts the lines they leave, and builds the pools a constrained
 * draw takes from. Text goes through ParseMyNumbers into MyNumbers; RefusalFor normalises it and
 * tests the main pool, then the extra pool, through PoolRefusal. RefusalWords turns the result
 * into a sentence. CombinationsLeft answers 0 for any refusal and otherwise multiplies one
 * binomial for each pool. NumberRule::Make builds its pools with PoolOf only after the refusal
 * text comes back empty. Every list must be sorted first, because PoolRefusal and PoolOf look
 * numbers up with binary search.
 */
#include "model/MyNumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace numbrio {

namespace {

// 128 bits hold every product of two 64-bit counts, so the exact count saturates
// only when it would not fit 64 bits.
__extension__ typedef unsigned __int128 Wide;

// ParseMyNumbers reads "extra" as its own word before these, while FormatMyNumbers writes "extra
// favourite" and "extra exclude" as whole literals, so the two spellings must stay in step for
// stored text to read back.
constexpr std::string_view kFavouriteWord = "favourite";
constexpr std::string_view kExcludeWord = "exclude";
constexpr std::string_view kExtraWord = "extra";

// Sorting is what the binary searches below rely on; unique after sorting drops every repeat, so
// {9,3,9} becomes {3,9}.
void Normalise(NumberList& numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

// Only spaces and tabs are stripped; a blank-only text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// The digit check refuses any sign, so negative numbers never get through; a value past 16 bits is
// refused rather than cut, so "40000" gives nothing.
std::optional<std::int16_t> Number(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// A count of 1 takes the singular: "1 main number", but "5 main numbers".
std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// n choose k, exact: every step's product is divisible by the step number.
std::uint64_t Binomial(std::int64_t n, std::int64_t k) {
    if (k < 0 || n < 0 || k > n) {
        return 0;
    }
    // Taking the smaller k shortens the loop. For n 5 and k 2, step 1 gives 1*4/1 = 4 and step 2
    // gives 4*5/2 = 10.
    k = std::min(k, n - k);
    Wide result = 1;
    for (std::int64_t i = 1; i <= k; ++i) {
        result = result * static_cast<Wide>(n - k + i) / static_cast<Wide>(i);
    }
    return result > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                             : static_cast<std::uint64_t>(result);
}

// The 128-bit product of two 64-bit values cannot overflow; anything past the 64-bit maximum is
// clamped to it.
std::uint64_t SaturatedProduct(std::uint64_t left, std::uint64_t right) {
    const Wide product = static_cast<Wide>(left) * right;
    return product > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                              : static_cast<std::uint64_t>(product);
}

// Holds references to the lists, so it is built as a temporary in the call that reads it.
struct PoolShape {
    bool extra;
    std::int16_t balls;
    std::int16_t lower;
    std::int16_t upper;
    const NumberList& favourites;
    const NumberList& excluded;
};

// The checks run in a fixed order: range of every favourite, then of every exclusion, then
// overlap, then the favourite count, then the size of the pool. The first failure is the one
// reported.
NumbersRefusal PoolRefusal(const PoolShape& pool) {
    using Kind = NumbersRefusal::Kind;
    NumbersRefusal refusal;
    refusal.extra = pool.extra;
    refusal.lower = pool.lower;
    refusal.upper = pool.upper;
    refusal.balls = pool.balls;
    for (const NumberList* list : {&pool.favourites, &pool.excluded}) {
        for (const std::int16_t number : *list) {
            // This is tested inside the loop, so a pool without balls refuses only when some
            // number was actually given for it.
            if (pool.balls <= 0) {
                refusal.kind = Kind::NoExtraNumbers;
                return refusal;
            }
            if (number < pool.lower || number > pool.upper) {
                refusal.kind = Kind::OutOfRange;
                refusal.number = number;
                return refusal;
            }
        }
    }
    for (const std::int16_t number : pool.favourites) {
        if (std::binary_search(pool.excluded.begin(), pool.excluded.end(), number)) {
            refusal.kind = Kind::FavouriteAndExcluded;
            refusal.number = number;
            return refusal;
        }
    }
    // At least one ball must still be drawn: with 5 balls, 4 favourites pass and 5 are refused.
    if (pool.favourites.size() >= static_cast<std::size_t>(std::max<std::int16_t>(pool.balls, 1)) &&
        !pool.favourites.empty()) {
        refusal.kind = Kind::TooManyFavourites;
        return refusal;
    }
    // Favourites still count as left. For a range of 1 to 50 with 46 excluded, left is 4, so a
    // 5-ball pool is refused with left 4. The 64-bit arithmetic keeps a 16-bit range from
    // overflowing.
    const std::int64_t left = std::int64_t{pool.upper} - pool.lower + 1 - std::int64_t(pool.excluded.size());
    if (pool.balls > 0 && left < pool.balls) {
        refusal.kind = Kind::TooFewLeft;
        refusal.left = left;
        return refusal;
    }
    return {};
}

// The 32-bit counter lets upper be the 16-bit maximum without the loop wrapping. The result is
// ascending and holds neither favourites nor exclusions, since the constrained draw places
// favourites itself.
NumberList PoolOf(std::int16_t lower, std::int16_t upper, const NumberList& favourites, const NumberList& excluded) {
    NumberList pool;
    for (std::int32_t number = lower; number <= upper; ++number) {
        const auto value = static_cast<std::int16_t>(number);
        if (!std::binary_search(favourites.begin(), favourites.end(), value) &&
            !std::binary_search(excluded.begin(), excluded.end(), value)) {
            pool.push_back(value);
        }
    }
    return pool;
}

} // namespace

bool MyNumbers::Empty() const {
    return mainFavourites.empty() && mainExcluded.empty() && extraFavourites.empty() && extraExcluded.empty();
}

MyNumbers MyNumbers::Normalised() const {
    MyNumbers result = *this;
    for (NumberList* list :
         {&result.mainFavourites, &result.mainExcluded, &result.extraFavourites, &result.extraExcluded}) {
        Normalise(*list);
    }
    return result;
}

// A blank text, an empty item such as "1,,2", a trailing comma, a reversed range "5-3" and a
// leading dash are all refused. "3-5" adds 3, 4 and 5.
std::optional<NumberList> ParseNumberList(std::string_view text) {
    NumberList numbers;
    if (Trimmed(text).empty()) {
        return std::nullopt;
    }
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) {
            const auto number = Number(item);
            if (!number) {
                return std::nullopt;
            }
            numbers.push_back(*number);
        } else {
            const auto first = Number(item.substr(0, dash));
            const auto last = Number(item.substr(dash + 1));
            if (!first || !last || *first > *last) {
                return std::nullopt;
            }
            // The 32-bit counter keeps a range that ends at 32767 from looping forever.
            for (std::int32_t number = *first; number <= *last; ++number) {
                numbers.push_back(static_cast<std::int16_t>(number));
            }
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    Normalise(numbers);
    return numbers;
}

// Expects a sorted list with no repeats; {1,2,3,5,6} gives "1-3,5,6", because a run of only two is
// written out.
std::string FormatNumberList(const NumberList& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t run = i;
        while (run + 1 < numbers.size() && numbers[run + 1] == numbers[run] + 1) {
            ++run;
        }
        if (!text.empty()) {
            text.push_back(',');
        }
        text.append(std::to_string(numbers[i]));
        if (run - i >= 2) {
            text.append("-").append(std::to_string(numbers[run]));
            i = run + 1;
        } else {
            ++i;
        }
    }
    return text;
}

// Parts are parted by semicolons and each needs a word, a blank and a list. A bare word, an empty
// part between two semicolons or a trailing semicolon is refused.
std::optional<MyNumbers> ParseMyNumbers(std::string_view text) {
    MyNumbers numbers;
    if (Trimmed(text).empty()) {
        return numbers;
    }
    std::vector<std::string_view> seen;
    while (true) {
        const std::size_t semicolon = text.find(';');
        std::string_view part = Trimmed(text.substr(0, semicolon));
        bool extra = false;
        if (part.starts_with(kExtraWord) && part.size() > kExtraWord.size() &&
            (part[kExtraWord.size()] == ' ' || part[kExtraWord.size()] == '\t')) {
            extra = true;
            part = Trimmed(part.substr(kExtraWord.size()));
        }
        const std::size_t blank = part.find_first_of(" \t");
        if (blank == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view word = part.substr(0, blank);
        NumberList* list = nullptr;
        if (word == kFavouriteWord) {
            list = extra ? &numbers.extraFavourites : &numbers.mainFavourites;
        } else if (word == kExcludeWord) {
            list = extra ? &numbers.extraExcluded : &numbers.mainExcluded;
        } else {
            return std::nullopt;
        }
        // A part given twice would leave one of them unread.
        if (!list->empty()) {
            return std::nullopt;
        }
        const auto parsed = ParseNumberList(part.substr(blank + 1));
        if (!parsed) {
            return std::nullopt;
        }
        *list = *parsed;
        if (semicolon == std::string_view::npos) {
            break;
        }
        text.remove_prefix(semicolon + 1);
    }
    return numbers;
}

// Normalising first makes the text read back through ParseMyNumbers to the same numbers. Parts
// come in a fixed order, and numbers with nothing in them give the empty text.
std::string FormatMyNumbers(const MyNumbers& given) {
    const MyNumbers numbers = given.Normalised();
    std::string text;
    const auto add = [&text](std::string_view prefix, const NumberList& list) {
        if (list.empty()) {
            return;
        }
        if (!text.empty()) {
            text.append("; ");
        }
        text.append(prefix).append(" ").append(FormatNumberList(list));
    };
    add(kFavouriteWord, numbers.mainFavourites);
    add(kExcludeWord, numbers.mainExcluded);
    add("extra favourite", numbers.extraFavourites);
    add("extra exclude", numbers.extraExcluded);
    return text;
}

bool OffersMyNumbers(const Lotto& game) {
    return !game.MainDuplicate();
}

// Empty numbers are accepted even by a game that repeats numbers, so that game can still make a
// plain draw.
NumbersRefusal RefusalFor(const Lotto& game, const MyNumbers& given) {
    const MyNumbers numbers = given.Normalised();
    if (numbers.Empty()) {
        return {};
    }
    if (!OffersMyNumbers(game)) {
        NumbersRefusal refusal;
        refusal.kind = NumbersRefusal::Kind::RepeatsAllowed;
        return refusal;
    }
    if (NumbersRefusal main = PoolRefusal({false, game.MainBalls(), game.MainLower(), game.MainUpper(),
                                    numbers.mainFavourites, numbers.mainExcluded})) {
        return main;
    }
    return PoolRefusal({true, game.ExtraBalls(), game.ExtraLower(), game.ExtraUpper(), numbers.extraFavourites,
                        numbers.extraExcluded});
}

std::string RefusalWords(const Lotto& game, const NumbersRefusal& refusal) {
    using Kind = NumbersRefusal::Kind;
    const std::string& title = game.Name();
    const std::string what = refusal.extra ? "extra number" : "main number";
    const std::string balls = Plural(refusal.balls, what, what + "s");
    // With 5 balls, TooManyFavourites reads "draws 5 main numbers, so at most 4 can be
    // favourites."
    switch (refusal.kind) {
    case Kind::None:
        return {};
    case Kind::RepeatsAllowed:
        return title + " may repeat a number within a line, so it takes no favourite or excluded numbers.";
    case Kind::NoExtraNumbers:
        return title + " has no extra numbers.";
    case Kind::OutOfRange:
        return title + " " + what + "s run from " + std::to_string(refusal.lower) + " to " +
               std::to_string(refusal.upper) + "; " + std::to_string(refusal.number) + " is not one of them.";
    case Kind::FavouriteAndExcluded:
        return title + " " + what + " " + std::to_string(refusal.number) +
               " cannot be both a favourite and excluded.";
    case Kind::TooManyFavourites:
        return title + " draws " + balls +
               (refusal.balls == 1   ? ", so none can be a favourite."
                : refusal.balls == 2 ? ", so at most 1 can be a favourite."
                                     : ", so at most " + std::to_string(refusal.balls - 1) + " can be favourites.");
    case Kind::TooFewLeft:
        return title + " needs " + balls + "; only " + std::to_string(refusal.left) +
               (refusal.left == 1 ? " is" : " are") + " left after your exclusions.";
    }
    // Reached only for a kind value outside the listed ones.
    return {};
}

std::string RefusalOf(const Lotto& game, const MyNumbers& numbers) {
    return RefusalWords(game, RefusalFor(game, numbers));
}

// No numbers means no refusal, so this is the full count of the plain draw.
std::uint64_t CombinationsOf(const Lotto& game) {
    return CombinationsLeft(game, MyNumbers{});
}

std::uint64_t CombinationsLeft(const Lotto& game, const MyNumbers& given) {
    const MyNumbers numbers = given.Normalised();
    if (RefusalFor(game, numbers)) {
        return 0;
    }
    // With 5 balls from 1 to 50, 2 favourites and 3 exclusions, free is 45 and the count is
    // C(45,3) = 14190. A pool without balls contributes 1.
    const auto pool = [](std::int16_t balls, std::int16_t lower, std::int16_t upper, const NumberList& favourites,
                         const NumberList& excluded) -> std::uint64_t {
        if (balls <= 0) {
            return 1;
        }
        const std::int64_t free = std::int64_t{upper} - lower + 1 - std::int64_t(excluded.size()) -
                                  std::int64_t(favourites.size());
        return Binomial(free, balls - std::int64_t(favourites.size()));
    };
    // Only empty numbers reach this branch, since RefusalFor refuses any others here. Four digits
    // from 0 to 9 give 10^4 = 10000. Only the main balls enter this product.
    if (game.MainDuplicate()) {
        // Every digit on its own: ordered, with repeats.
        std::uint64_t lines = 1;
        for (int ball = 0; ball < game.MainBalls(); ++ball) {
            lines = SaturatedProduct(lines, std::uint64_t(std::int64_t{game.MainUpper()} - game.MainLower() + 1));
        }
        return lines;
    }
    return SaturatedProduct(
        pool(game.MainBalls(), game.MainLower(), game.MainUpper(), numbers.mainFavourites, numbers.mainExcluded),
        pool(game.ExtraBalls(), game.ExtraLower(), game.ExtraUpper(), numbers.extraFavourites, numbers.extraExcluded));
}

// A comma goes before each digit whose remaining count is a multiple of three: in "3645720" that
// is before the second and fifth digits.
std::string GroupedThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[i]);
    }
    return text;
}

// The stored numbers are the normalised copy. The pools are built only once the game accepts the
// numbers, and extraPool_ stays empty for a game without extra balls.
std::variant<NumberRule, std::string> NumberRule::Make(const Lotto& game, const MyNumbers& given) {
    NumberRule rule;
    rule.numbers_ = given.Normalised();
    std::string refusal = RefusalOf(game, rule.numbers_);
    if (!refusal.empty()) {
        return refusal;
    }
    const MyNumbers& numbers = rule.numbers_;
    rule.mainPool_ = PoolOf(game.MainLower(), game.MainUpper(), numbers.mainFavourites, numbers.mainExcluded);
    if (game.ExtraBalls() > 0) {
        rule.extraPool_ = PoolOf(game.ExtraLower(), game.ExtraUpper(), numbers.extraFavourites, numbers.extraExcluded);
    }
    return rule;
}

} // namespace numbrio
