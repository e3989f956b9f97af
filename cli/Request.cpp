#include "cli/Request.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace numbrio {

namespace {

using Option = OptionRow::Id;

constexpr OptionRow kOptions[] = {
    {Option::Help, "--help", "-h", "", false, "show this help and exit"},
    {Option::Version, "--version", "-v", "", false, "show the version and exit"},
    {Option::Draw, "--draw", "", "KEY", true,
     "draw numbers for the lottery KEY, or for every lottery played, in the main window's order, "
     "one line a draw"},
    {Option::Lines, "--lines", "", "N", false, "with --draw: N draws of each lottery, 1 to 10^18 (1)"},
    {Option::List, "--list", "", "", false, "list every lottery: its key, title and draw"},
    {Option::Odds, "--odds", "", "KEY", false, "show the prize tiers and odds of the lottery KEY"},
    {Option::Json, "--json", "", "", false, "with --draw, --list or --odds: the same as JSON"},
};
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
    if (const OptionRow* exact = FindOption(name)) {
        return {exact};
    }
    std::vector<const OptionRow*> candidates;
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
    return argument.starts_with("--") || FindOption(argument) != nullptr;
}

// A whole number from 1 to kMostLines in plain decimal digits, leading zeros allowed.
std::optional<std::uint64_t> LineCount(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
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
    std::optional<std::string> drawKey;
    std::optional<std::string> oddsKey;
    std::optional<std::string> lines;
};

} // namespace

std::span<const OptionRow> CommandLineOptions() {
    return kOptions;
}

std::variant<Request, Refusal> ParseArguments(std::span<const std::string_view> arguments) {
    Given given;
    std::vector<Option> seen;
    auto refuse = [](std::string message) { return Refusal{std::move(message)}; };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded) {
            // The program takes no operands: after "--" every word is one too many.
            return refuse("unexpected argument '" + std::string(argument) + "'");
        }
        if (argument == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const std::vector<const OptionRow*> named = OptionsNamed(name);
        if (named.size() > 1) {
            std::string message = "option '" + std::string(name) + "' is ambiguous: it may be";
            for (const OptionRow* candidate : named) {
                message.append(candidate == named.front() ? " " : candidate == named.back() ? " or " : ", ")
                    .append(candidate->longName);
            }
            return refuse(std::move(message));
        }
        const OptionRow* option = named.empty() ? nullptr : named.front();
        if (option == nullptr || (value && option->argument.empty())) {
            return refuse(std::string(argument.starts_with('-') ? "unknown option" : "unexpected argument") +
                          " '" + std::string(argument) + "'");
        }
        if (std::find(seen.begin(), seen.end(), option->id) != seen.end()) {
            return refuse("option '" + std::string(option->longName) + "' given twice");
        }
        seen.push_back(option->id);
        if (!option->argument.empty() && !value && i + 1 < arguments.size() && !LooksLikeOption(arguments[i + 1])) {
            value = arguments[++i];
        }
        if (!option->argument.empty() && !option->valueOptional && !value) {
            return refuse("option '" + std::string(option->longName) + "' needs " +
                          (option->id == Option::Lines ? "a number of lines" : "a lottery key"));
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
        case Option::List:
            given.list = true;
            break;
        case Option::Odds:
            given.oddsKey = std::string(*value);
            break;
        case Option::Json:
            given.json = true;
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
    const int actions = int(given.draw) + int(given.list) + int(given.oddsKey.has_value());
    if (actions > 1) {
        return refuse("--draw, --list and --odds go one at a time");
    }
    if (given.lines && !given.draw) {
        return refuse("--lines goes with --draw");
    }
    if (given.json && actions == 0) {
        return refuse("--json goes with --draw, --list or --odds");
    }
    if (given.draw) {
        DrawNumbers draw{given.drawKey, 1};
        if (given.lines) {
            const auto count = LineCount(*given.lines);
            if (!count) {
                return refuse("--lines needs a whole number from 1 to " + std::string(kMostLinesText) +
                              ", not '" + *given.lines + "'");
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
    return Request{ShowWindow{}};
}

} // namespace numbrio
