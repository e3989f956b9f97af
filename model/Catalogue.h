#pragma once

#include "model/Lotto.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace numbrio {

inline constexpr std::size_t kGameCount = 31;
// At most this many games are played at once, one panel slot each.
inline constexpr int kMostPlayed = 5;

enum class DescriptionKind {
    Literal,        // the row's own text
    Empty,          // no description
    NameAndFullStop // the record's Name followed by "."
};

// What a line must match to win a tier. The bonus number is drawn from the main
// pool after the main numbers; only some games draw one, and those have no extra
// balls. The digit game's tiers compare positions and orderings instead.
enum class TierKind : std::uint8_t {
    Numbers,  // counts of main and extra numbers matched, and the bonus
    Straight, // every digit in its place
    Box,      // the digits in any order, for a line with this many orderings
    Pair      // the front, middle or back pair of digits in place
};
enum class BonusNeed : std::uint8_t { Any, Required, Excluded };
// A count of matched numbers that any count satisfies.
inline constexpr std::int8_t kAnyCount = -1;

struct TierRule {
    TierKind kind = TierKind::Numbers;
    std::int8_t main = 0;
    std::int8_t extra = 0;
    BonusNeed bonus = BonusNeed::Any;
    std::int8_t ways = 0; // Box only: the orderings of the line's digits
};

// main matched, extra matched exactly; the bonus does not count.
constexpr TierRule Balls(int main, int extra = 0) {
    return {TierKind::Numbers, static_cast<std::int8_t>(main), static_cast<std::int8_t>(extra), BonusNeed::Any, 0};
}
// The extra numbers matched, whatever the main numbers.
constexpr TierRule ExtraOnly(int extra) {
    return {TierKind::Numbers, kAnyCount, static_cast<std::int8_t>(extra), BonusNeed::Any, 0};
}
constexpr TierRule WithBonus(int main) {
    return {TierKind::Numbers, static_cast<std::int8_t>(main), 0, BonusNeed::Required, 0};
}
constexpr TierRule WithoutBonus(int main) {
    return {TierKind::Numbers, static_cast<std::int8_t>(main), 0, BonusNeed::Excluded, 0};
}
constexpr TierRule Straight() { return {TierKind::Straight, 0, 0, BonusNeed::Any, 0}; }
constexpr TierRule Box(int ways) { return {TierKind::Box, 0, 0, BonusNeed::Any, static_cast<std::int8_t>(ways)}; }
constexpr TierRule Pair() { return {TierKind::Pair, 0, 0, BonusNeed::Any, 0}; }

// A tier as shown and the rule that wins it. A line wins the first tier, from the
// top prize down, whose rule it meets.
struct TierRow {
    std::string_view match;
    std::string_view odds;
    TierRule rule;
};

// The fixed values of one game. Title is not held: it is always built from
// Country and Name.
struct GameRow {
    std::string_view key;
    std::string_view country;
    std::string_view name;
    DescriptionKind descriptionKind;
    std::string_view description;
    std::string_view rules;
    std::string_view logo;
    std::string_view picture;
    std::int16_t mainBalls;
    std::int16_t mainLower;
    std::int16_t mainUpper;
    std::int16_t extraBalls;
    std::int16_t extraLower;
    std::int16_t extraUpper;
    bool mainDuplicate;
    bool sortBalls;
    std::string_view oddsOverall;
    std::array<TierRow, Lotto::kTierCount> tiers;
};

// The games in catalogue order.
extern const std::array<GameRow, kGameCount> kCatalogue;

// Creates one game's record and fills it through its write operations, building
// Title and the derived description from what the record reads back.
std::shared_ptr<Lotto> SetUpLotto(const GameRow& row);

// The row of the game with this key; nothing for a key of no game.
const GameRow* FindGameRow(std::string_view key);
// The game's tiers in use, from the top prize down.
std::span<const TierRow> UsedTiers(const GameRow& row);
// Whether the game's results carry a bonus number: some tier needs it.
bool DrawsBonus(const GameRow& row);

} // namespace numbrio
