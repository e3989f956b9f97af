/*
 * Tests reading ticket lines and draw results from text, and choosing the prize tier a line wins.
 * The Result and Line helpers parse text, report any reading problem as a test failure, and still
 * return a default value so the loop goes on. One case table drives both a fresh CheckLine per
 * line and a ResultChecker reused across lines in either order, and the two must agree field by
 * field. Other tests cover the odds on a won tier, the outcomes with no result or with a bad
 * number, and the exact problem texts.
 */
#include "model/PrizeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace numbrio {
namespace {

// Looks up the game row by key and reads the date and numbers as that game's result. A failed read
// is reported with its problem text and returns a default DrawResult, so one bad case does not
// stop the loop.
DrawResult Result(std::string_view key, std::string_view date, std::string_view numbers) {
    const GameRow* game = FindGameRow(key);
    std::string problem;
    const auto result = ReadResult(*game, date, numbers, problem);
    EXPECT_TRUE(result.has_value()) << key << " " << numbers << ": " << problem;
    return result.value_or(DrawResult{});
}

// Reads the line's text, then sets its drawn date on its own, since the date is not part of the
// text read; the empty default leaves the line undated. A failed read returns a default
// CheckedLine after the problem is reported.
CheckedLine Line(std::string_view text, std::string_view drawnDate = {}) {
    std::string problem;
    auto line = ReadLineText(text, problem);
    EXPECT_TRUE(line.has_value()) << text << ": " << problem;
    CheckedLine checked = line.value_or(CheckedLine{});
    checked.drawnDate = std::string(drawnDate);
    return checked;
}

// One row of the case table: the line and its date, the result's game key and numbers, and what
// checking the line against that result must give.
struct Case {
    std::string_view line;
    std::string_view drawnDate;
    std::string_view resultKey;
    std::string_view result;
    CheckOutcome outcome;
    std::string_view tier; // the tier's text; empty when none is won
    // The matched numbers the report lists. For the digit game these are the digits that are equal
    // in the same place: 1 1 1 2 against 1 2 1 1 matches places one and three, giving 1 1, and 4 3
    // 2 1 against 1 2 3 4 matches none.
    std::vector<std::int16_t> mainMatched;
    std::vector<std::int16_t> extraMatched;
};

// Lines against results, with what each wins.
const std::vector<Case>& Cases() {
    // Five main numbers, then two extra numbers after the '+'.
    constexpr std::string_view kEuro = "12 19 23 33 41 + 3 8";
    constexpr std::string_view kLotto = "5 10 27 30 35 44 + 11"; // bonus 11
    // The number after '+' is the bonus, as the Megabucks cases show: a line holding 7 wins the
    // tiers with Bonus Ball.
    constexpr std::string_view kMegabucks = "1 2 3 4 5 6 + 7";
    // clang-format off
    static const std::vector<Case> cases{
        // Main and extra pools: every tier of EuroMillions.
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 8", "", "euromillions", kEuro, CheckOutcome::Prize, "5 Main Balls + 2 Lucky Stars", {12, 19, 23, 33, 41}, {3, 8}},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 9", "", "euromillions", kEuro, CheckOutcome::Prize, "5 Main Balls + 1 Lucky Star", {12, 19, 23, 33, 41}, {3}},
        {"Europe: EuroMillions: 12 19 23 33 41 + 1 2", "", "euromillions", kEuro, CheckOutcome::Prize, "5 Main Balls", {12, 19, 23, 33, 41}, {}},
        {"Europe: EuroMillions: 1 19 23 33 41 + 3 8", "", "euromillions", kEuro, CheckOutcome::Prize, "4 Main Balls + 2 Lucky Stars", {19, 23, 33, 41}, {3, 8}},
        {"Europe: EuroMillions: 12 19 23 33 50 + 8 9", "", "euromillions", kEuro, CheckOutcome::Prize, "4 Main Balls + 1 Lucky Star", {12, 19, 23, 33}, {8}},
        {"Europe: EuroMillions: 12 19 23 33 50 + 1 2", "", "euromillions", kEuro, CheckOutcome::Prize, "4 Main Balls", {12, 19, 23, 33}, {}},
        {"Europe: EuroMillions: 1 2 12 19 23 + 3 8", "", "euromillions", kEuro, CheckOutcome::Prize, "3 Main Balls + 2 Lucky Stars", {12, 19, 23}, {3, 8}},
        {"Europe: EuroMillions: 12 19 33 44 45 + 1 8", "", "euromillions", kEuro, CheckOutcome::Prize, "3 Main Balls + 1 Lucky Star", {12, 19, 33}, {8}},
        {"Europe: EuroMillions: 1 2 3 19 41 + 3 8", "", "euromillions", kEuro, CheckOutcome::Prize, "2 Main Balls + 2 Lucky Stars", {19, 41}, {3, 8}},
        {"Europe: EuroMillions: 1 2 23 33 41 + 1 2", "", "euromillions", kEuro, CheckOutcome::Prize, "3 Main Balls", {23, 33, 41}, {}},
        {"Europe: EuroMillions: 1 2 3 4 41 + 3 8", "", "euromillions", kEuro, CheckOutcome::Prize, "1 Main Ball + 2 Lucky Stars", {41}, {3, 8}},
        {"Europe: EuroMillions: 1 2 3 12 41 + 3 9", "", "euromillions", kEuro, CheckOutcome::Prize, "2 Main Balls + 1 Lucky Star", {12, 41}, {3}},
        {"Europe: EuroMillions: 1 2 3 12 41 + 1 2", "", "euromillions", kEuro, CheckOutcome::NoPrize, "", {12, 41}, {}},
        {"Europe: EuroMillions: 1 2 3 4 5 + 3 8", "", "euromillions", kEuro, CheckOutcome::NoPrize, "", {}, {3, 8}},
        // A bonus number drawn from the main pool decides between two tiers of five.
        {"UK: National Lotto: 5 10 27 30 35 11", "", "uklotto", kLotto, CheckOutcome::Prize, "5 Main Ball + Bonus Ball", {5, 10, 27, 30, 35}, {}},
        {"UK: National Lotto: 5 10 27 30 35 12", "", "uklotto", kLotto, CheckOutcome::Prize, "5 Main Balls", {5, 10, 27, 30, 35}, {}},
        {"UK: National Lotto: 5 10 27 30 35 44", "", "uklotto", kLotto, CheckOutcome::Prize, "6 Main Balls", {5, 10, 27, 30, 35, 44}, {}},
        {"UK: National Lotto: 1 2 11 30 35 44", "", "uklotto", kLotto, CheckOutcome::Prize, "3 Main Balls", {30, 35, 44}, {}},
        {"UK: National Lotto: 1 2 3 11 35 44", "", "uklotto", kLotto, CheckOutcome::NoPrize, "", {35, 44}, {}},
        // Every tier of a game with the bonus at several counts.
        {"USA: Tri-State Megabucks: 1 2 3 4 5 6", "", "megabucks", kMegabucks, CheckOutcome::Prize, "6 Main Balls", {1, 2, 3, 4, 5, 6}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 4 5 7", "", "megabucks", kMegabucks, CheckOutcome::Prize, "5 Main Ball + Bonus Ball", {1, 2, 3, 4, 5}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 4 5 8", "", "megabucks", kMegabucks, CheckOutcome::Prize, "5 Main Balls", {1, 2, 3, 4, 5}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 4 7 8", "", "megabucks", kMegabucks, CheckOutcome::Prize, "4 Main Balls + Bonus Ball", {1, 2, 3, 4}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 4 8 9", "", "megabucks", kMegabucks, CheckOutcome::Prize, "4 Main Balls", {1, 2, 3, 4}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 7 8 9", "", "megabucks", kMegabucks, CheckOutcome::Prize, "3 Main Ball + Bonus Ball", {1, 2, 3}, {}},
        {"USA: Tri-State Megabucks: 1 2 7 8 9 10", "", "megabucks", kMegabucks, CheckOutcome::Prize, "2 Main Balls + Bonus Ball", {1, 2}, {}},
        {"USA: Tri-State Megabucks: 1 2 3 8 9 10", "", "megabucks", kMegabucks, CheckOutcome::Prize, "3 Main Balls", {1, 2, 3}, {}},
        {"USA: Tri-State Megabucks: 1 7 8 9 10 11", "", "megabucks", kMegabucks, CheckOutcome::NoPrize, "", {1}, {}},
        // A tier of the extra ball alone, whatever the main numbers.
        {"USA: Florida Mega Money: 1 2 3 4 + 9", "", "megamoney", "5 6 7 8 + 9", CheckOutcome::Prize, "Megaball", {}, {9}},
        {"USA: Florida Mega Money: 1 2 3 5 + 9", "", "megamoney", "5 6 7 8 + 9", CheckOutcome::Prize, "1 Main Ball + Megaball", {5}, {9}},
        // The digit game: order counts for a straight, a box goes by the line's repeats.
        {"USA: Florida Play4: 1 2 3 4", "", "play4", "1 2 3 4", CheckOutcome::Prize, "Straight", {1, 2, 3, 4}, {}},
        {"USA: Florida Play4: 4 3 2 1", "", "play4", "1 2 3 4", CheckOutcome::Prize, "Box/Combo: 24-way", {}, {}},
        {"USA: Florida Play4: 1 1 2 3", "", "play4", "3 1 2 1", CheckOutcome::Prize, "Box/Combo: 12-way", {1, 2}, {}},
        {"USA: Florida Play4: 1 1 2 2", "", "play4", "2 1 2 1", CheckOutcome::Prize, "Box/Combo: 6-way", {1, 2}, {}},
        {"USA: Florida Play4: 1 1 1 2", "", "play4", "1 2 1 1", CheckOutcome::Prize, "Box/Combo: 4-way", {1, 1}, {}},
        {"USA: Florida Play4: 1 2 8 9", "", "play4", "5 2 8 0", CheckOutcome::Prize, "Front/Mid/Back Pair", {2, 8}, {}},
        {"USA: Florida Play4: 1 2 3 4", "", "play4", "1 5 3 6", CheckOutcome::NoPrize, "", {1, 3}, {}},
        // Lines that cannot be checked against this result say why.
        {"UK: Thunderball: 1 2 3 4 5 + 6", "", "euromillions", kEuro, CheckOutcome::OtherGame, "", {}, {}},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 8", "2026-05-09", "euromillions", kEuro, CheckOutcome::DrawnAfterResult, "", {}, {}},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 8", "2026-05-08", "euromillions", kEuro, CheckOutcome::Prize, "5 Main Balls + 2 Lucky Stars", {12, 19, 23, 33, 41}, {3, 8}},
    };
    // clang-format on
    return cases;
}

// Each case's result is read with the date 2026-05-08. A line dated 2026-05-09 is therefore drawn
// after it, and one dated 2026-05-08 is not.
TEST(PrizeCheck, LinesWinTheFirstTierTheyMeet) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.line) + " against " + std::string(c.result));
        const DrawResult result = Result(c.resultKey, "2026-05-08", c.result);
        const CheckReport report = CheckLine(Line(c.line, c.drawnDate), &result);
        EXPECT_EQ(report.outcome, c.outcome);
        // A report with no tier counts as empty text, which matches the empty tier of a case that
        // wins nothing.
        EXPECT_EQ(report.tier ? report.tier->match : std::string_view(), c.tier);
        // Matched numbers are asserted only when the line was actually compared. The OtherGame and
        // DrawnAfterResult cases list none, and those lists go unchecked.
        if (c.outcome == CheckOutcome::Prize || c.outcome == CheckOutcome::NoPrize) {
            EXPECT_EQ(std::vector<std::int16_t>(report.mainMatched.View().begin(),
                                                report.mainMatched.View().end()),
                      c.mainMatched);
            EXPECT_EQ(std::vector<std::int16_t>(report.extraMatched.View().begin(),
                                                report.extraMatched.View().end()),
                      c.extraMatched);
        }
    }
}

// A checker that has already looked up the tiers of other counts of matches
// says of every line what a fresh check says, in either order of the lines.
TEST(PrizeCheck, OneCheckerForManyLinesSaysWhatEachCheckSays) {
    // Running the table forwards and then backwards means each checker meets the lines in both
    // orders, and it must give the same answer whatever lines it met before.
    for (const bool reversed : {false, true}) {
        std::vector<Case> cases = Cases();
        if (reversed) {
            std::reverse(cases.begin(), cases.end());
        }
        // One checker per distinct result, each paired with the result it was built from.
        std::vector<std::pair<DrawResult, std::unique_ptr<ResultChecker>>> checkers;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + " against " + std::string(c.result));
            const DrawResult result = Result(c.resultKey, "2026-05-08", c.result);
            // Two results count as the same when the game and all three number sets agree. The
            // date is left out, since every result here is read with one date.
            auto same = std::find_if(checkers.begin(), checkers.end(), [&](const auto& made) {
                return made.first.game == result.game && made.first.main == result.main &&
                       made.first.extra == result.extra && made.first.bonus == result.bonus;
            });
            if (same == checkers.end()) {
                checkers.emplace_back(result, nullptr);
                // The checker is built from the pair's own copy of the result, not from the local
                // result, which ends with this pass of the loop.
                checkers.back().second = std::make_unique<ResultChecker>(checkers.back().first);
                same = checkers.end() - 1;
            }
            const CheckedLine line = Line(c.line, c.drawnDate);
            // The single-call check is the reference; the reused checker must match it on every
            // field, including the tier pointer and the tier number.
            const CheckReport once = CheckLine(line, &result);
            const CheckReport many = same->second->Check(line);
            EXPECT_EQ(many.outcome, once.outcome);
            EXPECT_EQ(many.tier, once.tier);
            EXPECT_EQ(many.tierNumber, once.tierNumber);
            EXPECT_EQ(many.mainMatched, once.mainMatched);
            EXPECT_EQ(many.extraMatched, once.extraMatched);
            EXPECT_EQ(many.bonusMatched, once.bonusMatched);
        }
    }
}

TEST(PrizeCheck, TheTierWonCarriesItsOdds) {
    // The line matches 12 19 33 and the star 8, which is 3 Main Balls + 1 Lucky Star, the eighth
    // tier.
    const DrawResult result = Result("euromillions", "2026-05-08", "12 19 23 33 41 + 3 8");
    const CheckReport report =
        CheckLine(Line("Europe: EuroMillions: 12 19 33 44 45 + 1 8"), &result);
    ASSERT_NE(report.tier, nullptr);
    EXPECT_EQ(report.tierNumber, 8);
    EXPECT_EQ(report.tier->odds, "1 in 550");
}

TEST(PrizeCheck, NeverNoPrizeWithoutAResultOrAReadableLine) {
    // Without a result, a readable line gives NoResult. This holds even for a line that wins the
    // top tier against the result used below.
    EXPECT_EQ(CheckLine(Line("Europe: EuroMillions: 12 19 23 33 41 + 3 8"), nullptr).outcome,
              CheckOutcome::NoResult);

    const DrawResult result = Result("euromillions", "2026-05-08", "12 19 23 33 41 + 3 8");
    CheckedLine broken = Line("Europe: EuroMillions: 12 19 23 33 41 + 3 8");
    // Putting 51 in after reading skips the checks that ReadLineText makes. CheckLine itself must
    // then find the number outside 1 to 50 and report Unreadable.
    broken.main = BallSet{};
    for (const std::int16_t n : {12, 19, 23, 33, 51}) {
        broken.main.Add(n);
    }
    const CheckReport report = CheckLine(broken, &result);
    EXPECT_EQ(report.outcome, CheckOutcome::Unreadable);
    EXPECT_EQ(report.problem, "main number 51 is outside 1 to 50");
}

TEST(PrizeCheck, UnreadableLinesAndResultsSayWhy) {
    // Each line must fail with exactly this problem text. Five digits are refused, while four
    // digits with leading zeros pass below. A line with a second '+' is refused for that, even
    // when its extra count is also wrong.
    const std::pair<std::string_view, std::string_view> lines[] = {
        {"Europe: EuroMillions: 12 19 23 33 + 3 8", "needs 5 main numbers, not 4"},
        {"Europe: EuroMillions: 12 19 23 33 33 + 3 8", "main number 33 is repeated"},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 10", "extra number 10 is outside 1 to 9"},
        {"Europe: EuroMillions: 12 19 23 33 41", "needs 2 extra numbers, not 0"},
        {"Europe: EuroMillions: 12 19 x 33 41 + 3 8", "'x' is not a whole number"},
        {"Europe: EuroMillions: 12 19 23 33 41234 + 3 8", "'41234' is not a whole number"},
        {"Europe: EuroMillions: 12 19 2x3 33 41 + 3 8", "'2x3' is not a whole number"},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 x + 8", "more than one '+'"},
        {"Europe: EuroMillions: 12 19 23 33 41 + 3 8 9 10 11 12 13 + 1", "more than one '+'"},
        {"UK: National Lotto: 1 2 3 4 5 6 + 7", "has no extra numbers"},
        {"Mars: Lotto: 1 2 3",
         "names no lottery: a line reads like \"Europe: EuroMillions: 1 17 21 25 31 + 7 8\""},
    };
    // What reading a line and checking it says, before any result.
    const auto said = [](std::string_view text) {
        std::string problem;
        const auto line = ReadLineText(text, problem);
        // A line that cannot be read becomes an Unreadable report that carries the reading
        // problem. A readable line is checked with no result, so good text ends as NoResult.
        return line ? CheckLine(*line, nullptr)
                    : CheckReport{CheckOutcome::Unreadable, {}, {}, false, 0, nullptr, problem};
    };
    for (const auto& [text, why] : lines) {
        EXPECT_EQ(said(text).outcome, CheckOutcome::Unreadable) << text;
        EXPECT_EQ(said(text).problem, why) << text;
    }
    // Commas part numbers as blanks do; four digits with leading zeros are a number.
    EXPECT_EQ(said("Europe: EuroMillions: 12,19,23,33,0041 + 3 8").outcome, CheckOutcome::NoResult);
    // A '+' with no blanks around it, and a trailing carriage return, still read.
    EXPECT_EQ(said("Europe: EuroMillions: 12 19 23 33 41+3 8\r").outcome, CheckOutcome::NoResult);
    // Repeats are the digit game's own.
    EXPECT_EQ(said("USA: Florida Play4: 7 7 7 7").outcome, CheckOutcome::NoResult);

    // An empty why means the read must succeed. 2026-02-29 is refused and 2028-02-29 accepted,
    // since only 2028 is a leap year. A bonus must differ from every main number.
    const struct {
        std::string_view key, date, numbers, why;
    } results[] = {
        {"uklotto", "2026-05-08", "1 2 3 4 5 6", "needs a bonus number"},
        {"uklotto", "2026-05-08", "1 2 3 4 5 6 + 6", "bonus number 6 is one of the main numbers"},
        {"uklotto", "2026-05-08", "1 2 3 4 5 6 + 50", "bonus number 50 is outside 1 to 49"},
        {"uklotto", "2026-05-08", "1 2 3 4 5 6 + 7 8", "needs one bonus number, not 2"},
        {"thunderball", "2026-05-08", "1 2 3 4 5 + 14", ""},
        {"thunderball", "2026-02-29", "1 2 3 4 5 + 14",
         "the date '2026-02-29' is not a date written YYYY-MM-DD"},
        {"thunderball", "2028-02-29", "1 2 3 4 5 + 14", ""},
        {"euromillions", "8 May 2026", "12 19 23 33 41 + 3 8",
         "the date '8 May 2026' is not a date written YYYY-MM-DD"},
        {"euromillions", "2026-05-08", "12 19 23 33 41 + 3 8 + 1", "more than one '+'"},
    };
    for (const auto& r : results) {
        std::string why;
        const auto result = ReadResult(*FindGameRow(r.key), r.date, r.numbers, why);
        // Success must go with an empty expected text, and the problem text must equal that text
        // exactly, so a successful read leaves it empty.
        EXPECT_EQ(result.has_value(), r.why.empty()) << r.numbers;
        EXPECT_EQ(why, r.why) << r.numbers;
    }
}

} // namespace
} // namespace numbrio
