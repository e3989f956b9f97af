#include "model/GameText.h"
#include "model/PrizeCheck.h"
#include "model/modNumbrio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

// Every prize tier's rule, proven by counting: the odds a rule gives, counted
// from the draw itself, are the odds the Odds window shows for that tier.
namespace numbrio {
namespace {

using Count = std::uint64_t;

Count Choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) {
        return 0;
    }
    Count result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * static_cast<Count>(n - k + i) / static_cast<Count>(i);
    }
    return result;
}

// Of all equally likely draws, how many a rule holds for: the numerator and the
// denominator of its chance.
struct Chance {
    Count favourable = 0;
    Count total = 0;
};

// The draws, for one fixed line, grouped by how many main and extra numbers
// they share with it and whether their bonus is one of its numbers. The bonus
// comes from the main numbers left after the main draw.
struct MatchProfile {
    int main;
    int extra;
    bool bonus;
    Count draws;
};

std::vector<MatchProfile> Profiles(const GameRow& game) {
    const int k = game.mainBalls;
    const int n = game.mainUpper - game.mainLower + 1;
    const int e = game.extraBalls;
    const int m = e > 0 ? game.extraUpper - game.extraLower + 1 : 0;
    const bool bonus = DrawsBonus(game);
    std::vector<MatchProfile> profiles;
    for (int mainMatched = 0; mainMatched <= k; ++mainMatched) {
        for (int extraMatched = 0; extraMatched <= e; ++extraMatched) {
            const Count extraWays =
                e > 0 ? Choose(e, extraMatched) * Choose(m - e, e - extraMatched) : 1;
            const Count mainWays = Choose(k, mainMatched);
            if (!bonus) {
                profiles.push_back({mainMatched, extraMatched, false,
                                    mainWays * Choose(n - k, k - mainMatched) * extraWays});
                continue;
            }
            // Of the line's numbers the draw missed, one is the bonus, or none is.
            profiles.push_back({mainMatched, extraMatched, true,
                                mainWays * Choose(n - k - 1, k - mainMatched - 1) * extraWays});
            profiles.push_back({mainMatched, extraMatched, false,
                                mainWays * Choose(n - k - 1, k - mainMatched) * extraWays});
        }
    }
    return profiles;
}

template <typename Holds> Chance CountNumbers(const GameRow& game, Holds holds) {
    Chance chance;
    for (const MatchProfile& profile : Profiles(game)) {
        chance.total += profile.draws;
        if (holds(profile)) {
            chance.favourable += profile.draws;
        }
    }
    return chance;
}

std::vector<std::int16_t> Digits(int number, int places) {
    std::vector<std::int16_t> digits(static_cast<std::size_t>(places));
    for (int i = places - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(number % 10);
        number /= 10;
    }
    return digits;
}

// The digit game: every draw of four digits against one line the tier can be
// won with (for a box, a line with that many orderings).
Chance CountDigits(const GameRow& game, const TierRule& rule) {
    const int places = game.mainBalls;
    int all = 1;
    for (int i = 0; i < places; ++i) {
        all *= 10;
    }
    std::vector<std::int16_t> line = Digits(1234 % all, places);
    if (rule.kind == TierKind::Box) {
        for (int candidate = 0; candidate < all; ++candidate) {
            line = Digits(candidate, places);
            if (Orderings(line) == rule.ways) {
                break;
            }
        }
    }
    Chance chance{0, static_cast<Count>(all)};
    for (int drawn = 0; drawn < all; ++drawn) {
        if (MeetsDigits(rule, line, Digits(drawn, places))) {
            ++chance.favourable;
        }
    }
    return chance;
}

// A shown "1 in N" agrees with a chance when N is the odds rounded down, up or
// to the nearest whole number: the tables use all three.
bool Agrees(Count shown, const Chance& chance) {
    const Count floor = chance.total / chance.favourable;
    const Count ceiling = (chance.total + chance.favourable - 1) / chance.favourable;
    return shown >= floor && shown <= ceiling;
}

Count Rounded(const Chance& chance) {
    return (2 * chance.total + chance.favourable) / (2 * chance.favourable);
}

// The shown figures that counting does not give, kept as shown. Tier 0 is the
// overall odds.
struct Difference {
    std::string_view key;
    int tier;
    Count counted;
    std::string_view reason;
};
constexpr std::string_view kTwoLinesPerPlay =
    "every figure is half the count for one line: the odds are those of a play of two lines";
const Difference kDifferences[] = {
    {"thunderball", 3, 26'866, "shown as 26,886: two digits turned round against the count"},
    {"play4", 6, 36,
     "1 in 100 is one chosen pair; a line names no pair, so the front, middle or back pair each "
     "wins"},
    {"illinois", 1, 20'358'520, kTwoLinesPerPlay},
    {"illinois", 2, 73'763, kTwoLinesPerPlay},
    {"illinois", 3, 1'311, kTwoLinesPerPlay},
    {"illinois", 4, 67, kTwoLinesPerPlay},
    {"illinois", 0, 64, kTwoLinesPerPlay},
    {"missouri", 1, 7'059'052, kTwoLinesPerPlay},
    {"missouri", 2, 30'961, kTwoLinesPerPlay},
    {"missouri", 3, 669, kTwoLinesPerPlay},
    {"missouri", 4, 42, kTwoLinesPerPlay},
    {"missouri", 0, 39, kTwoLinesPerPlay},
    {"oregon", 1, 12'271'512, kTwoLinesPerPlay},
    {"oregon", 2, 48'696, kTwoLinesPerPlay},
    {"oregon", 3, 950, kTwoLinesPerPlay},
    {"oregon", 4, 53, kTwoLinesPerPlay},
    {"oregon", 0, 51, kTwoLinesPerPlay},
    {"newyork", 0, 92, "the tiers count one line, the overall odds a play of two lines"},
    {"quebec", 2, 2'330'636,
     "shown as 2,277,667, which no count of a bonus drawn from the 43 numbers left gives"},
};

const Difference* FindDifference(std::string_view key, int tier) {
    for (const Difference& difference : kDifferences) {
        if (difference.key == key && difference.tier == tier) {
            return &difference;
        }
    }
    return nullptr;
}

// Checks a shown figure against its count: it agrees, or its difference is on
// record with the very figure counted.
void ExpectShown(const GameRow& game, int tier, std::string_view shownText, const Chance& chance,
                 std::set<std::pair<std::string_view, int>>& differencesSeen) {
    SCOPED_TRACE(std::string(game.key) +
                 (tier == 0 ? " overall" : " tier " + std::to_string(tier)));
    ASSERT_GT(chance.favourable, 0u) << "a rule no draw can meet";
    const auto shown = OneIn(shownText);
    ASSERT_TRUE(shown.has_value()) << shownText;
    const Difference* difference = FindDifference(game.key, tier);
    if (difference == nullptr) {
        EXPECT_TRUE(Agrees(*shown, chance))
            << shownText << " against a count of 1 in "
            << static_cast<double>(chance.total) / chance.favourable;
        return;
    }
    differencesSeen.insert({difference->key, difference->tier});
    EXPECT_FALSE(Agrees(*shown, chance))
        << "on record as a difference, yet it agrees: " << shownText;
    EXPECT_EQ(Rounded(chance), difference->counted) << difference->reason;
}

TEST(PrizeTiers, EveryShownFigureIsCountedFromItsRuleOrItsDifferenceIsOnRecord) {
    CreateLotteries();
    std::set<std::pair<std::string_view, int>> differencesSeen;
    for (const GameRow& game : kCatalogue) {
        // The figures as the Odds window shows them: the record's own texts.
        const std::shared_ptr<Lotto> record = gLotto(game.key);
        ASSERT_NE(record, nullptr);
        const std::span<const TierRow> tiers = UsedTiers(game);
        ASSERT_EQ(tiers.size(), PrizeTiers(*record).size()) << game.key;
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            const TierRule& rule = tiers[i].rule;
            const int tier = static_cast<int>(i) + 1;
            const Chance chance =
                rule.kind == TierKind::Numbers
                    ? CountNumbers(game,
                                   [&rule](const MatchProfile& p) {
                                       return MeetsCounts(rule, p.main, p.extra, p.bonus);
                                   })
                    : CountDigits(game, rule);
            ExpectShown(game, tier, record->Odds(tier), chance, differencesSeen);
        }
        if (!OneIn(record->OddsOverall())) {
            EXPECT_EQ(game.key, "play4") << "only the digit game's overall odds are not a figure";
            continue;
        }
        // Any prize: the first tier whose rule holds, so overlapping rules count once.
        const Chance any = CountNumbers(game, [&tiers](const MatchProfile& p) {
            for (const TierRow& row : tiers) {
                if (MeetsCounts(row.rule, p.main, p.extra, p.bonus)) {
                    return true;
                }
            }
            return false;
        });
        ExpectShown(game, 0, record->OddsOverall(), any, differencesSeen);
    }
    for (const Difference& difference : kDifferences) {
        EXPECT_TRUE(differencesSeen.contains({difference.key, difference.tier}))
            << difference.key << " tier " << difference.tier << " is on record but was never shown";
    }
}

// Counting is only a proof if every draw is counted once: the profiles of each
// game add up to all its draws.
TEST(PrizeTiers, ProfilesCoverEveryDrawOnce) {
    for (const GameRow& game : kCatalogue) {
        if (game.mainDuplicate) {
            continue;
        }
        const Count mainDraws = Choose(game.mainUpper - game.mainLower + 1, game.mainBalls);
        const Count extraDraws =
            game.extraBalls > 0 ? Choose(game.extraUpper - game.extraLower + 1, game.extraBalls)
                                : 1;
        EXPECT_EQ(CountNumbers(game, [](const MatchProfile&) { return true; }).total,
                  mainDraws * extraDraws)
            << game.key;
    }
}

TEST(PrizeTiers, DigitOrderingsFollowTheRepeats) {
    const std::pair<std::vector<std::int16_t>, int> cases[] = {
        {{1, 2, 3, 4}, 24}, {{1, 1, 2, 3}, 12}, {{1, 1, 2, 2}, 6}, {{1, 1, 1, 2}, 4},
        {{7, 7, 7, 7}, 1},  {{2, 1, 2, 1}, 6},  {{3, 1, 3, 3}, 4},
    };
    for (const auto& [digits, ways] : cases) {
        EXPECT_EQ(Orderings(digits), ways) << digits[0] << digits[1] << digits[2] << digits[3];
    }
}

} // namespace
} // namespace numbrio
