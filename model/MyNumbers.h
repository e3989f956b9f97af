#pragma once

#include "model/Lotto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A player's own numbers for one game: favourites that are in every line and
// excluded numbers that are in none. The rest of each line is still drawn
// uniformly, so the odds of any one line are those of the plain draw.
namespace numbrio {

using NumberList = std::vector<std::int16_t>;

struct MyNumbers {
    NumberList mainFavourites;
    NumberList mainExcluded;
    NumberList extraFavourites;
    NumberList extraExcluded;

    bool Empty() const;
    // Sorted, each number once.
    MyNumbers Normalised() const;
    bool operator==(const MyNumbers&) const = default;
};

enum class NumberState { Allowed, Favourite, Excluded };

// "7,19" or "1-9,22": numbers and ranges parted by commas, blanks allowed around
// them; sorted, each number once. Nothing for text of any other form, or a number
// past 16 bits.
std::optional<NumberList> ParseNumberList(std::string_view text);
// The list as ParseNumberList reads it, runs of three or more as ranges: "1-9,22".
std::string FormatNumberList(const NumberList& numbers);

// The stored form: "favourite 7,19; exclude 1-9; extra favourite 3; extra exclude 12",
// empty parts left out; the empty text holds no numbers.
std::optional<MyNumbers> ParseMyNumbers(std::string_view text);
std::string FormatMyNumbers(const MyNumbers& numbers);

// A game whose main numbers may repeat draws each one on its own: a favourite
// could not be "in the line" once, so such a game takes no numbers of the player's.
bool OffersMyNumbers(const Lotto& game);

// Why the game cannot take these numbers, for a front end to word; Kind::None when
// it can. The first fault found, main numbers before extra ones.
struct NumbersRefusal {
    enum class Kind {
        None,
        RepeatsAllowed,       // the game's numbers may repeat: it takes none
        NoExtraNumbers,       // extra numbers given to a game without them
        OutOfRange,           // number is not within lower to upper
        FavouriteAndExcluded, // number is both
        TooManyFavourites,    // the pool draws balls, so at most balls - 1 favourites
        TooFewLeft,           // the pool draws balls, and only left remain
    };
    Kind kind = Kind::None;
    bool extra = false; // of the extra numbers, else of the main ones
    std::int16_t number = 0;
    std::int16_t lower = 0;
    std::int16_t upper = 0;
    std::int16_t balls = 0;
    std::int64_t left = 0;

    explicit operator bool() const { return kind != Kind::None; }
    bool operator==(const NumbersRefusal&) const = default;
};
NumbersRefusal RefusalFor(const Lotto& game, const MyNumbers& numbers);

// The refusal as a sentence, as the terminal says it: "EuroMillions needs 5 main
// numbers; only 4 are left after your exclusions."; empty for none.
std::string RefusalWords(const Lotto& game, const NumbersRefusal& refusal);
// RefusalWords of RefusalFor.
std::string RefusalOf(const Lotto& game, const MyNumbers& numbers);

// Every line the plain draw can make, and those the numbers leave; 0 for numbers
// the game refuses.
std::uint64_t CombinationsOf(const Lotto& game);
std::uint64_t CombinationsLeft(const Lotto& game, const MyNumbers& numbers);
// 3645720 as "3,645,720".
std::string GroupedThousands(std::uint64_t number);

// The numbers a constrained draw takes from: made only from numbers the game accepts.
class NumberRule {
public:
    // The rule, or the sentence of RefusalOf.
    static std::variant<NumberRule, std::string> Make(const Lotto& game, const MyNumbers& numbers);

    const MyNumbers& Numbers() const { return numbers_; }

private:
    friend class Lotto;
    NumberRule() = default;

    MyNumbers numbers_;
    // The allowed numbers that are not favourites, ascending.
    NumberList mainPool_;
    NumberList extraPool_;
};

} // namespace numbrio
