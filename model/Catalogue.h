#pragma once

#include "model/Lotto.h"

#include <array>
#include <cstdint>
#include <memory>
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

struct TierRow {
    std::string_view match;
    std::string_view odds;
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

} // namespace numbrio
