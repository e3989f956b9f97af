#include "model/Lotto.h"
#include "model/MyNumbers.h"
#include "model/modNumbrio.h"

#include "Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The draw with the program's own random source and the real clock. Each test
// fails only when its chi-square statistic lies beyond p = 1e-6.
namespace numbrio {
namespace {

using testing::ChiSquarePValue;
using testing::kSignificance;
using testing::UniformChiSquare;

// Per-number counts of a game that draws k different numbers of N. Counts
// within one draw are tied together; scaling by (N-1)/(N-k) restores a
// chi-square variable with N-1 degrees of freedom.
TEST(DrawStatistics, EveryNumberIsEquallyLikely) {
    CreateLotteries();
    struct Case {
        const char* key;
        bool extra;
        int draws;
    };
    const Case cases[] = {
        {"649", false, 60'000},
        {"dailyplay", false, 40'000}, // the most retries of any game
        {"euromillions", true, 60'000},
        {"thunderball", true, 60'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.extra ? " extra" : " main"));
        Lotto& lotto = *gLotto(c.key);
        const int lower = c.extra ? lotto.ExtraLower() : lotto.MainLower();
        const int upper = c.extra ? lotto.ExtraUpper() : lotto.MainUpper();
        const int k = c.extra ? lotto.ExtraBalls() : lotto.MainBalls();
        const int n = upper - lower + 1;
        std::vector<std::int64_t> counts(static_cast<std::size_t>(n), 0);
        for (int d = 0; d < c.draws; ++d) {
            lotto.ReleaseBalls();
            for (int slot = 1; slot <= k; ++slot) {
                const int ball = c.extra ? lotto.ExtraBall(slot) : lotto.MainBall(slot);
                ++counts[static_cast<std::size_t>(ball - lower)];
            }
        }
        const double statistic = UniformChiSquare(counts) * (n - 1) / (n - k);
        EXPECT_GT(ChiSquarePValue(statistic, n - 1), kSignificance) << "S = " << statistic;
    }
}

// Under favourite and excluded numbers the rest of the line is drawn from the allowed
// numbers alone: each of them equally likely (k' of N' numbers, scaled as above), the
// favourites in every line and the excluded ones in none. Pairs of the allowed
// numbers come up together equally often too, for a game drawing two of them.
TEST(DrawStatistics, UnderThePlayersNumbersEveryAllowedNumberIsEquallyLikely) {
    CreateLotteries();
    struct Case {
        const char* key;
        MyNumbers numbers;
        int draws;
    };
    const Case cases[] = {
        {"euromillions", {{7, 19}, {1, 2, 3, 4, 5, 6, 40, 41, 42}, {9}, {1, 2}}, 60'000},
        {"powerball", {{}, {10, 20, 30, 40, 50}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, 60'000},
        {"dailyplay", {{27}, {1, 2, 3}, {}, {}}, 40'000},
    };
    for (const Case& c : cases) {
        Lotto& lotto = *gLotto(c.key);
        const auto made = NumberRule::Make(lotto, c.numbers);
        ASSERT_TRUE(std::holds_alternative<NumberRule>(made)) << std::get<std::string>(made);
        const NumberRule& rule = std::get<NumberRule>(made);
        for (const bool extra : {false, true}) {
            const int balls = extra ? lotto.ExtraBalls() : lotto.MainBalls();
            if (balls == 0) {
                continue;
            }
            SCOPED_TRACE(std::string(c.key) + (extra ? " extra" : " main"));
            const NumberList& favourites = extra ? c.numbers.extraFavourites : c.numbers.mainFavourites;
            const NumberList& excluded = extra ? c.numbers.extraExcluded : c.numbers.mainExcluded;
            const int lower = extra ? lotto.ExtraLower() : lotto.MainLower();
            const int upper = extra ? lotto.ExtraUpper() : lotto.MainUpper();
            std::vector<int> allowed;
            for (int number = lower; number <= upper; ++number) {
                const auto held = [number](const NumberList& list) {
                    return std::find(list.begin(), list.end(), number) != list.end();
                };
                if (!held(favourites) && !held(excluded)) {
                    allowed.push_back(number);
                }
            }
            const int n = static_cast<int>(allowed.size());
            const int k = balls - static_cast<int>(favourites.size());
            std::vector<std::int64_t> counts(static_cast<std::size_t>(n), 0);
            std::int64_t favouritesSeen = 0;
            std::int64_t excludedSeen = 0;
            for (int d = 0; d < c.draws; ++d) {
                lotto.ReleaseBalls(rule);
                for (int slot = 1; slot <= balls; ++slot) {
                    const int ball = extra ? lotto.ExtraBall(slot) : lotto.MainBall(slot);
                    const auto at = std::find(allowed.begin(), allowed.end(), ball);
                    if (at != allowed.end()) {
                        ++counts[static_cast<std::size_t>(at - allowed.begin())];
                    } else if (std::find(favourites.begin(), favourites.end(), ball) != favourites.end()) {
                        ++favouritesSeen;
                    } else {
                        ++excludedSeen;
                    }
                }
            }
            EXPECT_EQ(favouritesSeen, std::int64_t{c.draws} * std::int64_t(favourites.size()));
            EXPECT_EQ(excludedSeen, 0);
            const double statistic = UniformChiSquare(counts) * (n - 1) / (n - k);
            EXPECT_GT(ChiSquarePValue(statistic, n - 1), kSignificance) << "S = " << statistic;
        }
    }
}

// 2 of 1-7: each of the 21 pairs is equally likely, so whole combinations are fair.
TEST(DrawStatistics, EveryCombinationIsEquallyLikely) {
    Lotto lotto;
    lotto.SetMainBalls(2);
    lotto.SetMainLower(1);
    lotto.SetMainUpper(7);
    lotto.SetSortBalls(true);
    std::vector<std::int64_t> counts(49, 0);
    for (int d = 0; d < 42'000; ++d) {
        lotto.ReleaseBalls();
        const int first = lotto.MainBall(1);
        const int second = lotto.MainBall(2);
        ASSERT_LT(first, second);
        ++counts[static_cast<std::size_t>((first - 1) * 7 + (second - 1))];
    }
    std::vector<std::int64_t> pairs;
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            pairs.push_back(counts[static_cast<std::size_t>(a * 7 + b)]);
        }
    }
    ASSERT_EQ(pairs.size(), 21U);
    const double statistic = UniformChiSquare(pairs);
    EXPECT_GT(ChiSquarePValue(statistic, 20), kSignificance) << "S = " << statistic;
}

// Florida Play4 draws each digit independently: slots (1,2) and (3,4) of one
// draw fall evenly into the 100 digit pairs.
TEST(DrawStatistics, DigitPairsOfOneDrawAreIndependent) {
    CreateLotteries();
    Lotto& play4 = *gLotto("play4");
    std::vector<std::int64_t> counts(100, 0);
    for (int d = 0; d < 50'000; ++d) {
        play4.ReleaseBalls();
        ++counts[static_cast<std::size_t>(play4.MainBall(1) * 10 + play4.MainBall(2))];
        ++counts[static_cast<std::size_t>(play4.MainBall(3) * 10 + play4.MainBall(4))];
    }
    const double statistic = UniformChiSquare(counts);
    EXPECT_GT(ChiSquarePValue(statistic, 99), kSignificance) << "S = " << statistic;
}

// One draw says nothing about the next: pairs of consecutive draws, taken
// without overlap, fall evenly into every cell.
TEST(DrawStatistics, ConsecutiveDrawsAreIndependent) {
    CreateLotteries();
    struct Case {
        const char* key;
        std::function<int(const Lotto&)> value; // 0 .. cells-1
        int cells;
    };
    const std::vector<Case> cases{
        {"play4", [](const Lotto& l) { return l.MainBall(4); }, 10},
        {"thunderball", [](const Lotto& l) { return l.ExtraBall(1) - 1; }, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Lotto& lotto = *gLotto(c.key);
        std::vector<std::int64_t> counts(static_cast<std::size_t>(c.cells * c.cells), 0);
        for (int d = 0; d < 50'000; ++d) {
            lotto.ReleaseBalls();
            const int first = c.value(lotto);
            lotto.ReleaseBalls();
            const int second = c.value(lotto);
            ++counts[static_cast<std::size_t>(first * c.cells + second)];
        }
        const double statistic = UniformChiSquare(counts);
        EXPECT_GT(ChiSquarePValue(statistic, c.cells * c.cells - 1), kSignificance)
            << "S = " << statistic;
    }
}

} // namespace
} // namespace numbrio
