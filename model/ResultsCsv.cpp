/*
 * Reads one game's results file, written as comma-separated text, into draw results, giving a line
 * number and a reason for each row left out. SplitCsv turns the text into rows of fields, each
 * with the line it started on. ReadResultsCsv drops blank rows, takes the first as the header, and
 * maps its names through NameColumn to the date, main, extra and bonus columns. Each later row
 * goes through DateOfResult, WholeNumber and ResultProblem, and only the first valid result for
 * each date is kept. A fault in the text or the header sets file.problem and returns before any
 * row is read.
 */
#include "model/ResultsCsv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

// At its highest optimisation one compiler takes std::string's appends in this file
// for an overlapping copy, which they cannot be (a known false report).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace numbrio {

namespace {

// Blanks, tabs, '_' and '-' are dropped as well, so 'Draw Date' gives 'drawdate' and 'Ball_1'
// gives 'ball1'; the prefixes below are written run together for this reason.
std::string Lower(std::string_view text) {
    std::string lower;
    for (const char c : text) {
        if (c != ' ' && c != '_' && c != '-' && c != '\t') {
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return lower;
}

// Only blanks and tabs are trimmed, and all-blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "ball1" -> 1 after the prefix; 0 when the name is the prefix alone, -1 when it
// is neither.
int NumberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return -1;
    }
    name.remove_prefix(prefix.size());
    // One '#' after the prefix is allowed, so 'ball#3' gives 3.
    if (name.starts_with('#')) {
        name.remove_prefix(1);
    }
    if (name.empty()) {
        return 0;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // Only 1 to 9 count, so 'ball10', 'ball0' and 'balls' all give -1.
    return error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 9
               ? number
               : -1;
}

enum class Column { Ignored, Date, Main, Extra, Bonus };

struct ColumnName {
    Column column = Column::Ignored;
    int order = 0; // the number in the name, 0 when it has none
};

// The spellings results files use for their columns, blanks, '-' and '_'
// dropped and letters in lower case.
ColumnName NameColumn(std::string_view header) {
    const std::string name = Lower(header);
    // A name holding 'date' anywhere wins first, so 'Draw Date' and 'Date of draw' both name the
    // date.
    if (name.find("date") != std::string::npos) {
        return {Column::Date, 0};
    }
    // A main column needs a number from 1 to 9, so a bare 'Ball' names nothing.
    for (const std::string_view prefix :
         {"ball", "mainball", "mainnumber", "main", "number", "n"}) {
        if (const int n = NumberAfter(name, prefix); n >= 1) {
            return {Column::Main, n};
        }
    }
    // A bonus column must have no number: 'Bonus Ball 2' matches none of the prefixes and is
    // ignored.
    for (const std::string_view prefix : {"bonusball", "bonusnumber", "bonus"}) {
        if (NumberAfter(name, prefix) == 0) {
            return {Column::Bonus, 0};
        }
    }
    // Extra columns may carry a number or not: 'Lucky Star 2' gives order 2 and 'Powerball' gives
    // order 0.
    for (const std::string_view prefix : {"luckystar", "star", "extraball", "extra", "powerball",
                                          "megaball", "thunderball", "hotball"}) {
        if (const int n = NumberAfter(name, prefix); n >= 0) {
            return {Column::Extra, n};
        }
    }
    return {};
}

// Blanks around the number are allowed. An empty field, other characters, a negative value or
// anything above 9999 gives nothing: '7 ' reads 7, and '7a' gives nothing.
std::optional<int> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 9999) {
        return std::nullopt;
    }
    return value;
}

// Writes n with a leading zero, so 7 gives '07'; here n is only a month or a day.
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

} // namespace

// A leading three-byte mark is dropped so that it does not join the first header name. Rows are
// appended to rows. An unclosed quote returns a message naming the line where the quote opened,
// and the rows already read stay appended. Empty text gives no rows and no problem.
std::string SplitCsv(std::string_view text, std::vector<CsvRow>& rows) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRow row{line, {}};
        std::string field;
        bool rowEnded = false;
        while (!rowEnded) {
            field.clear();
            // Inside quotes, a doubled quote is one quote, and a newline stays in the field while
            // the line count still advances.
            if (at < text.size() && text[at] == '"') {
                const std::size_t quoteLine = line;
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        return "line " + std::to_string(quoteLine) +
                               ": a quoted field is not closed";
                    }
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field.push_back('"');
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (text[at] == '\n') {
                        ++line;
                    }
                    field.push_back(text[at++]);
                }
                // Anything between the closing quote and the separator is kept,
                // as spreadsheets do.
            }
            // A field ends at a comma or at any line end: '\n', '\r\n' or a lone '\r'.
            while (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
                field.push_back(text[at++]);
            }
            row.fields.push_back(field);
            // A comma at the very end still gives an empty last field, so 'a,' is two fields. Text
            // that ends in a newline makes no empty row, because the outer loop stops at the end.
            if (at >= text.size()) {
                rowEnded = true;
            } else if (text[at] == ',') {
                ++at;
            } else {
                at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
                ++line;
                rowEnded = true;
            }
        }
        rows.push_back(std::move(row));
    }
    return {};
}

// Accepts YYYY-MM-DD, YYYY/MM/DD, or a day, month name and four-digit year. Any other text, or a
// day the calendar lacks, gives an empty string.
std::string DateOfResult(std::string_view text) {
    text = Trimmed(text);
    if (IsCalendarDate(text)) {
        return std::string(text);
    }
    if (text.size() == 10 && text[4] == '/' && text[7] == '/') {
        std::string dashed(text);
        dashed[4] = dashed[7] = '-';
        return IsCalendarDate(dashed) ? dashed : std::string();
    }
    // Day, month name, year, with blanks or dashes, after an optional weekday.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // Blanks, dashes and commas all split words, and empty words are skipped, so 'Tuesday, 5
        // March 2024' gives four words.
        const std::size_t end = text.find_first_of(" -,", at);
        const std::string_view word =
            text.substr(at, end == std::string_view::npos ? text.npos : end - at);
        if (!word.empty()) {
            words.push_back(word);
        }
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    // With four words the first is dropped unread: 'Tue 05 Mar 2024' leaves 05, Mar and 2024,
    // which give 2024-03-05.
    if (words.size() == 4) {
        words.erase(words.begin());
    }
    if (words.size() != 3) {
        return {};
    }
    constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    // Months match by their first three letters in lower case, so 'March' and 'MAR' both give
    // month 3.
    const std::string month = Lower(words[1]).substr(0, 3);
    const auto found = std::find(std::begin(kMonths), std::end(kMonths), month);
    const auto day = WholeNumber(words[0]);
    const auto year = WholeNumber(words[2]);
    if (found == std::end(kMonths) || !day || !year || *day > 31 || *year < 1000 ||
        words[2].size() != 4) {
        return {};
    }
    const std::string date = std::to_string(*year) + "-" +
                             TwoDigits(static_cast<int>(found - std::begin(kMonths)) + 1) + "-" +
                             TwoDigits(*day);
    // The test above bounds the day only by 31; the calendar test turns 31 Feb into an empty
    // string.
    return IsCalendarDate(date) ? date : std::string();
}

// Blank rows are removed before the header is chosen. Each row keeps its own line number, so a
// skipped row names its line in the file.
ResultsFile ReadResultsCsv(const GameRow& game, std::string_view text) {
    ResultsFile file;
    std::vector<CsvRow> rows;
    file.problem = SplitCsv(text, rows);
    const auto isBlank = [](const CsvRow& row) {
        return std::all_of(row.fields.begin(), row.fields.end(),
                           [](const std::string& f) { return Trimmed(f).empty(); });
    };
    std::erase_if(rows, isBlank);
    if (file.problem.empty() && rows.empty()) {
        file.problem = "the file holds no header row";
    }
    if (!file.problem.empty()) {
        return file;
    }

    // The header: which field holds what. Numbered columns go by their number,
    // unnumbered ones by their place.
    std::optional<std::size_t> dateColumn;
    std::optional<std::size_t> bonusColumn;
    std::vector<std::pair<int, std::size_t>> mainColumns;
    std::vector<std::pair<int, std::size_t>> extraColumns;
    const std::vector<std::string>& header = rows.front().fields;
    // The first date column and the first bonus column win; every main and extra column is kept.
    for (std::size_t i = 0; i < header.size(); ++i) {
        const ColumnName name = NameColumn(header[i]);
        switch (name.column) {
        case Column::Ignored:
            break;
        case Column::Date:
            if (!dateColumn) {
                dateColumn = i;
            }
            break;
        case Column::Main:
            mainColumns.push_back({name.order, i});
            break;
        case Column::Extra:
            extraColumns.push_back({name.order, static_cast<std::size_t>(i)});
            break;
        case Column::Bonus:
            bonusColumn = bonusColumn.value_or(i);
            break;
        }
    }
    // The sort is stable and goes by the number in the name, so 'Ball 2, Ball 1' reads Ball 1
    // first. Extra columns with no number (order 0) come before numbered ones and keep their own
    // order.
    std::stable_sort(mainColumns.begin(), mainColumns.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(extraColumns.begin(), extraColumns.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool bonusGame = DrawsBonus(game);
    // The header must name as many main and extra columns as the game draws, and a bonus column
    // when the game draws one; the rows below rely on this when they read *bonusColumn.
    if (!dateColumn) {
        file.problem =
            "the header row names no date column (a column called \"Date\" or \"Draw Date\")";
    } else if (mainColumns.size() != static_cast<std::size_t>(game.mainBalls)) {
        file.problem = "the header row names " + std::to_string(mainColumns.size()) +
                       " main number columns (\"Ball 1\" "
                       "to \"Ball " +
                       std::to_string(game.mainBalls) + "\"), and " + std::string(game.name) +
                       " draws " + std::to_string(game.mainBalls);
    } else if (extraColumns.size() != static_cast<std::size_t>(game.extraBalls)) {
        file.problem = "the header row names " + std::to_string(extraColumns.size()) +
                       " extra number columns, and " + std::string(game.name) + " draws " +
                       std::to_string(game.extraBalls);
    } else if (bonusGame && !bonusColumn) {
        file.problem = "the header row names no \"Bonus Ball\" column, and " +
                       std::string(game.name) + " draws a bonus number";
    }
    if (!file.problem.empty()) {
        return file;
    }

    std::set<std::string> dates;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        // A row shorter than the header reads its missing fields as empty, so they fail as a date
        // or as numbers.
        const auto field = [&row](std::size_t column) -> std::string_view {
            return column < row->fields.size() ? std::string_view(row->fields[column])
                                               : std::string_view();
        };
        const auto skip = [&file, &row](std::string reason) {
            file.skipped.push_back({row->line, std::move(reason)});
        };
        DrawResult result{&game, DateOfResult(field(*dateColumn)), {}, {}, std::nullopt};
        if (result.date.empty()) {
            skip("the date '" + std::string(Trimmed(field(*dateColumn))) +
                 "' is not a date (write it YYYY-MM-DD)");
            continue;
        }
        std::string reason;
        // take stops at the first field that is not a whole number and puts its text and column
        // into reason; the later groups are then not read.
        const auto take = [&](const std::vector<std::pair<int, std::size_t>>& columns,
                              BallSet& numbers) {
            for (const auto& [order, column] : columns) {
                const auto number = WholeNumber(field(column));
                if (!number) {
                    reason = "'";
                    reason.append(Trimmed(field(column)))
                        .append("' in column \"")
                        .append(header[column])
                        .append("\" is not a whole number");
                    return;
                }
                numbers.Add(static_cast<std::int16_t>(*number));
            }
        };
        take(mainColumns, result.main);
        if (reason.empty()) {
            take(extraColumns, result.extra);
        }
        if (reason.empty() && bonusGame) {
            const auto bonus = WholeNumber(field(*bonusColumn));
            if (bonus) {
                result.bonus = static_cast<std::int16_t>(*bonus);
            } else {
                reason = "'" + std::string(Trimmed(field(*bonusColumn))) + "' in column \"" +
                         header[*bonusColumn] + "\" is not a whole number";
            }
        }
        if (reason.empty()) {
            // Only a row read in full is judged against the game's rules.
            reason = ResultProblem(result);
        }
        if (reason.empty()) {
            // A date enters the set only with a valid result, so a broken row does not block a
            // later row of the same date. A second valid row for a date is skipped, and the first
            // is kept.
            if (!dates.insert(result.date).second) {
                reason = "a second result for " + result.date;
            }
        }
        if (!reason.empty()) {
            skip(std::move(reason));
            continue;
        }
        file.results.push_back(std::move(result));
    }
    return file;
}

} // namespace numbrio
