#include "model/PrizeCheck.h"

#include <charconv>

namespace numbrio {

namespace {

std::string Title(const GameRow& game) {
    return std::string(game.country) + ": " + std::string(game.name);
}

int Factorial(int n) {
    return n <= 1 ? 1 : n * Factorial(n - 1);
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Whole numbers separated by blanks (or commas, as results are often written).
std::string ReadGroup(std::string_view text, BallSet& numbers, std::string_view what) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == ',') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',') {
            ++end;
        }
        const std::string_view word = text.substr(at, end - at);
        // Digits by hand: the terminal reads millions of these.
        int value = 0;
        bool digits = word.size() <= 4;
        for (std::size_t i = 0; i < word.size() && digits; ++i) {
            digits = word[i] >= '0' && word[i] <= '9';
            value = value * 10 + (word[i] - '0');
        }
        if (!digits) {
            // Appended: the optimiser takes "'" + std::string for an overlapping copy.
            std::string problem = "'";
            problem.append(word).append("' is not a whole number");
            return problem;
        }
        if (!numbers.Add(static_cast<std::int16_t>(value))) {
            return "too many " + std::string(what) + " numbers";
        }
        at = end;
    }
    return {};
}

std::string GroupProblem(const BallSet& numbers, std::size_t count, int lower, int upper,
                         bool repeats, std::string_view what) {
    if (numbers.Size() != count) {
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

bool BallSet::Add(std::int16_t number) {
    if (count_ == kCapacity) {
        return false;
    }
    values_[count_++] = number;
    return true;
}

bool BallSet::Contains(std::int16_t number) const {
    return std::find(View().begin(), View().end(), number) != View().end();
}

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

std::string NumbersProblem(const GameRow& game, const BallSet& main, const BallSet& extra) {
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

std::string ReadNumberGroups(std::string_view text, BallSet& main, BallSet& second) {
    const auto plus = text.find('+');
    std::string problem = ReadGroup(text.substr(0, plus), main, "main");
    if (problem.empty() && plus != std::string_view::npos) {
        const std::string_view rest = text.substr(plus + 1);
        if (rest.find('+') != std::string_view::npos) {
            return "more than one '+'";
        }
        problem = ReadGroup(rest, second, "extra");
    }
    return problem;
}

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

CheckReport CheckLine(const CheckedLine& line, const DrawResult* result) {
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
    if (result == nullptr) {
        report.outcome = CheckOutcome::NoResult;
        return report;
    }
    if (result->game != line.game) {
        report.outcome = CheckOutcome::OtherGame;
        return report;
    }
    // Dates written YYYY-MM-DD order as text; a line of the draw's own day is checked.
    if (!line.drawnDate.empty() && line.drawnDate > result->date) {
        report.outcome = CheckOutcome::DrawnAfterResult;
        return report;
    }
    const bool digits = line.game->mainDuplicate;
    for (std::size_t i = 0; i < line.main.Size(); ++i) {
        const bool matched = digits ? i < result->main.Size() && result->main[i] == line.main[i]
                                    : result->main.Contains(line.main[i]);
        if (matched) {
            report.mainMatched.Add(line.main[i]);
        }
    }
    for (std::size_t i = 0; i < line.extra.Size(); ++i) {
        if (result->extra.Contains(line.extra[i])) {
            report.extraMatched.Add(line.extra[i]);
        }
    }
    report.bonusMatched = result->bonus && line.main.Contains(*result->bonus);
    const std::span<const TierRow> tiers = UsedTiers(*line.game);
    for (std::size_t n = 0; n < tiers.size(); ++n) {
        const TierRule& rule = tiers[n].rule;
        const bool met =
            rule.kind == TierKind::Numbers
                ? MeetsCounts(rule, static_cast<int>(report.mainMatched.Size()),
                              static_cast<int>(report.extraMatched.Size()), report.bonusMatched)
                : MeetsDigits(rule, line.main.View(), result->main.View());
        if (met) {
            report.outcome = CheckOutcome::Prize;
            report.tierNumber = static_cast<int>(n) + 1;
            report.tier = &tiers[n];
            return report;
        }
    }
    report.outcome = CheckOutcome::NoPrize;
    return report;
}

} // namespace numbrio
