#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace numbrio::testing {

// Statistical tests fail only beyond this, so they practically never fail by chance.
inline constexpr double kSignificance = 1e-6;

// Regularised upper incomplete gamma function Q(a, x).
inline double UpperGammaQ(double a, double x) {
    if (x <= 0.0) {
        return 1.0;
    }
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1.0) {
        // Series for P(a, x), then Q = 1 - P.
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 10000 && std::fabs(term) > std::fabs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    // Continued fraction for Q(a, x), modified Lentz.
    const double tiny = 1e-300;
    double b = x + 1.0 - a;
    double c = 1.0 / tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < 1e-16) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

// Probability that a chi-square variable with `df` degrees of freedom reaches `statistic`.
inline double ChiSquarePValue(double statistic, int df) {
    return UpperGammaQ(df / 2.0, statistic / 2.0);
}

// Pearson's statistic for counts that should be equal in every cell.
inline double UniformChiSquare(const std::vector<std::int64_t>& counts) {
    double total = 0.0;
    for (const auto count : counts) {
        total += static_cast<double>(count);
    }
    const double expected = total / static_cast<double>(counts.size());
    double statistic = 0.0;
    for (const auto count : counts) {
        const double diff = static_cast<double>(count) - expected;
        statistic += diff * diff / expected;
    }
    return statistic;
}

} // namespace numbrio::testing
