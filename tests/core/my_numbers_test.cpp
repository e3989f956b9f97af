/*
 * Tests the favourite and excluded numbers a player can set for a game's main and extra balls.
 * NumberRule::Make and RefusalOf decide whether a game takes a set of numbers and word the
 * refusal, while CombinationsOf and CombinationsLeft count the lines. ParseNumberList,
 * FormatNumberList, ParseMyNumbers and FormatMyNumbers convert to and from the stored text. The
 * draw tests build games from kCatalogue and pass the rule to ReleaseBalls. A queued source is
 * installed for the repeated draws and a scripted one where each number is traced.
 */
#include "model/Catalogue.h"
#include "model/MyNumbers.h"
#include "settings/modCommon_INI.h"

#include "RandomSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::QueuedRandomSource;
using testing::ScriptedRandomSource;
using testing::SharedSourceOverride;

// Builds a new record from the matching catalogue row on each call, so two calls give independent
// records. An unknown key adds a non-fatal failure and yields nullptr.
std::shared_ptr<Lotto> Game(std::string_view key) {
    for (const GameRow& row : kCatalogue) {
        if (row.key == key) {
            return SetUpLotto(row);
        }
    }
    ADD_FAILURE() << "no game " << key;
    return nullptr;
}

// An inclusive run of int16_t values; it is empty when first exceeds last.
NumberList Range(int first, int last) {
    NumberList numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(static_cast<std::int16_t>(n));
    }
    return numbers;
}

// Make returns either a NumberRule or a refusal string. A refusal is reported as a failure, and
// std::get then throws std::bad_variant_access.
NumberRule RuleFor(const Lotto& game, const MyNumbers& numbers) {
    auto made = NumberRule::Make(game, numbers);
    if (const auto* refusal = std::get_if<std::string>(&made)) {
        ADD_FAILURE() << *refusal;
    }
    return std::get<NumberRule>(std::move(made));
}

// In a MyNumbers initialiser the fields come in the order main favourites, main excluded, extra
// favourites, extra excluded, as FormatMyNumbers' output below confirms.
struct RuleCase {
    const char* game;
    MyNumbers numbers;
    const char* refusal; // empty: accepted
};

TEST(MyNumbersRule, AcceptsWhatLeavesALineAndRefusesTheRestWithItsReason) {
    // EuroMillions draws five main numbers from 1 to 50: excluding 1 to 45 leaves exactly five,
    // while excluding 1 to 46 leaves four and is refused. Favourites are capped at one fewer than
    // the balls drawn, so five main or two extra favourites are refused, and Powerball's single
    // extra allows none.
    const RuleCase cases[] = {
        {"euromillions", {}, ""},
        {"euromillions", {{7, 19}, {}, {}, {}}, ""},
        {"euromillions", {{1, 2, 3, 4}, {}, {3}, {}}, ""},
        {"euromillions", {{}, Range(1, 45), {}, Range(1, 7)}, ""},
        {"euromillions", {{}, Range(1, 46), {}, {}},
         "EuroMillions needs 5 main numbers; only 4 are left after your exclusions."},
        {"euromillions", {{}, Range(1, 49), {}, {}},
         "EuroMillions needs 5 main numbers; only 1 is left after your exclusions."},
        {"euromillions", {{}, {}, {}, Range(1, 8)},
         "EuroMillions needs 2 extra numbers; only 1 is left after your exclusions."},
        {"euromillions", {{1, 2, 3, 4, 5}, {}, {}, {}},
         "EuroMillions draws 5 main numbers, so at most 4 can be favourites."},
        {"euromillions", {{}, {}, {1, 2}, {}},
         "EuroMillions draws 2 extra numbers, so at most 1 can be a favourite."},
        {"powerball", {{}, {}, {5}, {}}, "Powerball draws 1 extra number, so none can be a favourite."},
        {"powerball", {{}, {}, {}, Range(2, 42)}, ""},
        {"euromillions", {{7}, {7}, {}, {}}, "EuroMillions main number 7 cannot be both a favourite and excluded."},
        {"euromillions", {{51}, {}, {}, {}}, "EuroMillions main numbers run from 1 to 50; 51 is not one of them."},
        {"euromillions", {{}, {0}, {}, {}}, "EuroMillions main numbers run from 1 to 50; 0 is not one of them."},
        {"euromillions", {{}, {}, {}, {10}}, "EuroMillions extra numbers run from 1 to 9; 10 is not one of them."},
        {"uklotto", {{}, {}, {}, {3}}, "National Lotto has no extra numbers."},
        {"dailyplay", {{1, 2, 3, 4, 5, 6}, Range(20, 27), {}, {}}, ""},
        {"play4", {}, ""},
        {"play4", {{}, {3}, {}, {}},
         "Florida Play4 may repeat a number within a line, so it takes no favourite or excluded numbers."},
    };
    for (const RuleCase& c : cases) {
        const auto game = Game(c.game);
        EXPECT_EQ(RefusalOf(*game, c.numbers), c.refusal) << c.game << " " << FormatMyNumbers(c.numbers);
        const auto made = NumberRule::Make(*game, c.numbers);
        // RefusalOf and Make must agree: the refusal text is empty exactly when Make yields a
        // rule.
        EXPECT_EQ(std::holds_alternative<NumberRule>(made), *c.refusal == '\0') << c.game;
    }
}

TEST(MyNumbersRule, CountsTheCombinationsLeftExactly) {
    const auto euro = Game("euromillions");
    // C(50,5) = 2,118,760 main lines times C(9,2) = 36 extra pairs.
    EXPECT_EQ(CombinationsOf(*euro), 76'275'360u);
    // One favourite and eight excluded leave 41 numbers for the four other balls.
    const MyNumbers numbers{{7}, Range(1, 6), {}, {}};
    MyNumbers eight = numbers;
    eight.mainExcluded.insert(eight.mainExcluded.end(), {8, 9});
    // C(41,4) = 101,270 main lines, still times the 36 extra pairs.
    EXPECT_EQ(CombinationsLeft(*euro, eight), 101'270u * 36u);
    EXPECT_EQ(GroupedThousands(CombinationsLeft(*euro, eight)), "3,645,720");
    // An extra favourite leaves one extra to draw from the eight others.
    EXPECT_EQ(CombinationsLeft(*euro, {{}, {}, {4}, {}}), 2'118'760u * 8u);
    // Four numbers left for five balls gives 0, the same case RefusalOf refuses.
    EXPECT_EQ(CombinationsLeft(*euro, {{}, Range(1, 46), {}, {}}), 0u);
    // C(49,6): six balls from 49, with no extras.
    EXPECT_EQ(CombinationsOf(*Game("uklotto")), 13'983'816u);
    // Repeats are allowed, so four digits from 0 to 9 give 10^4 lines.
    EXPECT_EQ(CombinationsOf(*Game("play4")), 10'000u);
    // C(55,5) = 3,478,761 main lines times the 42 extras.
    EXPECT_EQ(CombinationsOf(*Game("powerball")), 146'107'962u);
}

TEST(MyNumbersText, ListsAndStoredFormReadBackAsWritten) {
    EXPECT_EQ(ParseNumberList("7,19"), (NumberList{7, 19}));
    // Blanks around entries are allowed, and the result is sorted with duplicates dropped.
    EXPECT_EQ(ParseNumberList(" 19 , 7 ,7"), (NumberList{7, 19}));
    EXPECT_EQ(ParseNumberList("1-4,9"), (NumberList{1, 2, 3, 4, 9}));
    EXPECT_EQ(ParseNumberList("5-5"), (NumberList{5}));
    // Rejected: empty entries, a trailing comma, letters, descending or open ranges, a leading
    // minus, blank-separated values, a value too large for int16_t and a chained range.
    for (const char* bad : {"", ",", "7,", "a", "4-1", "1-", "-3", "7 19", "1--3", "40000", "1-2-3"}) {
        EXPECT_FALSE(ParseNumberList(bad).has_value()) << bad;
    }
    // The run of four becomes a range, while the run of two, 11 and 12, stays listed.
    EXPECT_EQ(FormatNumberList({1, 2, 3, 4, 9, 11, 12}), "1-4,9,11,12");

    const MyNumbers numbers{{19, 7}, {1, 2, 3, 4, 5, 6, 7 + 20}, {3}, {8}};
    const std::string stored = FormatMyNumbers(numbers);
    EXPECT_EQ(stored, "favourite 7,19; exclude 1-6,27; extra favourite 3; extra exclude 8");
    // Reading the stored text back gives the normalised numbers, so favourites written as 19, 7
    // come back as 7, 19.
    EXPECT_EQ(ParseMyNumbers(stored), numbers.Normalised());
    EXPECT_EQ(ParseMyNumbers(""), MyNumbers{});
    // Sections may come in any order, with blanks around them.
    EXPECT_EQ(ParseMyNumbers("  extra exclude 2 ;favourite 5"), (MyNumbers{{5}, {}, {}, {2}}));
    for (const char* bad : {"favourite", "favourite x", "like 7", "favourite 7; favourite 8", "extra 7",
                            "favourite 7;", "extraexclude 3"}) {
        // Each of these fails: a missing or unreadable list, an unknown keyword, a repeated
        // section, "extra" with no favourite or exclude, a trailing semicolon, and keywords run
        // together.
        EXPECT_FALSE(ParseMyNumbers(bad).has_value()) << bad;
    }
}

TEST(MyNumbersText, TheMostScatteredNumbersAGameTakesStillFitOneStoredValue) {
    for (const GameRow& row : kCatalogue) {
        const auto game = SetUpLotto(row);
        // Games for which OffersMyNumbers is false take no numbers, so they are skipped.
        if (!OffersMyNumbers(*game)) {
            continue;
        }
        // Every other number excluded and as many favourites as allowed, from the top.
        MyNumbers numbers;
        // Excluding every other number from MainLower leaves no run of consecutive numbers, so the
        // stored lists get no ranges to shorten them.
        for (int n = game->MainLower(); n <= game->MainUpper(); n += 2) {
            numbers.mainExcluded.push_back(static_cast<std::int16_t>(n));
        }
        // The favourites sit on the allowed numbers between the exclusions, MainBalls - 1 of them,
        // the largest count allowed.
        for (int k = 0; k < game->MainBalls() - 1; ++k) {
            numbers.mainFavourites.push_back(static_cast<std::int16_t>(game->MainLower() + 1 + 2 * k));
        }
        if (game->ExtraBalls() > 0) {
            // Stopping below ExtraUpper keeps the top extra number allowed.
            for (int n = game->ExtraLower(); n < game->ExtraUpper(); n += 2) {
                numbers.extraExcluded.push_back(static_cast<std::int16_t>(n));
            }
        }
        EXPECT_EQ(RefusalOf(*game, numbers), "") << row.key;
        EXPECT_LE(FormatMyNumbers(numbers).size(), kMaxSettingLength) << row.key;
    }
}

TEST(MyNumbersDraw, FavouritesAlwaysExcludedNeverAndTheLineKeepsItsShape) {
    QueuedRandomSource source;
    SharedSourceOverride use(source);
    struct DrawCase {
        const char* game;
        MyNumbers numbers;
    };
    // For Powerball, excluding extras 1 to 41 leaves only 42, so the single extra ball is always
    // 42.
    const DrawCase cases[] = {
        {"euromillions", {{7, 19}, Range(1, 6), {9}, {1, 2}}},
        {"powerball", {{55}, Range(20, 40), {}, Range(1, 41)}},
        {"dailyplay", {{1, 27}, Range(10, 17), {}, {}}},
        {"uklotto", {{}, Range(1, 43), {}, {}}}, // exactly six left: always the same line
    };
    for (const DrawCase& c : cases) {
        const auto game = Game(c.game);
        const NumberRule rule = RuleFor(*game, c.numbers);
        // The checks read the rule's copy of the numbers; std::binary_search below needs those
        // lists in ascending order.
        const MyNumbers& numbers = rule.Numbers();
        std::map<int, int> seen;
        for (int draw = 0; draw < 2000; ++draw) {
            game->ReleaseBalls(rule);
            std::vector<int> line;
            for (int slot = 1; slot <= game->MainBalls(); ++slot) {
                line.push_back(game->MainBall(slot));
            }
            // Sorted and with no equal neighbours, so the main line is strictly ascending.
            ASSERT_TRUE(std::is_sorted(line.begin(), line.end())) << c.game;
            ASSERT_EQ(std::adjacent_find(line.begin(), line.end()), line.end()) << c.game;
            for (int slot = game->MainBalls() + 1; slot <= Lotto::kMainSlots; ++slot) {
                ASSERT_EQ(game->MainBall(slot), game->MainUpper()) << c.game;
            }
            for (const int favourite : numbers.mainFavourites) {
                ASSERT_TRUE(std::binary_search(line.begin(), line.end(), favourite)) << c.game << " " << favourite;
            }
            for (const int number : line) {
                ASSERT_GE(number, game->MainLower());
                ASSERT_LE(number, game->MainUpper());
                ASSERT_FALSE(std::binary_search(numbers.mainExcluded.begin(), numbers.mainExcluded.end(), number))
                    << c.game << " " << number;
                ++seen[number];
            }
            std::vector<int> extras;
            for (int slot = 1; slot <= game->ExtraBalls(); ++slot) {
                extras.push_back(game->ExtraBall(slot));
            }
            // The extra slots keep the plain draw's shape: zeros with no extra balls, ExtraUpper
            // as filler with one, and an ascending pair with two.
            if (game->ExtraBalls() == 0) {
                ASSERT_EQ(game->ExtraBall(1), 0);
                ASSERT_EQ(game->ExtraBall(2), 0);
            } else if (game->ExtraBalls() == 1) {
                ASSERT_EQ(game->ExtraBall(2), game->ExtraUpper());
            } else {
                ASSERT_LT(game->ExtraBall(1), game->ExtraBall(2)) << c.game;
            }
            for (const int favourite : numbers.extraFavourites) {
                ASSERT_NE(std::find(extras.begin(), extras.end(), favourite), extras.end()) << c.game;
            }
            for (const int extra : extras) {
                ASSERT_GE(extra, game->ExtraLower());
                ASSERT_LE(extra, game->ExtraUpper());
                ASSERT_FALSE(std::binary_search(numbers.extraExcluded.begin(), numbers.extraExcluded.end(), extra))
                    << c.game << " extra " << extra;
            }
        }
        // Every allowed number turned up: none of them is left out by the draw.
        const auto allowed = static_cast<std::size_t>(game->MainUpper() - game->MainLower() + 1) -
                             numbers.mainExcluded.size();
        // For EuroMillions, 50 numbers minus 6 excluded leaves 44, favourites included.
        EXPECT_EQ(seen.size(), allowed) << c.game;
    }
}

TEST(MyNumbersDraw, APoolTooLargeToCopyDrawsUnderTheSameRule) {
    QueuedRandomSource source;
    SharedSourceOverride use(source);
    Lotto wide;
    wide.SetName("Wide");
    wide.SetMainBalls(6);
    wide.SetMainLower(1);
    wide.SetMainUpper(400);
    wide.SetSortBalls(true);
    // The 1-to-400 pool with 1 to 100 excluded leaves 300 numbers, with 400 among them as a
    // favourite.
    const NumberRule rule = RuleFor(wide, {{400}, Range(1, 100), {}, {}});
    std::set<int> seen;
    for (int draw = 0; draw < 3000; ++draw) {
        wide.ReleaseBalls(rule);
        std::set<int> line;
        for (int slot = 1; slot <= 6; ++slot) {
            line.insert(wide.MainBall(slot));
        }
        ASSERT_EQ(line.size(), 6u);
        // The line is sorted, so the favourite 400 is always the largest ball.
        ASSERT_EQ(*line.rbegin(), 400);
        ASSERT_GT(*line.begin(), 100);
        seen.insert(line.begin(), line.end());
    }
    // All 300 allowed numbers appeared over the 3000 draws.
    EXPECT_EQ(seen.size(), 300u);
}

TEST(MyNumbersDraw, OneReseededNumberABallFromTheAllowedListAndNoRetry) {
    const auto euro = Game("euromillions");
    // Favourites 7 and 19; allowed main pool without them is 1..50 minus 1-6, 7, 19: 42 numbers.
    const NumberRule rule = RuleFor(*euro, {{7, 19}, Range(1, 6), {}, Range(3, 9)});
    // Pool: 8..18, 20..50 (42). The first pick takes place 41 (50), which then swaps with
    // place 0 (8); the second picks place 0 of the rest, i.e. place 1 (9); the third
    // picks place 41 again, which now holds 8. Extras 1 and 2, in either order.
    ScriptedRandomSource source({ScriptedRandomSource::For(41, 0, 41), ScriptedRandomSource::For(1, 1, 41),
                                 ScriptedRandomSource::For(41, 2, 41), ScriptedRandomSource::For(1, 0, 1),
                                 ScriptedRandomSource::For(1, 1, 1)});
    SharedSourceOverride use(source);
    euro->ReleaseBalls(rule);
    // Five pairs: three picks for the main balls and two for the extras. The favourites take no
    // number, and no pick is retried.
    EXPECT_EQ(source.Log(), "RNRNRNRNRN");
    const std::vector<int> main{euro->MainBall(1), euro->MainBall(2), euro->MainBall(3), euro->MainBall(4),
                                euro->MainBall(5)};
    EXPECT_EQ(main, (std::vector<int>{7, 8, 9, 19, 50}));
    // With 3 to 9 excluded, the extra pool is just 1 and 2, so both are taken.
    EXPECT_EQ(euro->ExtraBall(1), 1);
    EXPECT_EQ(euro->ExtraBall(2), 2);
}

TEST(MyNumbersDraw, NoNumbersDrawsExactlyAsThePlainDraw) {
    // A rule with no numbers must ask for the same numbers, and give the same slots, as the plain
    // draw.
    for (const char* key : {"euromillions", "play4", "powerball"}) {
        const auto plain = Game(key);
        // A second, separate record, so the two draws start from the same state.
        const auto ruled = Game(key);
        const NumberRule rule = RuleFor(*ruled, {});
        std::vector<float> values;
        // 37 is odd, so (i * 37) % 64 visits each value from 0 to 63 once, giving 64 distinct
        // script values.
        for (int i = 0; i < 64; ++i) {
            values.push_back(static_cast<float>((i * 37) % 64) / 64.0f);
        }
        // Two sources with identical scripts, each installed only inside its own block, so each
        // draw reads the same sequence from the start.
        ScriptedRandomSource first(values);
        ScriptedRandomSource second(values);
        {
            SharedSourceOverride use(first);
            plain->ReleaseBalls();
        }
        {
            SharedSourceOverride use(second);
            ruled->ReleaseBalls(rule);
        }
        // Equal logs show that both draws asked for the same count of numbers.
        EXPECT_EQ(first.Log(), second.Log()) << key;
        for (int slot = 1; slot <= Lotto::kMainSlots; ++slot) {
            EXPECT_EQ(plain->MainBall(slot), ruled->MainBall(slot)) << key;
        }
        EXPECT_EQ(plain->ExtraBall(1), ruled->ExtraBall(1)) << key;
        EXPECT_EQ(plain->ExtraBall(2), ruled->ExtraBall(2)) << key;
    }
}

} // namespace
} // namespace numbrio
