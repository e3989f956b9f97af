#pragma once

#include "model/Catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A line of numbers checked against a draw's result: which numbers matched and
// which prize tier that wins. Checking never guesses: a line it cannot read or a
// result it does not have is said as such, never as "no prize".
namespace numbrio {

// Up to seven numbers in the order given; no allocation, since the terminal
// checks millions of lines.
class BallSet {
public:
    static constexpr std::size_t kCapacity = 7;

    // False when the set is full; the number is then not kept.
    bool Add(std::int16_t number) {
        if (count_ == kCapacity) {
            return false;
        }
        values_[count_++] = number;
        return true;
    }
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::int16_t operator[](std::size_t i) const { return values_[i]; }
    std::span<const std::int16_t> View() const { return {values_.data(), count_}; }
    bool Contains(std::int16_t number) const {
        return std::find(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(count_), number) !=
               values_.begin() + static_cast<std::ptrdiff_t>(count_);
    }
    friend bool operator==(const BallSet& left, const BallSet& right) {
        return left.count_ == right.count_ &&
               std::equal(left.View().begin(), left.View().end(), right.View().begin());
    }

private:
    std::array<std::int16_t, kCapacity> values_{};
    std::size_t count_ = 0;
};

struct CheckedLine {
    const GameRow* game = nullptr;
    BallSet main;
    BallSet extra;
    std::string drawnDate; // YYYY-MM-DD; empty when not known, as for a line from a file
};

struct DrawResult {
    const GameRow* game = nullptr;
    std::string date; // YYYY-MM-DD; empty when not given, as for a result typed on the command line
    BallSet main;     // in the order drawn for the digit game, any order otherwise
    BallSet extra;
    std::optional<std::int16_t> bonus;
};

enum class CheckOutcome {
    Prize,
    NoPrize,
    Unreadable,       // the line breaks its game's rules
    OtherGame,        // the line is of another game than the result
    DrawnAfterResult, // the line was drawn after the day of the draw
    NoResult          // there is no result to check against
};

struct CheckReport {
    CheckOutcome outcome = CheckOutcome::NoResult;
    BallSet
        mainMatched; // the line's main numbers the result holds; digits in place for the digit game
    BallSet extraMatched; // the line's extra numbers the result holds
    bool bonusMatched = false;
    int tierNumber = 0;            // 1 for the top prize; 0 when none was won
    const TierRow* tier = nullptr; // the tier won, with its text and odds
    std::string problem;           // why an unreadable line could not be checked
};

// Whether a count of matched numbers meets a tier of counts (TierKind::Numbers).
bool MeetsCounts(const TierRule& rule, int mainMatched, int extraMatched, bool bonusMatched);
// Whether a line of digits meets a digit tier against the drawn digits, both in order.
bool MeetsDigits(const TierRule& rule, std::span<const std::int16_t> line,
                 std::span<const std::int16_t> drawn);
// How many different orderings the digits have: 1, 4, 6, 12 or 24 for four digits.
int Orderings(std::span<const std::int16_t> digits);

// What is wrong with a game's numbers, in words; empty when nothing is. The count,
// the range and repeats are checked as the game draws them.
std::string NumbersProblem(const GameRow& game, const BallSet& main, const BallSet& extra);
// The same for a result, its bonus number included.
std::string ResultProblem(const DrawResult& result);

// One group of a result's numbers, as a form asks for them one field at a time.
enum class NumberGroup { Main, Extra, Bonus };
// What is wrong with the group's numbers as the game draws them, in words; empty
// when nothing is. main is the result's main numbers, which the bonus may not be.
std::string GroupProblem(const GameRow& game, NumberGroup group, const BallSet& numbers,
                         const BallSet& main);

// Reads "12 19 23 33 41 + 3 8": the main numbers, then after "+" the second group
// (extra numbers, or the bonus number of a game that draws one). Returns a
// problem in words, empty when the text was read.
std::string ReadNumberGroups(std::string_view text, BallSet& main, BallSet& second);

// A result of the game from its text form; the second group is the bonus number
// for a game that draws one. The problem is set when it cannot be read or breaks
// the game's rules.
std::optional<DrawResult> ReadResult(const GameRow& game, std::string_view date,
                                     std::string_view numbers, std::string& problem);

// A line in the form the terminal draws it: "Europe: EuroMillions: 1 17 21 25 31 + 7 8".
// The game is found by its title; the problem is set when it cannot be read.
// Whether the numbers keep the game's rules is CheckLine's to say.
std::optional<CheckedLine> ReadLineText(std::string_view text, std::string& problem);

// Whether text is a date of the calendar written YYYY-MM-DD.
bool IsCalendarDate(std::string_view text);

CheckReport CheckLine(const CheckedLine& line, const DrawResult* result);

// A result made ready for checking many lines against it, with the same reports
// as CheckLine: its numbers as sets of bits, and the tier each count of matches
// wins, found once for each count. One checker is used by one thread at a time.
class ResultChecker {
public:
    explicit ResultChecker(const DrawResult& result);
    CheckReport Check(const CheckedLine& line) const;

private:
    static constexpr int kNotFound = -2; // not looked up yet
    static constexpr int kNoTier = -1;
    int TierFor(int mainMatched, int extraMatched, bool bonusMatched) const;

    DrawResult result_;
    std::uint64_t mainDrawn_ = 0; // bit n for each number n below 64 drawn
    std::uint64_t extraDrawn_ = 0;
    std::span<const TierRow> tiers_; // the game's tiers in use
    bool countsOnly_ = true;         // every tier of the game is won by counts of matches
    // The tier each count of main and extra matches and the bonus wins, by index.
    mutable std::array<std::int8_t, (BallSet::kCapacity + 1) * (BallSet::kCapacity + 1) * 2> tierOfCounts_;
};

} // namespace numbrio
