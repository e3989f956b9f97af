/*
 * Tests the Lotto record: a fresh record is empty and zero, its text and tier fields read back
 * what was written, and ReleaseBalls changes only the nine ball slots. Draws are checked three
 * ways: against each catalogue game's own parameters, against literal values for a few
 * representative games, and number by number with a ScriptedRandomSource installed through
 * SharedSourceOverride. The source's log shows how many numbers each draw asks for. The scripted
 * cases show that all seven main slots and both extra slots are drawn even when a game uses fewer,
 * and that the unused slots are then overwritten. Records the draw cannot serve get every slot
 * zeroed without a single number being asked for.
 */
#include "model/Lotto.h"
#include "model/modNumbrio.h"

#include "RandomSources.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::ScriptedRandomSource;
using testing::SharedSourceOverride;

// Everything but the ball slots, in one comparable text.
std::string Snapshot(const Lotto& lotto) {
    std::ostringstream out;
    out << lotto.Key() << '|' << lotto.OddsOverall() << '|' << lotto.Picture() << '|'
        << lotto.Name() << '|' << lotto.Description() << '|' << lotto.Rules() << '|' << lotto.Logo()
        << '|' << lotto.Country() << '|' << lotto.Title() << '|' << lotto.MainDuplicate()
        << lotto.SortBalls() << '|' << lotto.MainBalls() << ',' << lotto.ExtraBalls() << ','
        << lotto.MainLower() << ',' << lotto.MainUpper() << ',' << lotto.ExtraLower() << ','
        << lotto.ExtraUpper();
    // Tiers run from 1 to kTierCount, and each is written as match=odds, so a change on either
    // side of any tier alters the text.
    for (int n = 1; n <= Lotto::kTierCount; ++n) {
        out << '|' << lotto.Match(n) << '=' << lotto.Odds(n);
    }
    return out.str();
}

// Collects the nine ball slots in order, main slots 1 to kMainSlots and then the two extra slots,
// so the result lines up with kAllZero and with the expected vectors below.
std::vector<int> Slots(const Lotto& lotto) {
    std::vector<int> slots;
    for (int n = 1; n <= Lotto::kMainSlots; ++n) {
        slots.push_back(lotto.MainBall(n));
    }
    slots.push_back(lotto.ExtraBall(1));
    slots.push_back(lotto.ExtraBall(2));
    return slots;
}

// Nine zeros: the slot view of a record that has never drawn or whose draw was refused.
const std::vector<int> kAllZero(9, 0);

// One game's draw parameters, in the order the aggregate initialisers below list them.
struct Params {
    int mainBalls, mainLower, mainUpper, extraBalls, extraLower, extraUpper;
    bool duplicate, sort;
};

// Each int is narrowed to int16_t because the setters take that type; every test value fits,
// including 32767 at the top of the range.
void Apply(Lotto& lotto, const Params& p) {
    lotto.SetMainBalls(static_cast<std::int16_t>(p.mainBalls));
    lotto.SetMainLower(static_cast<std::int16_t>(p.mainLower));
    lotto.SetMainUpper(static_cast<std::int16_t>(p.mainUpper));
    lotto.SetExtraBalls(static_cast<std::int16_t>(p.extraBalls));
    lotto.SetExtraLower(static_cast<std::int16_t>(p.extraLower));
    lotto.SetExtraUpper(static_cast<std::int16_t>(p.extraUpper));
    lotto.SetMainDuplicate(p.duplicate);
    lotto.SetSortBalls(p.sort);
}

TEST(LottoRecord, StartsEmptyAndZero) {
    const Lotto lotto;
    for (const std::string* text :
         {&lotto.Key(), &lotto.OddsOverall(), &lotto.Picture(), &lotto.Name(), &lotto.Description(),
          &lotto.Rules(), &lotto.Logo(), &lotto.Country(), &lotto.Title()}) {
        EXPECT_TRUE(text->empty());
    }
    // Runs from 0 to kTierCount + 1, so the tiers just below and just above the valid range are
    // read too.
    for (int n = 0; n <= Lotto::kTierCount + 1; ++n) {
        EXPECT_TRUE(lotto.Match(n).empty()) << n;
        EXPECT_TRUE(lotto.Odds(n).empty()) << n;
    }
    EXPECT_FALSE(lotto.MainDuplicate());
    EXPECT_FALSE(lotto.SortBalls());
    for (const auto value : {lotto.MainBalls(), lotto.ExtraBalls(), lotto.MainLower(),
                             lotto.MainUpper(), lotto.ExtraLower(), lotto.ExtraUpper()}) {
        EXPECT_EQ(value, 0);
    }
    // All nine slots read zero before any draw.
    EXPECT_EQ(Slots(lotto), kAllZero);
    // Slots outside 1-7 and 1-2 read 0 as well.
    EXPECT_EQ(lotto.MainBall(0), 0);
    EXPECT_EQ(lotto.MainBall(8), 0);
    EXPECT_EQ(lotto.ExtraBall(0), 0);
    EXPECT_EQ(lotto.ExtraBall(3), 0);
}

// The picture number is read once, as the Logo is written, and follows every rewrite.
TEST(LottoRecord, LogoNamesItsPictureNumber) {
    // The number is the text's leading integer. Leading blanks and a sign are accepted and reading
    // stops at the first non-digit, so "1.5" gives 1 and "9 lives" gives 9. Text with no leading
    // digits gives 0.
    const std::vector<std::pair<std::string, int>> cases{{"12", 12}, {" 7", 7},  {"+5", 5},
                                                         {"-3", -3}, {"1.5", 1}, {"9 lives", 9},
                                                         {"abc", 0}, {"", 0},    {"   ", 0}};
    // One record is reused for every case, so a number left over from the previous Logo would show
    // as a mismatch.
    Lotto lotto;
    for (const auto& [text, number] : cases) {
        lotto.SetLogo(text);
        EXPECT_EQ(lotto.LogoNumber(), number) << '"' << text << '"';
        EXPECT_EQ(lotto.Logo(), text);
    }
}

TEST(LottoRecord, TextsReadBackWhatWasWritten) {
    using Write = void (Lotto::*)(std::string);
    using Read = const std::string& (Lotto::*)() const;
    // Each setter is paired with its getter through member pointers, so one loop writes all nine
    // text fields and another reads them back.
    const std::vector<std::pair<Write, Read>> fields{
        {&Lotto::SetKey, &Lotto::Key},
        {&Lotto::SetOddsOverall, &Lotto::OddsOverall},
        {&Lotto::SetPicture, &Lotto::Picture},
        {&Lotto::SetName, &Lotto::Name},
        {&Lotto::SetDescription, &Lotto::Description},
        {&Lotto::SetRules, &Lotto::Rules},
        {&Lotto::SetLogo, &Lotto::Logo},
        {&Lotto::SetCountry, &Lotto::Country},
        {&Lotto::SetTitle, &Lotto::Title},
    };
    Lotto lotto;
    // The double blanks show that the text is kept as written, not trimmed or collapsed.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        (lotto.*fields[i].first)("text " + std::to_string(i) + "  with  blanks");
    }
    for (int n = 1; n <= Lotto::kTierCount; ++n) {
        lotto.SetMatch(n, "match " + std::to_string(n));
        lotto.SetOdds(n, "1 in " + std::to_string(n));
    }
    // Tiers outside 1-12 are not stored and do not disturb the others.
    lotto.SetMatch(0, "zero");
    lotto.SetMatch(13, "thirteen");
    lotto.SetOdds(-1, "minus");
    lotto.SetOdds(13, "thirteen");

    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ((lotto.*fields[i].second)(), "text " + std::to_string(i) + "  with  blanks");
    }
    for (int n = 1; n <= Lotto::kTierCount; ++n) {
        EXPECT_EQ(lotto.Match(n), "match " + std::to_string(n));
        EXPECT_EQ(lotto.Odds(n), "1 in " + std::to_string(n));
    }
    EXPECT_TRUE(lotto.Match(0).empty());
    EXPECT_TRUE(lotto.Match(13).empty());
    EXPECT_TRUE(lotto.Odds(-1).empty());
    EXPECT_TRUE(lotto.Odds(13).empty());

    // Writing an empty text empties the field.
    lotto.SetTitle("");
    lotto.SetMatch(5, "");
    EXPECT_TRUE(lotto.Title().empty());
    EXPECT_TRUE(lotto.Match(5).empty());
    EXPECT_EQ(lotto.Match(6), "match 6");
}

// Each catalogue game is drawn fifty times. Its snapshot of every non-ball field must equal the
// one taken before, and its slots must not be all zero.
TEST(LottoDraw, ChangesOnlyTheBallSlots) {
    CreateLotteries();
    for (const auto& lotto : gLotteries) {
        const std::string before = Snapshot(*lotto);
        for (int i = 0; i < 50; ++i) {
            lotto->ReleaseBalls();
        }
        EXPECT_EQ(Snapshot(*lotto), before) << lotto->Key();
        EXPECT_NE(Slots(*lotto), kAllZero) << lotto->Key();
    }
}

// What every draw of every catalogue game guarantees, from its own parameters.
void ExpectSoundDraw(const Lotto& lotto) {
    const int balls = lotto.MainBalls();
    std::set<int> seen;
    for (int n = 1; n <= Lotto::kMainSlots; ++n) {
        const int ball = lotto.MainBall(n);
        // Slots beyond MainBalls are fillers that hold MainUpper, not drawn values.
        if (n > balls) {
            EXPECT_EQ(ball, lotto.MainUpper()) << "filler slot " << n;
            continue;
        }
        EXPECT_GE(ball, lotto.MainLower());
        EXPECT_LE(ball, lotto.MainUpper());
        if (!lotto.MainDuplicate()) {
            EXPECT_TRUE(seen.insert(ball).second) << "repeated " << ball;
        }
        // LE rather than LT, because a game that is sorted and allows repeats may show equal
        // neighbours.
        if (lotto.SortBalls() && n > 1) {
            EXPECT_LE(lotto.MainBall(n - 1), ball);
        }
    }
    const int e1 = lotto.ExtraBall(1);
    const int e2 = lotto.ExtraBall(2);
    // With one extra ball the second extra slot holds ExtraUpper as filler. With two, the extras
    // come out strictly ascending even for unsorted games, as the scripted test below shows.
    switch (lotto.ExtraBalls()) {
    case 0:
        EXPECT_EQ(e1, 0);
        EXPECT_EQ(e2, 0);
        break;
    case 1:
        EXPECT_GE(e1, lotto.ExtraLower());
        EXPECT_LE(e1, lotto.ExtraUpper());
        EXPECT_EQ(e2, lotto.ExtraUpper());
        break;
    default:
        EXPECT_GE(e1, lotto.ExtraLower());
        EXPECT_LT(e1, e2);
        EXPECT_LE(e2, lotto.ExtraUpper());
    }
}

TEST(LottoDraw, EveryCatalogueGameKeepsItsGuarantees) {
    CreateLotteries();
    for (const auto& lotto : gLotteries) {
        for (int i = 0; i < 300; ++i) {
            lotto->ReleaseBalls();
            ExpectSoundDraw(*lotto);
            // HasFailure turns true once any expectation in this test has failed. FAIL then ends
            // the test at the first bad draw and names the game and draw number, instead of
            // repeating the failure for every remaining draw.
            if (::testing::Test::HasFailure()) {
                FAIL() << lotto->Key() << " draw " << i;
            }
        }
    }
}

// The representative games, checked against literal values rather than the
// record's own parameters.
TEST(LottoDraw, RepresentativeGamesShowTheExpectedSlots) {
    CreateLotteries();
    struct Case {
        const char* key;
        int balls, lower, upper;
        bool distinct, sorted;
        int extras, extraLower, extraUpper;
    };
    // For example, Powerball draws five distinct sorted numbers from 1 to 55 plus one extra from 1
    // to 42, while Play4 draws four digits from 0 to 9 with repeats and no sorting.
    const Case cases[] = {
        {"dailyplay", 7, 1, 27, true, true, 0, 0, 0},
        {"649", 6, 1, 49, true, true, 0, 0, 0},
        {"play4", 4, 0, 9, false, false, 0, 0, 0},
        {"powerball", 5, 1, 55, true, true, 1, 1, 42},
        {"euromillions", 5, 1, 50, true, true, 2, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto lotto = gLotto(c.key);
        ASSERT_NE(lotto, nullptr);
        bool sawRepeat = false;
        bool sawDescent = false;
        // Indexed by ball value; 60 entries cover the largest upper bound here, 55.
        bool sawEveryValue[60] = {};
        // 3000 draws give every value, a repeat and a descent ample chance to show up where the
        // game allows them.
        for (int i = 0; i < 3000; ++i) {
            lotto->ReleaseBalls();
            std::set<int> seen;
            for (int n = 1; n <= 7; ++n) {
                const int ball = lotto->MainBall(n);
                if (n > c.balls) {
                    ASSERT_EQ(ball, c.upper);
                    continue;
                }
                ASSERT_GE(ball, c.lower);
                ASSERT_LE(ball, c.upper);
                sawEveryValue[ball] = true;
                sawRepeat |= !seen.insert(ball).second;
                if (n > 1) {
                    sawDescent |= lotto->MainBall(n - 1) > ball;
                    if (c.sorted) {
                        // The sorted games here also forbid repeats, so neighbours must be
                        // strictly ascending.
                        ASSERT_LT(lotto->MainBall(n - 1), ball);
                    }
                }
            }
            const int e1 = lotto->ExtraBall(1);
            const int e2 = lotto->ExtraBall(2);
            if (c.extras == 0) {
                ASSERT_EQ(e1, 0);
                ASSERT_EQ(e2, 0);
            } else {
                ASSERT_GE(e1, c.extraLower);
                ASSERT_LE(e1, c.extraUpper);
                if (c.extras == 1) {
                    ASSERT_EQ(e2, c.extraUpper);
                } else {
                    ASSERT_LT(e1, e2);
                    ASSERT_LE(e2, c.extraUpper);
                }
            }
        }
        // Both flags must match exactly: a distinct game may never repeat, and a repeating game
        // must have repeated at least once.
        EXPECT_EQ(sawRepeat, !c.distinct);
        // An unsorted game shows its digits in drawing order, so descents occur.
        EXPECT_EQ(sawDescent, !c.sorted);
        // Every value from lower to upper must have appeared in some main slot.
        for (int v = c.lower; v <= c.upper; ++v) {
            EXPECT_TRUE(sawEveryValue[v]) << v;
        }
    }
}

// Five main numbers from 1 to 10 without repeats and two extras from 1 to 3; only the sort flag
// varies.
Params NoRepeatFiveOfTen(bool sorted) {
    return {5, 1, 10, 2, 1, 3, false, sorted};
}

// One exact draw: every number comes from the script, each after its own reseed.
TEST(LottoDraw, FollowsTheScriptedNumbersWithRetries) {
    // For(v, lower, upper) gives the script value that the draw turns into v over that range.
    const auto main = [](int v) {
        return ScriptedRandomSource::For(v, 1, 10);
    };
    const auto extra = [](int v) {
        return ScriptedRandomSource::For(v, 1, 3);
    };
    // 3 and 7 come up twice and are drawn again; 10 (the upper bound) is a real
    // ball; slots 6 and 7 are drawn and then replaced by the filler.
    const std::vector<float> script{main(7),  main(3), main(3), main(9),  main(7),  main(1),
                                    main(10), main(2), main(4), extra(3), extra(3), extra(1)};
    struct Case {
        bool sorted;
        std::vector<int> slots;
    };
    // Unsorted, the five accepted numbers keep their drawing order 7, 3, 9, 1, 10; sorted, they
    // become 1, 3, 7, 9, 10. In both cases 2 and 4 land in slots 6 and 7 and are replaced by 10.
    // The extras are drawn as 3, then 3 again (rejected), then 1, and are stored ascending as 1,
    // 3.
    const Case cases[] = {
        {false, {7, 3, 9, 1, 10, 10, 10, 1, 3}},
        {true, {1, 3, 7, 9, 10, 10, 10, 1, 3}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource source(script);
        SharedSourceOverride use(source);
        Lotto lotto;
        Apply(lotto, NoRepeatFiveOfTen(c.sorted));
        lotto.ReleaseBalls();
        EXPECT_EQ(Slots(lotto), c.slots) << "sorted " << c.sorted;
        // All twelve script values are consumed, the rejected ones included.
        EXPECT_EQ(source.Used(), script.size());
        std::string everyNumberReseeded;
        for (std::size_t i = 0; i < script.size(); ++i) {
            everyNumberReseeded += "RN";
        }
        EXPECT_EQ(source.Log(), everyNumberReseeded);
    }
}

// With a single extra ball the second extra is still drawn and must differ from the first. 15 is
// drawn, the repeated 15 is rejected, and 4 is taken and then replaced by ExtraUpper, 20. Main
// slots 4 to 7 take 4, 5, 6 and 7 and are then filled with 10.
TEST(LottoDraw, OneExtraBallStillDrawsTheSecondThenFillsIt) {
    const auto main = [](int v) {
        return ScriptedRandomSource::For(v, 1, 10);
    };
    const auto extra = [](int v) {
        return ScriptedRandomSource::For(v, 1, 20);
    };
    ScriptedRandomSource source({main(1), main(2), main(3), main(4), main(5), main(6), main(7),
                                 extra(15), extra(15), extra(4)});
    SharedSourceOverride use(source);
    Lotto lotto;
    Apply(lotto, {3, 1, 10, 1, 1, 20, false, true});
    lotto.ReleaseBalls();
    EXPECT_EQ(Slots(lotto), (std::vector<int>{1, 2, 3, 10, 10, 10, 10, 15, 20}));
    // Used equals Size, so all ten values were consumed, the rejected 15 included.
    EXPECT_EQ(source.Used(), source.Size());
}

TEST(LottoDraw, RepeatsAllowedTakeEveryNumberAsItComes) {
    const float five = ScriptedRandomSource::For(5, 0, 9);
    ScriptedRandomSource source(std::vector<float>(7, five));
    SharedSourceOverride use(source);
    Lotto lotto;
    // Four digits from 0 to 9 with repeats allowed and no extras, so the scripted 5 is accepted
    // every time.
    Apply(lotto, {4, 0, 9, 0, 0, 0, true, false});
    lotto.ReleaseBalls();
    // Slots 5 to 7 are also drawn as 5 but show the filler 9, and the unused extras read 0.
    EXPECT_EQ(Slots(lotto), (std::vector<int>{5, 5, 5, 5, 9, 9, 9, 0, 0}));
    // Seven pairs: all seven main slots are drawn and, with no extra balls, no extra number is
    // asked for.
    EXPECT_EQ(source.Log(), "RNRNRNRNRNRNRN");
}

// Records the draw cannot serve come back with all nine slots 0 at once; the
// boundary cases that can be served are drawn normally.
TEST(LottoDraw, RecordsBreakingTheRulesGiveEmptySlots) {
    // A drawable base: six distinct sorted numbers from 1 to 49 plus two extras from 1 to 9.
    const Params base{6, 1, 49, 2, 1, 9, false, true};
    struct Case {
        const char* name;
        std::function<void(Params&)> change;
        bool drawable;
    };
    // Each case changes the base through one lambda; drawable marks the boundary cases that must
    // still draw.
    const std::vector<Case> cases{
        {"no main balls", [](Params& p) { p.mainBalls = 0; }, false},
        {"eight main balls", [](Params& p) { p.mainBalls = 8; }, false},
        {"negative main balls", [](Params& p) { p.mainBalls = -1; }, false},
        {"three extra balls", [](Params& p) { p.extraBalls = 3; }, false},
        {"negative extra balls", [](Params& p) { p.extraBalls = -1; }, false},
        {"negative main lower", [](Params& p) { p.mainLower = -1; }, false},
        {"negative extra lower", [](Params& p) { p.extraLower = -3; }, false},
        {"main lower above upper", [](Params& p) { p.mainLower = 50; }, false},
        {"extra lower above upper", [](Params& p) { p.extraLower = 10; }, false},
        {"six numbers without repeats",
         [](Params& p) {
             // Six numbers for six balls is refused because all seven main slots are drawn without
             // repeats, so the pool needs at least seven numbers.
             p.mainLower = 10;
             p.mainUpper = 15;
         },
         false},
        {"one extra number", [](Params& p) { p.extraLower = p.extraUpper = 9; }, false},
        {"one extra number for one ball",
         [](Params& p) {
             // Even one extra ball needs two distinct extra numbers, since the second extra slot
             // is drawn before it is filled.
             p.extraBalls = 1;
             p.extraLower = p.extraUpper = 4;
         },
         false},
        {"seven numbers without repeats",
         [](Params& p) {
             // Seven numbers for seven distinct balls is the smallest pool that can serve the
             // draw.
             p.mainBalls = 7;
             p.mainLower = 3;
             p.mainUpper = 9;
         },
         true},
        {"one number with repeats",
         [](Params& p) {
             // With repeats allowed, a single number can fill every slot.
             p.mainLower = p.mainUpper = 4;
             p.duplicate = true;
         },
         true},
        {"two extra numbers", [](Params& p) { p.extraLower = 8; }, true},
        {"top of the 16-bit range",
         [](Params& p) {
             // Eight numbers ending at 32767, the int16_t maximum, so the top of the range must
             // still be served.
             p.mainLower = 32760;
             p.mainUpper = 32767;
         },
         true},
        {"one extra number unused",
         [](Params& p) {
             // With no extra balls the extra range is never used, so 0 to 0 is accepted.
             p.extraBalls = 0;
             p.extraLower = p.extraUpper = 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = base;
        c.change(params);
        Lotto lotto;
        // Drawing the base first leaves non-zero slots. The zero check after a refused draw then
        // shows that the refusal clears the slots rather than leaving the earlier draw in place.
        Apply(lotto, base);
        lotto.ReleaseBalls();
        ASSERT_NE(Slots(lotto), kAllZero);
        Apply(lotto, params);
        if (c.drawable) {
            lotto.ReleaseBalls();
            ExpectSoundDraw(lotto);
            EXPECT_NE(Slots(lotto), kAllZero);
        } else {
            // A source that throws on use shows that no number is even asked for.
            ScriptedRandomSource empty({});
            SharedSourceOverride use(empty);
            lotto.ReleaseBalls();
            EXPECT_EQ(Slots(lotto), kAllZero);
            // An empty log confirms that the source was never asked for a number.
            EXPECT_EQ(empty.Log(), "");
        }
    }
    // A fresh record has every count at 0.
    Lotto fresh;
    // The fresh record is refused as well and gets the same all-zero result, with the throwing
    // source installed.
    ScriptedRandomSource empty({});
    SharedSourceOverride use(empty);
    fresh.ReleaseBalls();
    EXPECT_EQ(Slots(fresh), kAllZero);
}

} // namespace
} // namespace numbrio
