/*
 * Turns the command-line arguments into one Request, or a Refusal carrying the message to show.
 * ParseArguments makes a single pass, resolving each name through kOptions (exact names first,
 * then an unambiguous long-name prefix), taking its value from '=' or the next argument and
 * collecting everything in Given. Only after the pass are options checked against one another and
 * the request built. Refusals met during the pass, such as an unknown or repeated option, come
 * before --help and --version are honoured; conflicts found afterwards do not. CommandLineOptions
 * hands the same table out, for the help text.
 */
#include "cli/Request.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace numbrio {

namespace {

using Option = OptionRow::Id;

// One row an option: id, long name, short name, value name, whether the value may be left out, and
// help text. An empty value name means the option takes no value; only --draw and --history may be
// given without theirs.
constexpr OptionRow kOptions[] = {
    {Option::Help, "--help", "-h", "", false, "show this help and exit"},
    {Option::Version, "--version", "-v", "", false, "show the version and exit"},
    {Option::Draw, "--draw", "", "KEY", true,
     "draw numbers for the lottery KEY, or for every lottery played, in the main window's order, "
     "one line a draw"},
    {Option::Lines, "--lines", "", "N", false, "with --draw: N draws of each lottery, 1 to 10^18 (1)"},
    {Option::Any, "--any", "", "", false, "with --draw: leave your stored favourite and excluded numbers aside"},
    {Option::Favourite, "--favourite", "", "LIST", false, "with --draw KEY: numbers in every line, for this call"},
    {Option::Exclude, "--exclude", "", "LIST", false,
     "with --draw KEY: numbers in no line, for this call; LIST: numbers and ranges such as 7,19 or 1-9, "
     "extra numbers after a '+', as 7+3"},
    {Option::Keep, "--keep", "", "", false,
     "with --draw: keep the lines drawn, as the window keeps its own (never kept without it)"},
    {Option::List, "--list", "", "", false, "list every lottery: its key, title and draw"},
    {Option::Odds, "--odds", "", "KEY", false, "show the prize tiers and odds of the lottery KEY"},
    {Option::Check, "--check", "", "KEY", false,
     "check the lines of the lottery KEY in FILE (the one operand), or standard input for -, "
     "written as --draw writes them, or the kept lines of KEY without FILE, against a result: "
     "each with the numbers it matches and the prize tier won"},
    {Option::Result, "--result", "", "NUMBERS", false,
     "with --check: the numbers drawn, as \"12 19 23 33 41 + 3 8\", extra or bonus numbers after the +"},
    {Option::ResultFile, "--result-file", "", "FILE", false, "with --check: the latest result of a CSV file of results"},
    {Option::History, "--history", "", "KEY", true,
     "the kept lines, oldest first, of the lottery KEY or of every lottery"},
    {Option::Json, "--json", "", "", false, "with --draw, --list, --odds, --check or --history: the same as JSON"},
};
// Evaluated at compile time: the build fails unless the --lines help text contains kMostLinesText,
// the same text the --lines refusal quotes, so the two cannot drift apart.
constexpr bool HelpNamesMostLines() {
    for (const OptionRow& row : kOptions) {
        if (row.id == Option::Lines) {
            return row.help.find(kMostLinesText) != std::string_view::npos;
        }
    }
    return false;
}
static_assert(HelpNamesMostLines(), "--help names the most lines a draw takes");

constexpr std::string_view kEndOfOptions = "--";

// Exact matches on a long or short name only; abbreviations are left to OptionsNamed.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& candidate : kOptions) {
        if (name == candidate.longName || (!candidate.shortName.empty() && name == candidate.shortName)) {
            return &candidate;
        }
    }
    return nullptr;
}

// The long options a shortened name may stand for, as GNU programs allow
// ("--dr" for "--draw"): every one it begins, or the one it spells out in full.
std::vector<const OptionRow*> OptionsNamed(std::string_view name) {
    // An exact name wins even when it also begins a longer one: "--result" is --result, while
    // "--re" begins both --result and --result-file and is refused as ambiguous.
    if (const OptionRow* exact = FindOption(name)) {
        return {exact};
    }
    std::vector<const OptionRow*> candidates;
    // Short names are never abbreviated, and the size test keeps a bare "--" from matching every
    // option.
    if (name.starts_with("--") && name.size() > 2) {
        for (const OptionRow& candidate : kOptions) {
            if (candidate.longName.starts_with(name)) {
                candidates.push_back(&candidate);
            }
        }
    }
    return candidates;
}

// The next argument is an option's value unless it is an option itself.
bool LooksLikeOption(std::string_view argument) {
    // Among single-dash words only an exact name counts, so "-" or "-5" can still be taken as a
    // value; anything starting with "--" never is.
    return argument.starts_with("--") || FindOption(argument) != nullptr;
}

// A whole number from 1 to kMostLines in plain decimal digits, leading zeros allowed.
std::optional<std::uint64_t> LineCount(std::string_view text) {
    // Digits only: signs, spaces and prefixes are refused before from_chars sees them.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Leading zeros go first, so "007" gives 7; an all-zero text becomes empty and is refused
    // below, as is a number too large for 64 bits, which from_chars reports as out of range.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return count >= 1 && count <= kMostLines ? std::optional(count) : std::nullopt;
}

// The options as given, before they are checked against each other.
struct Given {
    std::optional<Option> first; // the first of --help and --version
    bool draw = false;
    bool list = false;
    bool json = false;
    bool history = false;
    bool keep = false;
    // drawKey and historyKey stay empty when their option is given bare, meaning every lottery;
    // draw and history record that the option appeared at all.
    std::optional<std::string> historyKey;
    std::optional<std::string> drawKey;
    std::optional<std::string> oddsKey;
    std::optional<std::string> lines;
    std::optional<std::string> checkKey;
    std::optional<std::string> result;
    std::optional<std::string> resultFile;
    std::optional<std::string> operand; // the file of lines --check reads
    bool any = false;
    std::optional<std::string> favourite;
    std::optional<std::string> exclude;
};

// Used only when a required value is missing; --draw and --history never get here, their value
// being optional, so the default covers --odds and --check.
std::string_view ValueNeeded(Option option) {
    switch (option) {
    case Option::Lines:
        return "a number of lines";
    case Option::Result:
        return "the numbers drawn, as \"12 19 23 33 41 + 3 8\"";
    case Option::ResultFile:
        return "a file of results";
    case Option::Favourite:
    case Option::Exclude:
        return "numbers, such as 7,19 or 1-9";
    default:
        return "a lottery key";
    }
}

} // namespace

std::span<const OptionRow> CommandLineOptions() {
    return kOptions;
}

std::variant<Request, Refusal> ParseArguments(std::span<const std::string_view> arguments) {
    Given given;
    std::vector<Option> seen;
    auto refuse = [](std::string message) {
        return Refusal{std::move(message)};
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The one operand, a file of lines, goes with --check only (checked below).
        const auto takeOperand = [&]() -> std::optional<Refusal> {
            if (given.operand) {
                return refuse("unexpected argument '" + std::string(argument) + "'");
            }
            given.operand = std::string(argument);
            return std::nullopt;
        };
        // After "--" every argument is an operand, even one that looks like an option; "-" is
        // always one.
        if (optionsEnded || argument == "-" ||
            (!argument.starts_with('-') && !LooksLikeOption(argument))) {
            if (auto refused = takeOperand()) {
                return *refused;
            }
            continue;
        }
        if (argument == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only long options take "--name=value"; the part before '=' is resolved alone, so
        // "--dr=KEY" is --draw with KEY.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const std::vector<const OptionRow*> named = OptionsNamed(name);
        if (named.size() > 1) {
            std::string message = "option '" + std::string(name) + "' is ambiguous: it may be";
            for (const OptionRow* candidate : named) {
                // Separators give "a, b or c": a space before the first name, " or " before the
                // last, commas between.
                message.append(candidate == named.front() ? " " : candidate == named.back() ? " or " : ", ")
                    .append(candidate->longName);
            }
            return refuse(std::move(message));
        }
        const OptionRow* option = named.empty() ? nullptr : named.front();
        // An unmatched name, or a value joined with '=' to an option that takes none, as
        // "--list=x", is refused quoting the argument as typed.
        if (option == nullptr || (value && option->argument.empty())) {
            return refuse(std::string(argument.starts_with('-') ? "unknown option" : "unexpected argument") +
                          " '" + std::string(argument) + "'");
        }
        // Repeats are found by id, so an abbreviation and the full name, as "--dr --draw", count
        // as the same option given twice.
        if (std::find(seen.begin(), seen.end(), option->id) != seen.end()) {
            return refuse("option '" + std::string(option->longName) + "' given twice");
        }
        seen.push_back(option->id);
        if (!option->argument.empty() && !value && i + 1 < arguments.size() && !LooksLikeOption(arguments[i + 1])) {
            value = arguments[++i];
        }
        // Past this refusal every option that needs a value has one, which is why the switch below
        // dereferences value for them.
        if (!option->argument.empty() && !option->valueOptional && !value) {
            return refuse("option '" + std::string(option->longName) + "' needs " +
                          std::string(ValueNeeded(option->id)));
        }
        switch (option->id) {
        case Option::Help:
        case Option::Version:
            given.first = given.first.value_or(option->id);
            break;
        case Option::Draw:
            given.draw = true;
            if (value) {
                given.drawKey = std::string(*value);
            }
            break;
        case Option::Lines:
            given.lines = std::string(*value);
            break;
        case Option::Any:
            given.any = true;
            break;
        case Option::Favourite:
            given.favourite = std::string(*value);
            break;
        case Option::Exclude:
            given.exclude = std::string(*value);
            break;
        case Option::List:
            given.list = true;
            break;
        case Option::Odds:
            given.oddsKey = std::string(*value);
            break;
        case Option::Check:
            given.checkKey = std::string(*value);
            break;
        case Option::Result:
            given.result = std::string(*value);
            break;
        case Option::ResultFile:
            given.resultFile = std::string(*value);
            break;
        case Option::Json:
            given.json = true;
            break;
        case Option::History:
            given.history = true;
            if (value) {
                given.historyKey = std::string(*value);
            }
            break;
        case Option::Keep:
            given.keep = true;
            break;
        }
    }

    // As with most programs, the first of --help and --version is the one that counts.
    if (given.first == Option::Version) {
        return Request{ShowVersion{}};
    }
    if (given.first == Option::Help) {
        return Request{ShowHelp{}};
    }
    // Each action counts once whatever its value; --draw and --history count even without a key.
    const int actions = int(given.draw) + int(given.list) + int(given.oddsKey.has_value()) +
                        int(given.checkKey.has_value()) + int(given.history);
    if (actions > 1) {
        return refuse("--draw, --list, --odds, --check and --history go one at a time");
    }
    if ((given.result || given.resultFile) && !given.checkKey) {
        return refuse(std::string(given.result ? "--result" : "--result-file") +
                      " goes with --check");
    }
    if (given.operand && !given.checkKey) {
        return refuse("unexpected argument '" + *given.operand + "'");
    }
    if (given.lines && !given.draw) {
        return refuse("--lines goes with --draw");
    }
    if (given.keep && !given.draw) {
        return refuse("--keep goes with --draw");
    }
    if ((given.any || given.favourite || given.exclude) && !given.draw) {
        return refuse(std::string(given.any ? "--any" : given.favourite ? "--favourite" : "--exclude") +
                      " goes with --draw");
    }
    // Favourite and excluded numbers belong to one lottery, so a bare --draw cannot take them.
    if ((given.favourite || given.exclude) && !given.drawKey) {
        return refuse("--favourite and --exclude go with --draw KEY, one lottery");
    }
    if (given.any && (given.favourite || given.exclude)) {
        return refuse("--any goes without --favourite and --exclude");
    }
    if (given.json && actions == 0) {
        return refuse("--json goes with --draw, --list, --odds, --check or --history");
    }
    if (given.checkKey) {
        // Refused when both or neither is given: the result comes from exactly one source.
        if (given.result.has_value() == given.resultFile.has_value()) {
            return refuse("--check needs the result: --result \"12 19 23 33 41 + 3 8\" or "
                          "--result-file FILE");
        }
        // With an operand the lines come from that file, or standard input for "-"; without one
        // the kept lines of KEY are checked.
        return Request{CheckLines{*given.checkKey, given.result, given.resultFile, given.operand},
                       given.json};
    }
    if (given.history) {
        return Request{ShowHistory{given.historyKey}, given.json};
    }
    if (given.draw) {
        // One line a lottery unless --lines says otherwise; the count is parsed only here, so a
        // conflict above is reported ahead of a bad number.
        DrawNumbers draw{given.drawKey, 1, given.keep, given.any, given.favourite, given.exclude};
        if (given.lines) {
            const auto count = LineCount(*given.lines);
            if (!count) {
                return refuse("--lines needs a whole number from 1 to " +
                              std::string(kMostLinesText) + ", not '" + *given.lines + "'");
            }
            draw.lines = *count;
        }
        return Request{std::move(draw), given.json};
    }
    if (given.list) {
        return Request{ListGames{}, given.json};
    }
    if (given.oddsKey) {
        return Request{ShowOdds{*given.oddsKey}, given.json};
    }
    // No action and neither --help nor --version, no arguments at all included: the window is
    // asked for.
    return Request{ShowWindow{}};
}

} // namespace numbrio
