// The fairness page's p-values as a reader sees them and its verdict on all of them.
#include "Verdict.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace numbrio::fairness;

// p-values spread as evenly as n of them can be.
std::vector<double> EvenSpread(int n, double top = 1.0) {
    // Midpoints of n equal bins, scaled by top: for n = 108 the first is 0.5/108, about 0.0046,
    // and the largest gap from uniform is also 0.5/108. A top below 1 squeezes them all toward 0.
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back((i + 0.5) / n * top);
    }
    return values;
}

TEST(PValueText, PlainDecimalsAndNoExponent) {
    // low says whether the shown value counts as below 0.01: 0.00996 shows 0.010 and so is not
    // low. For 0.0009996, "%.1e" rounds to 1.0e-03, exponent -3, so four places give 0.0010.
    const struct {
        double p;
        const char* shown;
        bool low;
    } cases[] = {
        {1.0, "1.000", false},        {0.449123, "0.449", false},    {0.0104, "0.010", false},
        {0.00996, "0.010", false},    {0.0097, "0.0097", true},      {0.00083, "0.00083", true},
        {0.000834, "0.00083", true},  {0.0009996, "0.0010", true},   {0.000012, "0.000012", true},
        {0.0000010, "0.0000010", true}, {0.00000099, "below 0.000001", true}, {0.0, "below 0.000001", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PValueText(c.p), c.shown) << c.p;
        EXPECT_EQ(ShownPValue(c.p) < kLevel, c.low) << c.p;
    }
}

TEST(KolmogorovSmirnov, LimitingDistributionMatchesItsTable) {
    // Kolmogorov's table: P(K > lambda).
    const struct {
        double lambda;
        double q;
    } cases[] = {{0.3, 0.99999}, {0.5, 0.9639}, {1.0, 0.2700}, {1.358, 0.0500}, {1.628, 0.0100}, {2.0, 0.00067}};
    for (const auto& c : cases) {
        EXPECT_NEAR(KolmogorovQ(c.lambda), c.q, 2e-4) << c.lambda;
    }
    // The two series meet where one hands over to the other.
    EXPECT_NEAR(KolmogorovQ(1.18 - 1e-9), KolmogorovQ(1.18), 1e-7);
    // A lambda of zero or less returns exactly 1 without entering either series.
    EXPECT_EQ(KolmogorovQ(0.0), 1.0);
}

TEST(KolmogorovSmirnov, StatisticIsTheLargestGapEitherSide) {
    // Gaps below the empirical steps: 1/3-0.1, 2/3-0.4, 1-0.7; above: 0.1, 0.067, 0.033.
    EXPECT_NEAR(UniformKolmogorovSmirnov({0.7, 0.1, 0.4}).d, 0.3, 1e-12);
    // All three sit high, so the gap at the first value, 0.9 - 0/3, is the largest.
    EXPECT_NEAR(UniformKolmogorovSmirnov({0.9, 0.95, 0.99}).d, 0.9, 1e-12);
    const auto even = UniformKolmogorovSmirnov(EvenSpread(108));
    EXPECT_NEAR(even.d, 0.5 / 108, 1e-12);
    EXPECT_GT(even.p, 0.999);
    // Values only below 0.5 leave a gap near 0.5, far from uniform, so p is tiny.
    EXPECT_LT(UniformKolmogorovSmirnov(EvenSpread(108, 0.5)).p, 1e-6);
}

TEST(KolmogorovSmirnov, PValueOfFairSamplesIsUniform) {
    // A combined test that cried wolf too often, or never, would mislead the page.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    constexpr int kRuns = 4000;
    int below5 = 0;
    int below50 = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<double> values(108);
        for (double& v : values) {
            v = uniform(random);
        }
        const double p = UniformKolmogorovSmirnov(values).p;
        below5 += p < 0.05 ? 1 : 0;
        below50 += p < 0.5 ? 1 : 0;
    }
    // Binomial spreads: 200 +- 14 and 2000 +- 32; these bounds are over four of them.
    EXPECT_NEAR(below5, 200, 56);
    EXPECT_NEAR(below50, 2000, 128);
}

TEST(Verdict, OneLowPValueAmongAHundredIsChance) {
    auto values = EvenSpread(108);
    // This replaces the only value below 0.01, so low stays 1. The smallest by chance is
    // 1-(1-0.00083)^108, about 0.086, above the level; D grows to 1/108 - 0.00083, about 0.008.
    values[0] = 0.00083;
    const Verdict v = Judge(values);
    EXPECT_TRUE(v.fair);
    EXPECT_EQ(v.low, 1);
    EXPECT_NEAR(v.ExpectedLow(), 1.08, 1e-12);
    EXPECT_EQ(Meaning(0.00083, v), "low, as about one test in a hundred is by chance");
    EXPECT_EQ(Meaning(0.5, v), "as a fair draw gives");
    const std::string html = VerdictHtml(v, "a game");
    EXPECT_NE(html.find("Verdict: as a fair draw gives."), std::string::npos) << html;
    EXPECT_NE(html.find("the 108 p-values on this page are spread evenly"), std::string::npos) << html;
    EXPECT_NE(html.find("D&nbsp;=&nbsp;0.008, p&nbsp;=&nbsp;1.000"), std::string::npos) << html;
    EXPECT_NE(html.find("1 is below 0.01, where chance alone gives about 1.1, so the low one is what chance gives."),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("second run"), std::string::npos) << html;
}

TEST(Verdict, UnevenSpreadAsksForASecondRun) {
    // Every p-value below 0.4: many tests a little off, none alarming alone.
    const Verdict v = Judge(EvenSpread(108, 0.4));
    EXPECT_FALSE(v.fair);
    EXPECT_LT(v.spread.p, kLevel);
    EXPECT_EQ(Meaning(0.005, v), "low: worth a second run");
    const std::string html = VerdictHtml(v, "a game");
    EXPECT_NE(html.find("Verdict: worth a second run."), std::string::npos) << html;
    EXPECT_NE(html.find("are not spread evenly"), std::string::npos) << html;
    EXPECT_NE(html.find("3 are below 0.01"), std::string::npos) << html;
}

TEST(Verdict, OneGameFarOffAsksForASecondRunThoughTheSpreadIsEven) {
    auto values = EvenSpread(108);
    // 108 fair tests give a smallest this low with chance about 1.1e-7, far under 0.01, while
    // moving one middle value barely changes D.
    values[54] = 1e-9;
    const Verdict v = Judge(values);
    EXPECT_GE(v.spread.p, kLevel);
    EXPECT_FALSE(v.fair);
    const std::string html = VerdictHtml(v, "USA: Texas Lotto, main");
    EXPECT_NE(html.find("are spread evenly"), std::string::npos) << html;
    EXPECT_NE(html.find("but the smallest, below 0.000001 (USA: Texas Lotto, main), is lower than 108 tests"),
              std::string::npos)
        << html;
    EXPECT_EQ(Meaning(1e-9, v), "low: worth a second run");
}

TEST(Verdict, NoneLowSaysSo) {
    // The smallest of 40 values, 0.0125, shows 0.013 and is not low; 40 tests expect 0.4.
    const Verdict v = Judge(EvenSpread(40));
    EXPECT_TRUE(v.fair);
    EXPECT_EQ(v.low, 0);
    EXPECT_NE(VerdictHtml(v, "x").find("none is below 0.01, where chance alone gives about 0.4."), std::string::npos);
}

} // namespace
