// Runs the statistical tests of the fairness help page on the program's own draw
// (the catalogue's games, ReleaseBalls, the real random source and clock) and
// writes the page's results as HTML on standard output.
// Usage: numbrio_fairness --draws N --date YYYY-MM-DD
#include "model/Lotto.h"
#include "model/MyNumbers.h"
#include "model/modNumbrio.h"
#include "platform/ProgramInfo.h"

#include "Statistics.h"
#include "Verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using numbrio::Lotto;
using numbrio::fairness::Format;
using numbrio::fairness::PValueText;
using numbrio::fairness::ShownPValue;
using numbrio::fairness::Verdict;
using numbrio::testing::ChiSquarePValue;

// A cell of a goodness-of-fit test should expect at least this many counts.
constexpr double kSmallestExpected = 5.0;

// One row of a results table. The tests leave game and what empty; main's named lambda or
// TestConstrained fills them in before the row is printed.
struct Result {
    std::string game;
    std::string what;
    double statistic;
    int df;
    double p;
};

// One side of a game's draw: its main or its extra numbers.
struct Side {
    // True to read the side through ExtraBall, false through MainBall.
    bool extra;
    int count;
    int lower;
    int upper;
    // Whether a number may come up more than once in a draw. main takes it from MainDuplicate for
    // the main side and sets it false for every extra side. Repeating sides are tested place by
    // place.
    bool repeats;

    // Numbers in the inclusive range, so a side of 1 to 49 has 49.
    int Size() const { return upper - lower + 1; }
    // Reads slots 1 to count of the draw just made and shifts each ball by lower, so a ball equal
    // to lower lands at 0 and every value can index the counters of SideTests directly. It must
    // run after ReleaseBalls.
    std::vector<int> Numbers(const Lotto& game) const {
        std::vector<int> numbers;
        for (int slot = 1; slot <= count; ++slot) {
            numbers.push_back((extra ? game.ExtraBall(slot) : game.MainBall(slot)) - lower);
        }
        return numbers;
    }
};

// The binomial coefficient through log-gamma, so large n does not overflow; the result is a
// floating approximation. Returning zero outside 0..n lets Pairs and Consecutive pass k-3 or k-4
// for small k, where those events cannot happen.
double Choose(int n, int k) {
    if (k < 0 || k > n) {
        return 0.0;
    }
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0));
}

// Pearson's statistic against expected cell probabilities, after merging the
// rare cells at either end into their neighbours.
Result GoodnessOfFit(std::vector<std::int64_t> counts, std::vector<double> probabilities,
                     std::int64_t trials) {
    // Folds the last cell into the one before it, keeping counts and probabilities in step.
    auto mergeLast = [&] {
        counts[counts.size() - 2] += counts.back();
        probabilities[probabilities.size() - 2] += probabilities.back();
        counts.pop_back();
        probabilities.pop_back();
    };
    // Merges from the top end until the last cell expects at least 5 counts, never going below two
    // cells, so one degree of freedom always remains. With 1000 trials, last cells expecting 0.1
    // and 2 both fold into the cell before them.
    while (counts.size() > 2 && probabilities.back() * static_cast<double>(trials) < kSmallestExpected) {
        mergeLast();
    }
    // Reversing lets the same lambda work on the low end; the order of the cells does not change
    // the sum.
    std::reverse(counts.begin(), counts.end());
    std::reverse(probabilities.begin(), probabilities.end());
    while (counts.size() > 2 && probabilities.back() * static_cast<double>(trials) < kSmallestExpected) {
        mergeLast();
    }
    double statistic = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double expected = probabilities[i] * static_cast<double>(trials);
        const double diff = static_cast<double>(counts[i]) - expected;
        statistic += diff * diff / expected;
    }
    // One degree of freedom per remaining cell, less one because the counts sum to trials.
    const int df = static_cast<int>(counts.size()) - 1;
    return {"", "", statistic, df, ChiSquarePValue(statistic, df)};
}

// Collects one side of one game over all its draws.
class SideTests {
public:
    // Every counter starts at zero: one per number, a Size-by-Size table of pairs, and one per
    // possible overlap 0..count with the draw before.
    explicit SideTests(const Side& side)
        : side_(side), singles_(static_cast<std::size_t>(side.Size()), 0),
          pairs_(static_cast<std::size_t>(side.Size() * side.Size()), 0),
          overlaps_(static_cast<std::size_t>(side.count + 1), 0) {}

    // Must be given each draw in order, since the consecutive test compares with the numbers of
    // the previous call. The numbers must already be shifted to 0..Size()-1 by Side::Numbers.
    void Add(const std::vector<int>& numbers) {
        for (const int n : numbers) {
            ++singles_[static_cast<std::size_t>(n)];
        }
        const int size = side_.Size();
        if (side_.repeats) {
            // Digits drawn one by one: the pairs of places (1,2), (3,4), ... are independent.
            for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
                ++pairs_[static_cast<std::size_t>(numbers[i] * size + numbers[i + 1])];
                ++pairTrials_;
            }
        } else {
            // Every unordered pair of the draw goes above the diagonal, at low*size+high; six
            // numbers give fifteen pairs, yet the draw counts as one trial because its pairs are
            // not independent.
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                for (std::size_t j = i + 1; j < numbers.size(); ++j) {
                    const int low = std::min(numbers[i], numbers[j]);
                    const int high = std::max(numbers[i], numbers[j]);
                    ++pairs_[static_cast<std::size_t>(low * size + high)];
                }
            }
            ++pairTrials_;
        }
        // The first draw has nothing to compare with, so overlapTrials_ ends at one less than the
        // number of draws.
        if (!previous_.empty()) {
            int shared = 0;
            if (side_.repeats) {
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    // Counts places that repeat the digit drawn at the same place last time.
                    shared += numbers[i] == previous_[i] ? 1 : 0;
                }
            } else {
                for (const int n : numbers) {
                    // Counts numbers of this draw found anywhere in the previous one.
                    shared += std::count(previous_.begin(), previous_.end(), n) > 0 ? 1 : 0;
                }
            }
            ++overlaps_[static_cast<std::size_t>(shared)];
            ++overlapTrials_;
        }
        previous_ = numbers;
    }

    // Every number equally likely. k different numbers of N in one draw tie their
    // counts together; scaling by (N-1)/(N-k) restores a chi-square variable.
    Result Singles() const {
        const int n = side_.Size();
        const int k = side_.count;
        // For 49 numbers of which 6 are drawn, the scale is 48/43, about 1.116. Drawing with
        // repeats keeps the counts independent, so no scale is needed; the degrees of freedom are
        // n-1 either way.
        const double scale = side_.repeats ? 1.0 : static_cast<double>(n - 1) / (n - k);
        const double statistic = numbrio::testing::UniformChiSquare(singles_) * scale;
        return {"", "", statistic, n - 1, ChiSquarePValue(statistic, n - 1)};
    }

    // A single ball gives no pair, so main leaves that side out of the pairs table.
    bool HasPairs() const { return side_.count >= 2; }

    // Every pair of numbers equally likely to come up together.
    Result Pairs() const {
        const int n = side_.Size();
        // For digits every ordered pair of values is a cell, so 10 digits give 100 cells and 99
        // degrees of freedom; for two balls without repeats only the cells above the diagonal
        // count, so 49 numbers give 1176 cells.
        if (side_.repeats || side_.count == 2) {
            // Each trial is one pair: a plain test over every pair there is.
            std::vector<std::int64_t> cells;
            for (int a = 0; a < n; ++a) {
                for (int b = side_.repeats ? 0 : a + 1; b < n; ++b) {
                    cells.push_back(pairs_[static_cast<std::size_t>(a * n + b)]);
                }
            }
            const double statistic = numbrio::testing::UniformChiSquare(cells);
            const int df = static_cast<int>(cells.size()) - 1;
            return {"", "", statistic, df, ChiSquarePValue(statistic, df)};
        }
        // The pairs of one draw overlap. Their counts, less what the single numbers
        // already explain (row sums), vary with a known variance per draw
        // a - 2b + c, where a, b and c are the chances that one pair, two pairs
        // sharing a number, and two pairs sharing none all come up.
        const int k = side_.count;
        // For 49 numbers and 6 drawn, a = 30/2352, about 0.0128. Here at least three are drawn, so
        // b is never zero, while c is zero for three drawn, as no two disjoint pairs fit.
        const double a = Choose(n - 2, k - 2) / Choose(n, k);
        const double b = Choose(n - 3, k - 3) / Choose(n, k);
        const double c = Choose(n - 4, k - 4) / Choose(n, k);
        // pairTrials_ here is the number of draws, as Add counts one trial per draw for these
        // sides.
        const double variance = (a - 2 * b + c) * static_cast<double>(pairTrials_);
        // Looks a pair up in either order in the upper triangle, where Add stored it.
        auto count = [&](int i, int j) {
            return static_cast<double>(pairs_[static_cast<std::size_t>(std::min(i, j) * n + std::max(i, j))]);
        };
        // rows[i] is how many pairs held i, which is k-1 times how often i came up; total ends as
        // the number of pairs counted, since each pair lies in two rows.
        std::vector<double> rows(static_cast<std::size_t>(n), 0.0);
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i != j) {
                    rows[static_cast<std::size_t>(i)] += count(i, j);
                }
            }
            total += rows[static_cast<std::size_t>(i)];
        }
        total /= 2.0;
        double statistic = 0.0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                // The count less its row effects: the residual of a symmetric table with an empty
                // diagonal once every row sum is fixed, so a number that merely came up often does
                // not raise the pair test.
                const double g = count(i, j) -
                                 (rows[static_cast<std::size_t>(i)] + rows[static_cast<std::size_t>(j)]) / (n - 2) +
                                 2.0 * total / ((n - 1.0) * (n - 2.0));
                statistic += g * g;
            }
        }
        statistic /= variance;
        // n(n-1)/2 pairs less n fixed row sums: 49 numbers give 1176 - 49 = 1127.
        const int df = n * (n - 3) / 2;
        return {"", "", statistic, df, ChiSquarePValue(statistic, df)};
    }

    // How many numbers a draw shares with the draw before: for independent draws,
    // hypergeometric (binomial for digits compared place by place).
    Result Consecutive() const {
        const int n = side_.Size();
        const int k = side_.count;
        std::vector<double> probabilities;
        // m is how many numbers a draw shares with the one before, from 0 to k. With repeats each
        // of k places matches with chance 1/n; without, it is the hypergeometric chance of m of
        // the k previous numbers among n.
        for (int m = 0; m <= k; ++m) {
            probabilities.push_back(side_.repeats
                                        ? Choose(k, m) * std::pow(1.0 / n, m) * std::pow(1.0 - 1.0 / n, k - m)
                                        : Choose(k, m) * Choose(n - k, k - m) / Choose(n, k));
        }
        // Rare high overlaps merge into their neighbours there, so the degrees of freedom can be
        // fewer than k.
        return GoodnessOfFit(overlaps_, probabilities, overlapTrials_);
    }

private:
    Side side_;
    std::vector<std::int64_t> singles_;
    std::vector<std::int64_t> pairs_;
    std::vector<std::int64_t> overlaps_;
    // Empty until the first Add, which is how the first draw skips the consecutive test.
    std::vector<int> previous_;
    // Trials of the pairs test: pairs of places for repeating sides, draws otherwise.
    std::int64_t pairTrials_ = 0;
    std::int64_t overlapTrials_ = 0;
};

// Groups the digits from the right in threes, so 1234567 becomes 1,234,567 and 999 stays as it is.
std::string Thousands(std::int64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Replaces &, < and > so a game title shows as text inside an element; quotes are left as they
// are.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Each table scrolls sideways in a box of its own on a narrow screen; the box takes
// the keyboard focus so that the arrows scroll it too.
void PrintTable(const char* id, const char* caption, const std::vector<Result>& results,
                const Verdict& verdict) {
    // The caption's id is made from the table's id and names the scrolling region for screen
    // readers.
    std::printf("<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-labelledby=\"%s-caption\">\n"
                "<table class=\"results\" id=\"%s\">\n<caption id=\"%s-caption\">%s</caption>\n",
                id, id, id, caption);
    std::printf("<tr><th>Lottery</th><th>Numbers</th><th>Chi-square</th><th>Degrees of "
                "freedom</th><th>p-value</th><th>Meaning</th></tr>\n");
    for (const Result& r : results) {
        // The low class uses the shown p-value, the same test as Meaning, so the mark and the
        // words agree. The game title is escaped; what is written as it stands, since it carries
        // markup from RangeText.
        std::printf("<tr%s><td>%s</td><td>%s</td><td>%s</td><td>%d</td><td>%s</td><td>%s</td></tr>\n",
                    ShownPValue(r.p) < numbrio::fairness::kLevel ? " class=\"low\"" : "",
                    Escaped(r.game).c_str(), r.what.c_str(), Format("%.1f", r.statistic).c_str(), r.df,
                    PValueText(r.p).c_str(), numbrio::fairness::Meaning(r.p, verdict).c_str());
    }
    std::printf("</table>\n</div>\n");
}

// A range as HTML that never breaks after its dash.
std::string RangeText(int lower, int upper) {
    return "<span class=\"range\">" + std::to_string(lower) + "&ndash;" + std::to_string(upper) + "</span>";
}

// For example "main, 1&ndash;49" inside its non-breaking span.
std::string Range(const Side& side) {
    return std::string(side.extra ? "extra" : "main") + ", " + RangeText(side.lower, side.upper);
}

// A few games under favourite and excluded numbers, as a player might set them.
struct Constrained {
    // The name passed to gLotto to find the game.
    const char* key;
    numbrio::MyNumbers numbers;
};
// Each entry must be accepted by NumberRule::Make, or TestConstrained stops the run.
const Constrained kConstrained[] = {
    {"euromillions", {{7, 19}, {1, 2, 3, 4, 5, 6, 40, 41, 42}, {9}, {1, 2}}},
    {"powerball", {{}, {10, 20, 30, 40, 50}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
    {"uklotto", {{13}, {}, {}, {}}},
    {"dailyplay", {{27}, {1, 2, 3}, {}, {}}},
};

std::string RangeText(int lower, int upper);

// A list as the terminal takes it, "1-6,40-42", its ranges kept whole on a line.
std::string ListText(const numbrio::NumberList& numbers) {
    std::string text;
    const std::string list = numbrio::FormatNumberList(numbers);
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        const std::size_t dash = item.find('-');
        text += (text.empty() ? "" : ", ") +
                (dash == std::string::npos ? item
                                           : RangeText(std::stoi(item.substr(0, dash)), std::stoi(item.substr(dash + 1))));
        start = end + 1;
    }
    return text;
}

// What the rule of one side says, in the page's words.
std::string RuleText(const numbrio::NumberList& favourites, const numbrio::NumberList& excluded) {
    // Favourites come first, then the excluded numbers after a semicolon; with both lists empty it
    // reads none.
    std::string text;
    if (!favourites.empty()) {
        text += "favourite " + ListText(favourites);
    }
    if (!excluded.empty()) {
        text += std::string(text.empty() ? "" : "; ") + "excluded " + ListText(excluded);
    }
    return text.empty() ? std::string("none") : text;
}

// Draws the games of kConstrained under their numbers: the allowed numbers that
// are not favourites must be equally likely, each favourite in every line and no
// excluded number in any. False when a line broke the rule.
bool TestConstrained(std::int64_t draws, std::vector<Result>& results) {
    // gLotto must know each key, as its result is dereferenced at once.
    for (const Constrained& c : kConstrained) {
        Lotto& game = *numbrio::gLotto(c.key);
        // Make gives either a rule or, as a string, the reason it refuses the numbers.
        const auto made = numbrio::NumberRule::Make(game, c.numbers);
        if (!std::holds_alternative<numbrio::NumberRule>(made)) {
            std::fprintf(stderr, "%s refuses its numbers: %s\n", c.key, std::get<std::string>(made).c_str());
            return false;
        }
        const auto& rule = std::get<numbrio::NumberRule>(made);
        // The pools point into lists held by the rule, so they are used only while made lives,
        // within this iteration.
        const numbrio::MyNumbers& numbers = rule.Numbers();
        struct Pool {
            bool extra;
            int balls;
            const numbrio::NumberList* favourites;
            const numbrio::NumberList* excluded;
            std::vector<int> allowed;
            std::vector<std::int64_t> counts;
        };
        std::vector<Pool> pools;
        // allowed is the range less the favourites and the excluded numbers: what the draw must
        // choose among at random.
        const auto pool = [&](bool extra, int balls, int lower, int upper, const numbrio::NumberList& favourites,
                              const numbrio::NumberList& excluded) {
            Pool p{extra, balls, &favourites, &excluded, {}, {}};
            for (int n = lower; n <= upper; ++n) {
                if (std::count(favourites.begin(), favourites.end(), n) == 0 &&
                    std::count(excluded.begin(), excluded.end(), n) == 0) {
                    p.allowed.push_back(n);
                }
            }
            p.counts.assign(p.allowed.size(), 0);
            pools.push_back(std::move(p));
        };
        pool(false, game.MainBalls(), game.MainLower(), game.MainUpper(), numbers.mainFavourites, numbers.mainExcluded);
        if (game.ExtraBalls() > 0) {
            pool(true, game.ExtraBalls(), game.ExtraLower(), game.ExtraUpper(), numbers.extraFavourites,
                 numbers.extraExcluded);
        }
        // Every line must hold all favourites and only allowed numbers otherwise; the first ball
        // outside both stops the run, as does a line missing a favourite.
        for (std::int64_t d = 0; d < draws; ++d) {
            game.ReleaseBalls(rule);
            for (Pool& p : pools) {
                std::size_t favouritesSeen = 0;
                for (int slot = 1; slot <= p.balls; ++slot) {
                    const int ball = p.extra ? game.ExtraBall(slot) : game.MainBall(slot);
                    const auto at = std::find(p.allowed.begin(), p.allowed.end(), ball);
                    if (at != p.allowed.end()) {
                        ++p.counts[static_cast<std::size_t>(at - p.allowed.begin())];
                    } else if (std::count(p.favourites->begin(), p.favourites->end(), ball) > 0) {
                        ++favouritesSeen;
                    } else {
                        std::fprintf(stderr, "%s drew %d, which its numbers exclude\n", c.key, ball);
                        return false;
                    }
                }
                // favouritesSeen counts favourite balls in the line and must equal the size of the
                // favourite list.
                if (favouritesSeen != p.favourites->size()) {
                    std::fprintf(stderr, "%s drew a line without its favourites\n", c.key);
                    return false;
                }
            }
        }
        for (const Pool& p : pools) {
            const int n = static_cast<int>(p.allowed.size());
            // k is the slots left free after the favourites, and the scale is as in Singles: 40
            // allowed numbers and 3 free slots give 39/37.
            const int k = p.balls - static_cast<int>(p.favourites->size());
            const double statistic = numbrio::testing::UniformChiSquare(p.counts) * (n - 1) / (n - k);
            results.push_back({game.Title(),
                               std::string(p.extra ? "extra" : "main") + ", " + RuleText(*p.favourites, *p.excluded) +
                                   ": " + std::to_string(n) + " numbers left",
                               statistic, n - 1, ChiSquarePValue(statistic, n - 1)});
        }
    }
    // Every constrained game has at least a main pool, so success always adds rows.
    return true;
}

int Usage() {
    std::fputs("Usage: numbrio_fairness --draws N --date YYYY-MM-DD\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::int64_t draws = 0;
    std::string date;
    // Options come in pairs; an unknown option stops at once with the usage text.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--draws") {
            draws = std::atoll(argv[i + 1]);
        } else if (option == "--date") {
            date = argv[i + 1];
        } else {
            return Usage();
        }
    }
    // An even argc leaves an option without a value. atoll gives 0 for text that is not a number,
    // so the test for fewer than 100 draws rejects that too.
    if (argc % 2 != 1 || draws < 100 || date.empty()) {
        return Usage();
    }

    // gLotteries is read below, so the catalogue has to be made first.
    numbrio::CreateLotteries();
    std::vector<Result> singles;
    std::vector<Result> pairs;
    std::vector<Result> consecutive;
    for (const auto& game : numbrio::gLotteries) {
        // The extra side never repeats, whatever the main side does.
        std::vector<Side> sides{{false, game->MainBalls(), game->MainLower(), game->MainUpper(),
                                 game->MainDuplicate()}};
        if (game->ExtraBalls() > 0) {
            sides.push_back({true, game->ExtraBalls(), game->ExtraLower(), game->ExtraUpper(), false});
        }
        // One SideTests per side, in the same order, so tests[s] and sides[s] belong together.
        std::vector<SideTests> tests(sides.begin(), sides.end());
        for (std::int64_t d = 0; d < draws; ++d) {
            // Each draw is read through Side::Numbers before the next ReleaseBalls replaces it.
            game->ReleaseBalls();
            for (std::size_t s = 0; s < sides.size(); ++s) {
                tests[s].Add(sides[s].Numbers(*game));
            }
        }
        for (std::size_t s = 0; s < sides.size(); ++s) {
            // Names the row after testing, as the tests return empty names.
            auto named = [&](Result r, std::string what) {
                r.game = game->Title();
                r.what = std::move(what);
                return r;
            };
            singles.push_back(named(tests[s].Singles(), Range(sides[s])));
            if (tests[s].HasPairs()) {
                pairs.push_back(named(tests[s].Pairs(),
                                      Range(sides[s]) + (sides[s].repeats ? ", places " + RangeText(1, 2) + " and " + RangeText(3, 4) : "")));
            }
            consecutive.push_back(named(tests[s].Consecutive(),
                                        Range(sides[s]) + (sides[s].repeats ? ", place by place" : "")));
        }
    }

    std::vector<Result> constrained;
    // Fails before anything is printed, so a broken rule leaves standard output empty.
    if (!TestConstrained(draws, constrained)) {
        return 1;
    }

    std::vector<double> pValues;
    const Result* smallest = nullptr;
    // Rows of all four tables go into one verdict. The pointer stays valid because the vectors no
    // longer change, and a tie keeps the first row. kConstrained always adds rows, so smallest is
    // set before it is read.
    for (const auto* list : {&singles, &pairs, &consecutive, &constrained}) {
        for (const Result& r : *list) {
            pValues.push_back(r.p);
            if (smallest == nullptr || r.p < smallest->p) {
                smallest = &r;
            }
        }
    }
    const Verdict verdict = numbrio::fairness::Judge(pValues);
    // The title is escaped here; what is already HTML.
    const std::string smallestName = Escaped(smallest->game) + ", " + smallest->what;

    // Each part follows the page's marker it belongs under.
    std::printf("<!-- verdict: written by scripts/fairness.sh -->\n%s\n",
                numbrio::fairness::VerdictHtml(verdict, smallestName).c_str());
    std::printf("<!-- results: written by scripts/fairness.sh -->\n");
    // The total counts only the unconstrained draws: 100000 draws of each of 10 games read
    // 1,000,000 in all.
    std::printf("<p class=\"made\">Made on %s with %s %s: %s draws of each of the %zu games, %s "
                "draws in all, by <code>scripts/fairness.sh</code>.</p>\n",
                Escaped(date).c_str(), std::string(numbrio::info::kProductName).c_str(),
                numbrio::info::VersionText().c_str(), Thousands(draws).c_str(),
                numbrio::gLotteries.size(),
                Thousands(draws * static_cast<std::int64_t>(numbrio::gLotteries.size())).c_str());
    // The verb follows the expected count: 100 tests expect exactly 1.0, which reads "is"; 108
    // expect 1.1, which reads "are".
    std::printf("<p class=\"summary\">%d tests; %d with a p-value below 0.01, where about %s %s "
                "expected by chance alone. The smallest p-value is %s (%s).</p>\n",
                verdict.tests, verdict.low, Format("%.1f", verdict.ExpectedLow()).c_str(),
                verdict.ExpectedLow() == 1.0 ? "is" : "are", PValueText(smallest->p).c_str(),
                smallestName.c_str());
    PrintTable("numbers", "Each number equally likely", singles, verdict);
    PrintTable("pairs", "Pairs of numbers equally likely to come up together", pairs, verdict);
    PrintTable("consecutive", "Each draw independent of the one before", consecutive, verdict);
    std::printf("<!-- mine: written by scripts/fairness.sh -->\n");
    std::printf("<p>%s draws of each game below under the favourite and excluded numbers shown: every "
                "line held each favourite, and no line held an excluded number.</p>\n",
                Thousands(draws).c_str());
    PrintTable("mine", "Each allowed number equally likely under favourite and excluded numbers", constrained,
               verdict);
    // A failed flush or a write error makes the exit status 1, so a cut-off page is not taken as
    // complete.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
