/*
 * Checks the shared random-number path end to end: the chi-square p-value used as the pass mark,
 * RandomWholeNumber turning one uniform draw into an inclusive range, SharedSourceOverride
 * swapping in a scripted source, and ClockMixedSource's reseeding. ScriptedRandomSource replays
 * fixed floats and logs each call, so exact results and call order can be asserted, and the frozen
 * clock functions make ClockMixedSource repeatable. The statistical tests draw digit pairs after a
 * reseed each and compare the counts with a uniform spread. ClockOnlySource proves that this
 * comparison can fail.
 */
#include "platform/ClockMixedSource.h"
#include "platform/RandomSource.h"

#include "RandomSources.h"
#include "Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace numbrio {
namespace {

using testing::ChiSquarePValue;
using testing::kSignificance;
using testing::ScriptedRandomSource;
using testing::SharedSourceOverride;
using testing::UniformChiSquare;

// Two starting states that differ in every field, so a change caused by the seed can be told apart
// from a change caused by the clock.
constexpr ClockMixedSource::State kSeedA{0x0123456789ABCDEFULL, 0x1111, 0x2222, 0x3333};
constexpr ClockMixedSource::State kSeedB{0xFEDCBA9876543210ULL, 0x4444, 0x5555, 0x6666};

// Clocks that never move; the two readings differ by one tick, so a one-tick change in the clock
// must show in the output.
std::uint64_t FrozenClock() {
    return 1'000'000'000ULL;
}
std::uint64_t OtherFrozenClock() {
    return 1'000'000'001ULL;
}

// The threshold itself must be right, or every statistical test is meaningless.
TEST(ChiSquare, PValuesMatchKnownQuantiles) {
    // 3.841, 18.307 and 123.225 are the 5% critical values for 1, 10 and 99 degrees of freedom.
    // DigitPairPValue uses 99 degrees of freedom, and that case gets the looser 1e-3 tolerance.
    EXPECT_NEAR(ChiSquarePValue(3.841, 1), 0.05, 1e-4);
    EXPECT_NEAR(ChiSquarePValue(18.307, 10), 0.05, 1e-4);
    EXPECT_NEAR(ChiSquarePValue(123.225, 99), 0.05, 1e-3);
    // With two degrees of freedom the tail is exactly exp(-x/2), so 10 gives e^-5 and 40 gives
    // e^-20, checking the deep tail to full precision.
    EXPECT_NEAR(ChiSquarePValue(10.0, 2), std::exp(-5.0), 1e-12);
    EXPECT_NEAR(ChiSquarePValue(40.0, 2), std::exp(-20.0), 1e-18);
    // The 1e-6 quantile for one degree of freedom is 23.928.
    EXPECT_NEAR(ChiSquarePValue(23.928, 1) / kSignificance, 1.0, 1e-3);
    // A statistic of 2 is far below the mean of 20, so the p-value must be within 1e-6 of one.
    EXPECT_NEAR(ChiSquarePValue(2.0, 20), 1.0, 1e-6);
}

TEST(RandomWholeNumber, ReseedsThenScalesOneUniformNumber) {
    const float belowOne = std::nextafter(1.0f, 0.0f);
    ScriptedRandomSource source({0.0f, 0.5f, belowOne, 0.0f, belowOne});
    SharedSourceOverride use(source);
    // Each call spans hi-lo+1 values, which is 6 for 3..8. So 0.5 gives 3+floor(3.0)=6, and the
    // largest float below one gives 3+floor(5.99999964)=8. For -5..-1 the span is 5, so 0 gives -5
    // and the top value gives -1.
    EXPECT_EQ(RandomWholeNumber(3, 8), 3);
    EXPECT_EQ(RandomWholeNumber(3, 8), 6);
    EXPECT_EQ(RandomWholeNumber(3, 8), 8);
    EXPECT_EQ(RandomWholeNumber(-5, -1), -5);
    EXPECT_EQ(RandomWholeNumber(-5, -1), -1);
    // Five calls log five R-then-N pairs, one pair per call, so each call uses exactly one
    // scripted value.
    EXPECT_EQ(source.Log(), "RNRNRNRNRN");
}

TEST(RandomWholeNumber, StaysInRangeWhateverTheSourceGives) {
    // Values a misbehaving source could return: exactly one, above one, negative, NaN and
    // infinity. Each must still land in 10..20.
    ScriptedRandomSource source({1.0f, 7.5f, -0.25f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()});
    SharedSourceOverride use(source);
    for (int i = 0; i < 5; ++i) {
        const auto value = RandomWholeNumber(10, 20);
        EXPECT_GE(value, 10);
        EXPECT_LE(value, 20);
    }
    // The widest range does not overflow.
    ScriptedRandomSource wide({0.0f, std::nextafter(1.0f, 0.0f)});
    SharedSourceOverride useWide(wide);
    const auto lowest = std::numeric_limits<std::int32_t>::min();
    const auto highest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(RandomWholeNumber(lowest, highest), lowest);
    EXPECT_GT(RandomWholeNumber(lowest, highest), highest - 512);
}

TEST(RandomWholeNumber, EmptyRangeGivesTheLowerBoundWithoutDrawing) {
    ScriptedRandomSource source({});
    SharedSourceOverride use(source);
    // A reversed range returns the lower bound without touching the source; the empty script has
    // nothing to give, and the log must stay empty.
    EXPECT_EQ(RandomWholeNumber(9, 8), 9);
    EXPECT_EQ(source.Log(), "");
}

TEST(SharedRandomSource, IsTheDefaultUnlessReplaced) {
    RandomSource& standard = SharedRandomSource();
    ScriptedRandomSource scripted({});
    {
        SharedSourceOverride use(scripted);
        EXPECT_EQ(&SharedRandomSource(), &scripted);
    }
    // The override is scoped: leaving the block must restore the very same default object.
    EXPECT_EQ(&SharedRandomSource(), &standard);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 64; ++i) {
        seen.insert(RandomWholeNumber(0, 1'000'000));
    }
    // About 0.002 repeats are expected among 64 draws from a million values (64·63/2 over a
    // million), so more than 60 distinct values is a lenient bar.
    EXPECT_GT(seen.size(), 60U);
}

TEST(ClockMixedSource, GivesTwentyFourBitsBelowOne) {
    ClockMixedSource source;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200'000; ++i) {
        source.ReseedFromClock();
        const float r = source.NextUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Multiplying by 2^24 must give a whole number, so no bit finer than 2^-24 ever appears.
        const float scaled = r * 16'777'216.0f;
        ASSERT_EQ(scaled, std::floor(scaled));
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // The chance that 200,000 draws all miss a band of width 1e-4 is about e^-20, so both ends
    // must be reached.
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
}

// Collects NextBits outputs, reseeding before each one when reseed is set.
std::vector<std::uint64_t> Stream(ClockMixedSource& source, int count, bool reseed) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < count; ++i) {
        if (reseed) {
            source.ReseedFromClock();
        }
        out.push_back(source.NextBits());
    }
    return out;
}

// A reseed folds the clock into the running state: the seed still counts, the
// clock counts, and one clock reading used again and again keeps moving on.
TEST(ClockMixedSource, ReseedMixesTheClockIntoTheState) {
    ClockMixedSource a(kSeedA, &FrozenClock);
    ClockMixedSource sameAsA(kSeedA, &FrozenClock);
    ClockMixedSource otherSeed(kSeedB, &FrozenClock);
    ClockMixedSource otherClock(kSeedA, &OtherFrozenClock);
    // Built exactly like a but streamed without reseeds, so any difference from streamA comes from
    // reseeding.
    ClockMixedSource unseeded(kSeedA, &FrozenClock);

    const auto streamA = Stream(a, 1000, true);
    // The same seed and the same clock must reproduce the stream exactly, so reseeding is
    // deterministic given both.
    EXPECT_EQ(Stream(sameAsA, 1000, true), streamA);
    const auto fromOtherSeed = Stream(otherSeed, 1000, true);
    const auto fromOtherClock = Stream(otherClock, 1000, true);
    const auto withoutReseed = Stream(unseeded, 1000, false);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NE(fromOtherSeed[i], streamA[i]) << i;
        EXPECT_NE(fromOtherClock[i], streamA[i]) << i;
        EXPECT_NE(withoutReseed[i], streamA[i]) << i;
    }
    // With the clock frozen, all 1000 values must still differ: repeated reseeds must not return
    // the state to one fixed point.
    EXPECT_EQ(std::set<std::uint64_t>(streamA.begin(), streamA.end()).size(), streamA.size());
}

// Digits drawn in pairs, each after a reseed: 100 equally likely cells.
double DigitPairPValue(RandomSource& source, int pairs) {
    // Routes RandomWholeNumber to source until this function returns.
    SharedSourceOverride use(source);
    // 100,000 pairs over 100 cells gives 1000 expected per cell, with 99 degrees of freedom.
    // Counting pairs catches a second digit that repeats or tracks the first, which counts of
    // single digits would miss.
    std::vector<std::int64_t> counts(100, 0);
    for (int i = 0; i < pairs; ++i) {
        const int first = RandomWholeNumber(0, 9);
        const int second = RandomWholeNumber(0, 9);
        ++counts[static_cast<std::size_t>(first * 10 + second)];
    }
    return ChiSquarePValue(UniformChiSquare(counts), 99);
}

// Every reseed within one clock tick, the hardest case: the clock never moves.
TEST(ClockMixedSource, StaysUniformAndIndependentWhenTheClockStandsStill) {
    ClockMixedSource source(kSeedA, &FrozenClock);
    EXPECT_GT(DigitPairPValue(source, 100'000), kSignificance);
}

// A source that restarts from the clock alone, as the test above must catch.
class ClockOnlySource final : public RandomSource {
public:
    // calls_ is incremented before the division, so calls 1 to 63 all set the same state, and each
    // later run of 64 calls shares one state.
    void ReseedFromClock() override { state_ = 0x9E3779B97F4A7C15ULL * (1 + ++calls_ / 64); }
    float NextUniform() override {
        // Steps the state by a fixed odd constant, scrambles it with shift-xor-multiply rounds,
        // and keeps the top 24 bits scaled by 2^-24. Each output on its own is therefore spread
        // evenly.
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<float>((z ^ (z >> 31)) >> 40) * 0x1.0p-24f;
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t calls_ = 0;
};

TEST(ClockMixedSource, PairTestCatchesASourceRestartedFromTheClock) {
    ClockOnlySource broken;
    // Within a run of shared reseeds, both digits of every pair come from the same state and are
    // equal. The diagonal cells take nearly all the counts, and the p-value must fall below
    // kSignificance.
    EXPECT_LT(DigitPairPValue(broken, 100'000), kSignificance);
}

} // namespace
} // namespace numbrio
