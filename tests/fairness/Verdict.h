#pragma once
// How the fairness page shows a p-value, and its verdict on all of them together:
// a fair draw spreads the p-values of independent tests evenly between 0 and 1, so
// one low p-value among a hundred is expected, and a fault shows as a spread that is
// not even or as a smallest p-value too low for the number of tests.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace numbrio::fairness {

// Below this a p-value is marked low, and a combined p-value fails the draw.
inline constexpr double kLevel = 0.01;
// Smaller p-values are shown as "below" this, the last plain decimal worth reading.
inline constexpr double kSmallestShown = 1e-6;

inline std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A plain decimal: three places, or two significant digits once it is below 0.01
// (0.449, 0.0097, 0.00083), never an exponent.
inline std::string PValueText(double p) {
    if (p < kSmallestShown) {
        return "below 0.000001";
    }
    // The exponent after rounding to two digits, so 0.00996 reads 0.010, not 0.0100.
    const std::string scientific = Format("%.1e", p);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    if (exponent >= -2) {
        return Format("%.3f", p);
    }
    const std::string format = "%." + std::to_string(1 - exponent) + "f";
    return Format(format.c_str(), p);
}

// The p-value as a reader sees it; a row is judged by what it shows, so it never
// reads 0.010 and counts as below 0.01.
inline double ShownPValue(double p) {
    return p < kSmallestShown ? 0.0 : std::strtod(PValueText(p).c_str(), nullptr);
}

// Kolmogorov's limiting distribution: the chance that sqrt(n) D exceeds lambda.
inline double KolmogorovQ(double lambda) {
    constexpr double kPi = 3.14159265358979323846;
    if (lambda <= 0.0) {
        return 1.0;
    }
    if (lambda < 1.18) {
        // The alternating series converges slowly here; Jacobi's form does not.
        const double y = std::exp(-kPi * kPi / (8.0 * lambda * lambda));
        double sum = 0.0;
        for (int j = 1; j <= 20; ++j) {
            sum += std::pow(y, (2.0 * j - 1.0) * (2.0 * j - 1.0));
        }
        return std::clamp(1.0 - std::sqrt(2.0 * kPi) / lambda * sum, 0.0, 1.0);
    }
    double sum = 0.0;
    for (int j = 1; j <= 100; ++j) {
        const double term = std::exp(-2.0 * j * j * lambda * lambda);
        sum += (j % 2 == 1 ? term : -term);
        if (term < 1e-17) {
            break;
        }
    }
    return std::clamp(2.0 * sum, 0.0, 1.0);
}

struct KolmogorovSmirnov {
    double d;
    double p;
};

// One-sample Kolmogorov-Smirnov test against the uniform distribution on [0, 1],
// with Stephens' correction for a finite sample.
inline KolmogorovSmirnov UniformKolmogorovSmirnov(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    double d = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double u = std::clamp(values[i], 0.0, 1.0);
        d = std::max({d, (static_cast<double>(i) + 1.0) / n - u, u - static_cast<double>(i) / n});
    }
    const double root = std::sqrt(n);
    return {d, KolmogorovQ((root + 0.12 + 0.11 / root) * d)};
}

struct Verdict {
    int tests = 0;
    int low = 0;               // shown p-values below kLevel
    KolmogorovSmirnov spread{0.0, 1.0};
    double smallest = 1.0;
    double smallestByChance = 1.0;  // chance that the smallest of `tests` fair p-values is this low
    bool fair = true;

    double ExpectedLow() const { return tests * kLevel; }
};

inline Verdict Judge(const std::vector<double>& pValues) {
    Verdict v;
    v.tests = static_cast<int>(pValues.size());
    if (pValues.empty()) {
        return v;
    }
    v.low = static_cast<int>(
        std::count_if(pValues.begin(), pValues.end(), [](double p) { return ShownPValue(p) < kLevel; }));
    v.spread = UniformKolmogorovSmirnov(pValues);
    v.smallest = *std::min_element(pValues.begin(), pValues.end());
    v.smallestByChance = -std::expm1(v.tests * std::log1p(-std::clamp(v.smallest, 0.0, 1.0)));
    // The spread alone would miss one game gone badly wrong among a hundred good rows.
    v.fair = v.spread.p >= kLevel && v.smallestByChance >= kLevel;
    return v;
}

// What a row's p-value means, in the light of the whole page.
inline std::string Meaning(double p, const Verdict& verdict) {
    if (ShownPValue(p) >= kLevel) {
        return "as a fair draw gives";
    }
    return verdict.fair ? "low, as about one test in a hundred is by chance" : "low: worth a second run";
}

// The verdict as one sentence after a short lead; `smallestName` says which test gave
// the smallest p-value, as HTML.
inline std::string VerdictHtml(const Verdict& v, const std::string& smallestName) {
    const bool even = v.spread.p >= kLevel;
    std::string low = v.low == 0   ? "none is"
                      : v.low == 1 ? "1 is"
                                   : std::to_string(v.low) + " are";
    std::string html = v.fair ? "<p class=\"verdict fair\"><strong>Verdict: as a fair draw gives.</strong> "
                              : "<p class=\"verdict unfair\"><strong>Verdict: worth a second run.</strong> ";
    html += "Taken together, the " + std::to_string(v.tests) + " p-values on this page are " +
            (even ? "" : "not ") +
            "spread evenly between 0 and 1, as a fair draw spreads them (Kolmogorov&ndash;Smirnov test "
            "against the uniform distribution: D&nbsp;=&nbsp;" +
            Format("%.3f", v.spread.d) + ", p&nbsp;=&nbsp;" + PValueText(v.spread.p) + "), and " + low +
            " below 0.01, where chance alone gives about " + Format("%.1f", v.ExpectedLow());
    if (v.smallestByChance < kLevel) {
        html += ", but the smallest, " + PValueText(v.smallest) + " (" + smallestName + "), is lower than " +
                std::to_string(v.tests) + " tests of a fair draw give even once in a hundred runs";
    } else if (v.fair && v.low > 0) {
        html += ", so the low " + std::string(v.low == 1 ? "one is" : "ones are") + " what chance gives";
    }
    html += ".</p>";
    return html;
}

} // namespace numbrio::fairness
