/*
 * Reads lines and results from text, checks their numbers against a game's rules, and decides
 * which prize tier a line wins against a result. Text goes through ReadNumberGroups, built on
 * ReadGroup, into BallSets. NumbersProblem and ResultProblem then judge counts, ranges and
 * repeats, trying a bit-mask test before building any message. CheckLine and ResultChecker::Check
 * report, in this order, an unreadable line, another game, a line drawn after the result, and only
 * then the matches and the tier. ResultChecker keeps the drawn numbers as 64-bit masks and caches
 * the first tier each count of matches meets, so one checker serves many lines.
 */
#include "model/PrizeCheck.h"

#include <charconv>

namespace numbrio {

namespace {

std::string Title(const GameRow& game) {
    return std::string(game.country) + ": " + std::string(game.name);
}

// 0, 1 and anything below give 1; 4 gives 24.
int Factorial(int n) {
    return n <= 1 ? 1 : n * Factorial(n - 1);
}

// Blanks and tabs go from both ends and carriage returns from the end only, so a line from a file
// with CRLF endings still reads.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (blank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// Whole numbers separated by blanks (or commas, as results are often written),
// up to a '+', whose place is left in stop (the text's size when there is none).
// One pass over the characters, words cut out only for a message: the terminal
// reads millions of these.
std::string ReadGroup(std::string_view text, BallSet& numbers, std::string_view what, std::size_t& stop) {
    // A word stops being read at four digits, which keeps the value within int16_t. So '12345'
    // reads 1234, then meets a fifth digit that ends no word, and the whole word is reported as
    // not a whole number.
    constexpr std::ptrdiff_t kMostDigits = 4;
    const char* at = text.data();
    const char* const end = at + text.size();
    const auto endsWord = [](char c) { return IsSeparator(c) || c == '+'; };
    // A '+' ends the group even with no blank before it: '5+3' reads 5 and stops at the '+'.
    while (at < end && *at != '+') {
        if (IsSeparator(*at)) {
            ++at;
            continue;
        }
        const char* const word = at;
        int value = 0;
        while (at < end && *at >= '0' && *at <= '9' && at - word < kMostDigits) {
            value = value * 10 + (*at - '0');
            ++at;
        }
        // Anything after the digits other than a separator or '+' makes the whole word, up to its
        // end, the message. This includes a word with no digit at all, such as '-3' or 'x'.
        if (at < end && !endsWord(*at)) {
            while (at < end && !endsWord(*at)) {
                ++at;
            }
            // Appended: the optimiser takes "'" + std::string for an overlapping copy.
            std::string problem = "'";
            problem.append(word, at).append("' is not a whole number");
            return problem;
        }
        // A BallSet holds at most seven numbers, so an eighth stops reading here and stop keeps
        // the caller's value.
        if (!numbers.Add(static_cast<std::int16_t>(value))) {
            return "too many " + std::string(what) + " numbers";
        }
    }
    // Reached only when every word was read; stop is the offset of the '+' or text.size().
    stop = static_cast<std::size_t>(at - text.data());
    return {};
}

// Checks the count first, then each number in the order given for its range and, when repeats are
// not allowed, for an earlier equal number. It returns the first fault found, or empty. For
// example, a count of 2 and '3 3' with repeats false gives 'main number 3 is repeated'.
std::string GroupProblem(const BallSet& numbers, std::size_t count, int lower, int upper,
                         bool repeats, std::string_view what) {
    if (numbers.Size() != count) {
        // Count 1 with two numbers gives 'needs 1 extra number, not 2'; count 0 gives the plural
        // 'numbers'.
        return "needs " + std::to_string(count) + " " + std::string(what) + " number" +
               (count == 1 ? "" : "s") + ", not " + std::to_string(numbers.Size());
    }
    for (std::size_t i = 0; i < numbers.Size(); ++i) {
        if (numbers[i] < lower || numbers[i] > upper) {
            return std::string(what) + " number " + std::to_string(numbers[i]) + " is outside " +
                   std::to_string(lower) + " to " + std::to_string(upper);
        }
        for (std::size_t j = 0; j < i && !repeats; ++j) {
            if (numbers[j] == numbers[i]) {
                return std::string(what) + " number " + std::to_string(numbers[i]) + " is repeated";
            }
        }
    }
    return {};
}

} // namespace

// A count tier is met when each count equals the rule's or the rule says kAnyCount, and the bonus
// need holds. A digit tier is never met here. The final false covers a BonusNeed value outside the
// three named.
bool MeetsCounts(const TierRule& rule, int mainMatched, int extraMatched, bool bonusMatched) {
    if (rule.kind != TierKind::Numbers || (rule.main != kAnyCount && rule.main != mainMatched) ||
        (rule.extra != kAnyCount && rule.extra != extraMatched)) {
        return false;
    }
    switch (rule.bonus) {
    case BonusNeed::Any:
        return true;
    case BonusNeed::Required:
        return bonusMatched;
    case BonusNeed::Excluded:
        return !bonusMatched;
    }
    return false;
}

// n! divided by k! for each distinct digit that appears k times; each digit divides only at its
// first appearance. For 1 1 2 2 this is 24 / (2! * 2!) = 6, for 1 1 1 2 it is 24 / 3! = 4, and for
// 1 2 3 4 it is 24.
int Orderings(std::span<const std::int16_t> digits) {
    int ways = Factorial(static_cast<int>(digits.size()));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (std::find(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(i), digits[i]) !=
            digits.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue; // counted with its first appearance
        }
        ways /= Factorial(static_cast<int>(std::count(digits.begin(), digits.end(), digits[i])));
    }
    return ways;
}

// A line of another length never meets a digit tier, and Numbers tiers are left to MeetsCounts.
bool MeetsDigits(const TierRule& rule, std::span<const std::int16_t> line,
                 std::span<const std::int16_t> drawn) {
    if (line.size() != drawn.size()) {
        return false;
    }
    switch (rule.kind) {
    case TierKind::Numbers:
        return false;
    case TierKind::Straight:
        return std::equal(line.begin(), line.end(), drawn.begin());
    case TierKind::Box:
        // A box tier takes only lines with exactly rule.ways orderings. So 1 1 1 2 (4 orderings)
        // can meet only a 4-way box, and only when the drawn digits are some ordering of it.
        return Orderings(line) == rule.ways &&
               std::is_permutation(line.begin(), line.end(), drawn.begin());
    case TierKind::Pair:
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == drawn[i] && line[i + 1] == drawn[i + 1]) {
                return true;
            }
        }
        return false;
    }
    return false;
}

namespace {

// Whether the numbers keep the rules GroupProblem words; the common case is
// answered without making a text.
bool GroupKeepsRules(const BallSet& numbers, std::size_t count, int lower, int upper, bool repeats) {
    // The mask has one bit for each number from 0 to 63. A wrong count, or a range that leaves
    // that span, goes to GroupProblem instead.
    if (numbers.Size() != count || lower < 0 || upper >= 64) {
        return false; // GroupProblem decides
    }
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < numbers.Size(); ++i) {
        const int number = numbers[i];
        // The range is tested before the shift, so every shift is by 0 to 63. With repeats allowed
        // the mask is filled but never read.
        if (number < lower || number > upper || (!repeats && (seen >> number & 1) != 0)) {
            return false;
        }
        seen |= std::uint64_t{1} << number;
    }
    return true;
}

} // namespace

// When both groups pass the mask test, no text is made. Otherwise the main group's message comes
// first, and a game without extra numbers rejects any extra number. If the mask test failed only
// because the range leaves 0 to 63, GroupProblem finds nothing and the answer is still empty.
std::string NumbersProblem(const GameRow& game, const BallSet& main, const BallSet& extra) {
    if (GroupKeepsRules(main, static_cast<std::size_t>(game.mainBalls), game.mainLower, game.mainUpper,
                        game.mainDuplicate) &&
        (game.extraBalls > 0 ? GroupKeepsRules(extra, static_cast<std::size_t>(game.extraBalls), game.extraLower,
                                               game.extraUpper, false)
                             : extra.Empty())) {
        return {};
    }
    std::string problem = GroupProblem(main, static_cast<std::size_t>(game.mainBalls),
                                       game.mainLower, game.mainUpper, game.mainDuplicate, "main");
    if (problem.empty()) {
        problem = game.extraBalls > 0
                      ? GroupProblem(extra, static_cast<std::size_t>(game.extraBalls),
                                     game.extraLower, game.extraUpper, false, "extra")
                  : extra.Empty() ? std::string()
                                  : "has no extra numbers";
    }
    return problem;
}

// Faults are reported in this order: no game, a date that is present but not YYYY-MM-DD (an empty
// date passes), the main and extra numbers, then the bonus. The bonus must be present exactly when
// the game draws one, inside the main range, and not among the main numbers.
std::string ResultProblem(const DrawResult& result) {
    if (result.game == nullptr) {
        return "names no lottery";
    }
    const GameRow& game = *result.game;
    if (!result.date.empty() && !IsCalendarDate(result.date)) {
        return "the date '" + result.date + "' is not a date written YYYY-MM-DD";
    }
    std::string problem = NumbersProblem(game, result.main, result.extra);
    if (!problem.empty()) {
        return problem;
    }
    if (!DrawsBonus(game)) {
        return result.bonus ? "has no bonus number" : std::string();
    }
    if (!result.bonus) {
        return "needs a bonus number";
    }
    if (*result.bonus < game.mainLower || *result.bonus > game.mainUpper) {
        return "bonus number " + std::to_string(*result.bonus) + " is outside " +
               std::to_string(game.mainLower) + " to " + std::to_string(game.mainUpper);
    }
    if (result.main.Contains(*result.bonus)) {
        return "bonus number " + std::to_string(*result.bonus) + " is one of the main numbers";
    }
    return {};
}

// For the bonus the wanted count is 1 or 0, as the game draws one or not, so a bonus for a game
// without one reads 'needs 0 bonus numbers, not 1'. The clash with the main numbers is tested only
// when a bonus is present.
std::string GroupProblem(const GameRow& game, NumberGroup group, const BallSet& numbers,
                         const BallSet& main) {
    switch (group) {
    case NumberGroup::Main:
        return GroupProblem(numbers, static_cast<std::size_t>(game.mainBalls), game.mainLower,
                            game.mainUpper, game.mainDuplicate, "main");
    case NumberGroup::Extra:
        return GroupProblem(numbers, static_cast<std::size_t>(game.extraBalls), game.extraLower,
                            game.extraUpper, false, "extra");
    case NumberGroup::Bonus:
        if (std::string problem =
                GroupProblem(numbers, DrawsBonus(game) ? 1 : 0, game.mainLower, game.mainUpper, false, "bonus");
            !problem.empty()) {
            return problem;
        }
        if (!numbers.Empty() && main.Contains(numbers[0])) {
            return "bonus number " + std::to_string(numbers[0]) + " is one of the main numbers";
        }
        return {};
    }
    return {};
}

// Numbers are added to what main and second already hold, and second is untouched when the text
// has no '+'. A problem in the main group ends reading before the second group.
std::string ReadNumberGroups(std::string_view text, BallSet& main, BallSet& second) {
    std::size_t plus = 0;
    std::string problem = ReadGroup(text, main, "main", plus);
    if (problem.empty() && plus < text.size()) {
        const std::string_view rest = text.substr(plus + 1);
        std::size_t secondPlus = 0;
        problem = ReadGroup(rest, second, "extra", secondPlus);
        // A second '+' is the fault, whatever stands before it.
        if ((!problem.empty() || secondPlus < rest.size()) && rest.find('+') != std::string_view::npos) {
            return "more than one '+'";
        }
    }
    return problem;
}

// For a game that draws a bonus, a second group of one number becomes the bonus. An empty second
// group falls through to the else, where ResultProblem then answers 'needs a bonus number'. For
// other games the second group is the extra numbers.
std::optional<DrawResult> ReadResult(const GameRow& game, std::string_view date,
                                     std::string_view numbers, std::string& problem) {
    DrawResult result{&game, std::string(date), {}, {}, std::nullopt};
    BallSet second;
    problem = ReadNumberGroups(numbers, result.main, second);
    if (!problem.empty()) {
        return std::nullopt;
    }
    if (DrawsBonus(game) && second.Size() == 1) {
        result.bonus = second[0];
    } else if (DrawsBonus(game) && second.Size() > 1) {
        problem = "needs one bonus number, not " + std::to_string(second.Size());
        return std::nullopt;
    } else {
        result.extra = second;
    }
    problem = ResultProblem(result);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return result;
}

// Catalogue games are tried in order, and the first whose 'country: name:' starts the trimmed text
// wins. The size test comes first so that text[titleSize] stays in range. drawnDate stays empty.
std::optional<CheckedLine> ReadLineText(std::string_view text, std::string& problem) {
    text = Trimmed(text);
    for (const GameRow& game : kCatalogue) {
        const std::size_t titleSize = game.country.size() + 2 + game.name.size();
        if (text.size() <= titleSize || text[titleSize] != ':' || !text.starts_with(game.country) ||
            text.substr(game.country.size(), 2) != ": " ||
            text.substr(game.country.size() + 2, game.name.size()) != game.name) {
            continue;
        }
        CheckedLine line{&game, {}, {}, {}};
        problem = ReadNumberGroups(text.substr(titleSize + 1), line.main, line.extra);
        if (!problem.empty()) {
            return std::nullopt;
        }
        return line;
    }
    problem =
        "names no lottery: a line reads like \"" + Title(kCatalogue[1]) + ": 1 17 21 25 31 + 7 8\"";
    return std::nullopt;
}

// Needs exactly ten characters with dashes at places 4 and 7. Each part must be read in full by
// from_chars, or it becomes -1 and the range test rejects it. February gets 29 days in years
// divisible by 4 but not 100, or by 400: 2024-02-29 and 2000-02-29 pass, 1900-02-29 fails.
bool IsCalendarDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    const auto number = [text](std::size_t at, std::size_t size) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + size, value);
        return error == std::errc() && end == text.data() + at + size ? value : -1;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// With a result, this builds a ResultChecker for the one line, so the report is the same as from a
// reused checker. Without a result, a readable line gets NoResult and an unreadable one says why.
CheckReport CheckLine(const CheckedLine& line, const DrawResult* result) {
    if (result != nullptr) {
        return ResultChecker(*result).Check(line);
    }
    CheckReport report;
    if (line.game == nullptr) {
        report.outcome = CheckOutcome::Unreadable;
        report.problem = "names no lottery";
        return report;
    }
    report.problem = NumbersProblem(*line.game, line.main, line.extra);
    report.outcome = report.problem.empty() ? CheckOutcome::NoResult : CheckOutcome::Unreadable;
    return report;
}

namespace {

// Numbers outside 0 to 63 get no bit; Drawn looks those up in the set itself.
std::uint64_t Bits(const BallSet& numbers) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < numbers.Size(); ++i) {
        if (numbers[i] >= 0 && numbers[i] < 64) {
            bits |= std::uint64_t{1} << numbers[i];
        }
    }
    return bits;
}

// Whether number is among the drawn: by its bit, or by looking for a number too
// large for one.
bool Drawn(std::uint64_t bits, const BallSet& drawn, std::int16_t number) {
    return number >= 0 && number < 64 ? (bits >> number & 1) != 0 : drawn.Contains(number);
}

} // namespace

// result_ is the checker's own copy of the result. With no game, every readable line gets
// OtherGame. countsOnly_ turns false as soon as one tier is not a count tier.
ResultChecker::ResultChecker(const DrawResult& result)
    : result_(result), mainDrawn_(Bits(result.main)), extraDrawn_(Bits(result.extra)) {
    // Every cell starts as kNotFound, so TierFor searches for each count only once.
    tierOfCounts_.fill(kNotFound);
    if (result.game != nullptr) {
        tiers_ = UsedTiers(*result.game);
        for (const TierRow& tier : tiers_) {
            countsOnly_ = countsOnly_ && tier.rule.kind == TierKind::Numbers;
        }
    }
}

// The cell is (main * 8 + extra) * 2 + bonus: 3 main, 1 extra and the bonus give (3*8+1)*2+1 = 51
// of 128 cells. The first tier in order that the counts meet is stored, and a miss is stored as
// kNoTier so it is not searched again. This cache is written during the const Check, hence one
// thread per checker.
int ResultChecker::TierFor(int mainMatched, int extraMatched, bool bonusMatched) const {
    std::int8_t& found =
        tierOfCounts_[static_cast<std::size_t>((mainMatched * (BallSet::kCapacity + 1) + extraMatched) * 2 + bonusMatched)];
    if (found == kNotFound) {
        found = kNoTier;
        for (std::size_t n = 0; n < tiers_.size(); ++n) {
            if (MeetsCounts(tiers_[n].rule, mainMatched, extraMatched, bonusMatched)) {
                found = static_cast<std::int8_t>(n);
                break;
            }
        }
    }
    return found;
}

// Outcomes are decided in this order: no game, broken rules, another game, drawn after the result,
// then matching. Only matching can give Prize or NoPrize.
CheckReport ResultChecker::Check(const CheckedLine& line) const {
    CheckReport report;
    if (line.game == nullptr) {
        report.outcome = CheckOutcome::Unreadable;
        report.problem = "names no lottery";
        return report;
    }
    report.problem = NumbersProblem(*line.game, line.main, line.extra);
    if (!report.problem.empty()) {
        report.outcome = CheckOutcome::Unreadable;
        return report;
    }
    if (result_.game != line.game) {
        report.outcome = CheckOutcome::OtherGame;
        return report;
    }
    // Dates written YYYY-MM-DD order as text; a line of the draw's own day is checked.
    if (!line.drawnDate.empty() && line.drawnDate > result_.date) {
        report.outcome = CheckOutcome::DrawnAfterResult;
        return report;
    }
    const bool digits = line.game->mainDuplicate;
    for (std::size_t i = 0; i < line.main.Size(); ++i) {
        const bool matched = digits ? i < result_.main.Size() && result_.main[i] == line.main[i]
                                    : Drawn(mainDrawn_, result_.main, line.main[i]);
        if (matched) {
            report.mainMatched.Add(line.main[i]);
        }
    }
    for (std::size_t i = 0; i < line.extra.Size(); ++i) {
        if (Drawn(extraDrawn_, result_.extra, line.extra[i])) {
            report.extraMatched.Add(line.extra[i]);
        }
    }
    // The bonus counts as matched when it is among the line's main numbers.
    report.bonusMatched = result_.bonus && line.main.Contains(*result_.bonus);
    // The line's game is the result's: its tiers are tiers_.
    int tier = kNoTier;
    // With only count tiers, the cached lookup answers. Otherwise the tiers are tried in order and
    // the first met wins, with digit tiers comparing the whole line to the drawn digits.
    if (countsOnly_) {
        tier = TierFor(static_cast<int>(report.mainMatched.Size()), static_cast<int>(report.extraMatched.Size()),
                       report.bonusMatched);
    } else {
        for (std::size_t n = 0; n < tiers_.size() && tier == kNoTier; ++n) {
            const TierRule& rule = tiers_[n].rule;
            const bool met = rule.kind == TierKind::Numbers
                                 ? MeetsCounts(rule, static_cast<int>(report.mainMatched.Size()),
                                               static_cast<int>(report.extraMatched.Size()), report.bonusMatched)
                                 : MeetsDigits(rule, line.main.View(), result_.main.View());
            tier = met ? static_cast<int>(n) : kNoTier;
        }
    }
    if (tier == kNoTier) {
        report.outcome = CheckOutcome::NoPrize;
        return report;
    }
    report.outcome = CheckOutcome::Prize;
    // tierNumber counts from 1 at the first tier, and tier points into the game's tier list.
    report.tierNumber = tier + 1;
    report.tier = &tiers_[static_cast<std::size_t>(tier)];
    return report;
}

} // namespace numbrio
