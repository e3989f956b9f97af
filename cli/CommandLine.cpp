#include "cli/CommandLine.h"

#include "model/GameText.h"
#include "model/modNumbrio.h"
#include "cli/Json.h"
#include "platform/ProgramInfo.h"
#include "settings/PanelOrder.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

// Plain stdio rather than iostreams: the streams' start-up alone would cost the
// program some 300 kB of memory for messages it prints only on request.

namespace numbrio {

namespace {

constexpr std::size_t kTextWidth = 78;

std::string HelpText(std::string_view program) {
    std::string text("Usage: ");
    text.append(program).append(" [option]...\n");
    text.append(info::kProductName)
        .append(" picks random numbers for lotteries of the UK, Europe, the USA and Canada.\n"
                "\n"
                "Options:\n"
                "  -h, --help        show this help and exit\n"
                "  -v, --version     show the version and exit\n"
                "      --draw [KEY]  draw numbers for the lottery KEY, or for every lottery\n"
                "                    played, in the main window's order, one line a draw\n"
                "      --lines N     with --draw: N draws of each lottery, 1 to 1000 (1)\n"
                "      --list        list every lottery: its key, title and draw\n"
                "      --odds KEY    show the prize tiers and odds of the lottery KEY\n"
                "      --json        with --draw, --list or --odds: the same as JSON\n"
                "\n"
                "Examples:\n"
                "  ")
        .append(program)
        .append(" --draw euromillions --lines 10\n  ")
        .append(program)
        .append(" --draw\n  ")
        .append(program)
        .append(" --list\n  ")
        .append(program)
        .append(" --odds powerball --json\n"
                "\n"
                "Without an option the program opens its window. It keeps its settings in\n"
                "Numbrio.ini beside itself, or in $XDG_CONFIG_HOME/numbrio/ (~/.config/numbrio/)\n"
                "when it may not write in its own folder; --draw only reads them.\n"
                "\n"
                "Exit status: 0 when done; 1 when the output cannot be written or no lottery\n"
                "is played; 2 for a command line it does not understand.\n");
    return text;
}

// ---- Reading the arguments

enum class Option { Help, Version, Draw, Lines, List, Odds, Json };

struct OptionName {
    Option option;
    std::string_view longName;
    std::string_view shortName;
    bool takesValue;
    bool valueOptional;
};

constexpr OptionName kOptions[] = {
    {Option::Help, "--help", "-h", false, false},
    {Option::Version, "--version", "-v", false, false},
    {Option::Draw, "--draw", "", true, true},
    {Option::Lines, "--lines", "", true, false},
    {Option::List, "--list", "", false, false},
    {Option::Odds, "--odds", "", true, false},
    {Option::Json, "--json", "", false, false},
};

const OptionName* FindOption(std::string_view name) {
    for (const OptionName& candidate : kOptions) {
        if (name == candidate.longName || (!candidate.shortName.empty() && name == candidate.shortName)) {
            return &candidate;
        }
    }
    return nullptr;
}

// The next argument is an option's value unless it is an option itself.
bool LooksLikeOption(std::string_view argument) {
    return argument.starts_with("--") || FindOption(argument) != nullptr;
}

struct Request {
    std::optional<Option> first; // the first of --help and --version
    bool draw = false;
    bool list = false;
    bool json = false;
    std::optional<std::string> drawKey;
    std::optional<std::string> oddsKey;
    std::optional<std::string> lines;
};

// A message for standard error and the usage status.
struct UsageError {
    std::string message;
};

struct Parsed {
    Request request;
    std::optional<UsageError> error;
};

Parsed ParseArguments(std::span<const std::string_view> arguments) {
    Parsed parsed;
    Request& request = parsed.request;
    std::vector<Option> seen;
    auto fail = [&](std::string message) {
        parsed.error = UsageError{std::move(message)};
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> value;
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const OptionName* option = FindOption(name);
        if (option == nullptr || (value && !option->takesValue)) {
            return fail(std::string(argument.starts_with('-') ? "unknown option" : "unexpected argument") +
                        " '" + std::string(argument) + "'");
        }
        if (std::find(seen.begin(), seen.end(), option->option) != seen.end()) {
            return fail("option '" + std::string(option->longName) + "' given twice");
        }
        seen.push_back(option->option);
        if (option->takesValue && !value && i + 1 < arguments.size() &&
            !LooksLikeOption(arguments[i + 1])) {
            value = arguments[++i];
        }
        if (option->takesValue && !option->valueOptional && !value) {
            return fail("option '" + std::string(option->longName) + "' needs " +
                        (option->option == Option::Lines ? "a number of lines" : "a lottery key"));
        }
        switch (option->option) {
        case Option::Help:
        case Option::Version:
            if (!request.first) {
                request.first = option->option;
            }
            break;
        case Option::Draw:
            request.draw = true;
            if (value) {
                request.drawKey = std::string(*value);
            }
            break;
        case Option::Lines:
            request.lines = std::string(*value);
            break;
        case Option::List:
            request.list = true;
            break;
        case Option::Odds:
            request.oddsKey = std::string(*value);
            break;
        case Option::Json:
            request.json = true;
            break;
        }
    }
    return parsed;
}

// A whole number from 1 to kMostLines, in plain decimal digits.
std::optional<int> LineCount(std::string_view text) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int count = std::stoi(std::string(text));
    return count >= 1 && count <= kMostLines ? std::optional<int>(count) : std::nullopt;
}

bool SameKey(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(a) == lower(b);
           });
}

// The game with this key; keys are matched without regard to case.
std::shared_ptr<Lotto> FindGame(std::string_view key) {
    for (const auto& game : gLotteries) {
        if (SameKey(game->Key(), key)) {
            return game;
        }
    }
    return nullptr;
}

// ---- Answers

// Width on a terminal, in characters: UTF-8 continuation bytes take no room.
std::size_t Width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.append(width > Width(text) ? width - Width(text) : 0, ' ');
    return padded;
}

// The words of the text in lines of at most kTextWidth characters.
std::string Wrapped(std::string_view text) {
    std::string out;
    std::size_t lineWidth = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        start = text.find_first_not_of(' ', start);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (lineWidth > 0 && lineWidth + 1 + Width(word) > kTextWidth) {
            out.push_back('\n');
            lineWidth = 0;
        } else if (lineWidth > 0) {
            out.push_back(' ');
            ++lineWidth;
        }
        out.append(word);
        lineWidth += Width(word);
        start = end;
    }
    return out;
}

json::Value NumbersArray(const std::vector<std::int16_t>& numbers) {
    json::Value array = json::Value::Array();
    for (const std::int16_t number : numbers) {
        array.Add(number);
    }
    return array;
}

std::string JsonText(const json::Value& document) {
    return document.Text() + "\n";
}

// The played lotteries in the main window's order.
std::vector<std::shared_ptr<Lotto>> PlayedLotteries() {
    std::vector<std::string> keys;
    for (const auto& game : gLotteries) {
        keys.push_back(game->Key());
    }
    std::vector<std::shared_ptr<Lotto>> games;
    for (const std::size_t index : settings::PlayedOrder(keys)) {
        games.push_back(gLotteries[index]);
    }
    return games;
}

std::string DrawAnswer(const std::vector<std::shared_ptr<Lotto>>& games, int lines, bool json) {
    std::string text;
    json::Value draws = json::Value::Array();
    for (const auto& game : games) {
        for (int line = 0; line < lines; ++line) {
            game->ReleaseBalls();
            if (json) {
                draws.Add(json::Value::Object()
                              .Set("key", game->Key())
                              .Set("title", game->Title())
                              .Set("main", NumbersArray(MainNumbers(*game)))
                              .Set("extra", NumbersArray(ExtraNumbers(*game))));
            } else {
                text.append(NumbersAsText(*game)).push_back('\n');
            }
        }
    }
    return json ? JsonText(json::Value::Object().Set("draws", std::move(draws))) : text;
}

std::string ListAnswer(bool json) {
    if (json) {
        json::Value games = json::Value::Array();
        for (const auto& game : gLotteries) {
            json::Value extra = nullptr;
            if (game->ExtraBalls() > 0) {
                extra = json::Value::Object()
                            .Set("count", game->ExtraBalls())
                            .Set("lower", game->ExtraLower())
                            .Set("upper", game->ExtraUpper());
            }
            games.Add(json::Value::Object()
                          .Set("key", game->Key())
                          .Set("title", game->Title())
                          .Set("shape", DrawShape(*game))
                          .Set("main", json::Value::Object()
                                           .Set("count", game->MainBalls())
                                           .Set("lower", game->MainLower())
                                           .Set("upper", game->MainUpper())
                                           .Set("repeats", game->MainDuplicate())
                                           .Set("ascending", game->SortBalls()))
                          .Set("extra", std::move(extra)));
        }
        return JsonText(json::Value::Object().Set("games", std::move(games)));
    }
    std::size_t keyWidth = 0;
    std::size_t titleWidth = 0;
    for (const auto& game : gLotteries) {
        keyWidth = std::max(keyWidth, Width(game->Key()));
        titleWidth = std::max(titleWidth, Width(game->Title()));
    }
    std::string text;
    for (const auto& game : gLotteries) {
        text.append(Padded(game->Key(), keyWidth + 2))
            .append(Padded(game->Title(), titleWidth + 2))
            .append(DrawShape(*game))
            .push_back('\n');
    }
    return text;
}

std::string OddsAnswer(const Lotto& game, bool json) {
    const std::vector<PrizeTier> tiers = PrizeTiers(game);
    if (json) {
        auto oneIn = [](std::string_view odds) {
            const auto number = OneIn(odds);
            return number ? json::Value(*number) : json::Value(nullptr);
        };
        json::Value rows = json::Value::Array();
        for (const PrizeTier& tier : tiers) {
            rows.Add(json::Value::Object()
                         .Set("match", tier.match)
                         .Set("odds", tier.odds)
                         .Set("one_in", oneIn(tier.odds)));
        }
        return JsonText(json::Value::Object()
                            .Set("key", game.Key())
                            .Set("title", game.Title())
                            .Set("description", game.Description())
                            .Set("rules", game.Rules())
                            .Set("tiers", std::move(rows))
                            .Set("overall", json::Value::Object()
                                                .Set("text", kOverallOddsText)
                                                .Set("odds", game.OddsOverall())
                                                .Set("one_in", oneIn(game.OddsOverall()))));
    }
    std::size_t matchWidth = Width(kOverallOddsText);
    for (const PrizeTier& tier : tiers) {
        matchWidth = std::max(matchWidth, Width(tier.match));
    }
    matchWidth += 2;
    std::string text = game.Title() + "\n" + Wrapped(OddsDescription(game)) + "\n\n";
    text.append(Padded(kMatchHeading, matchWidth)).append(kOddsHeading).push_back('\n');
    for (const PrizeTier& tier : tiers) {
        text.append(Padded(tier.match, matchWidth)).append(tier.odds).push_back('\n');
    }
    text.append(Padded(kOverallOddsText, matchWidth)).append(game.OddsOverall()).push_back('\n');
    return text;
}

std::string UnknownKey(std::string_view program, std::string_view key) {
    return std::string(program) + ": unknown lottery '" + std::string(key) + "'; '" +
           std::string(program) + " --list' shows every key\n";
}

// False when the text did not all reach the stream, e.g. on a full disk.
bool Write(std::FILE* stream, const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

} // namespace

CommandLineOutcome ReadCommandLine(std::string_view program,
                                   std::span<const std::string_view> arguments) {
    CommandLineOutcome outcome;
    auto usage = [&](const std::string& message) {
        outcome.err.append(program)
            .append(": ")
            .append(message)
            .append("\nTry '")
            .append(program)
            .append(" --help' for the options.\n");
        outcome.status = kUsageError;
        return outcome;
    };
    const Parsed parsed = ParseArguments(arguments);
    if (parsed.error) {
        return usage(parsed.error->message);
    }
    const Request& request = parsed.request;
    // As with most programs, the first of --help and --version is the one that counts.
    if (request.first == Option::Version) {
        outcome.out.append(info::kProductName).append(" ").append(info::VersionText()).append("\n");
        outcome.status = 0;
        return outcome;
    }
    if (request.first == Option::Help) {
        outcome.out = HelpText(program);
        outcome.status = 0;
        return outcome;
    }
    const int actions = int(request.draw) + int(request.list) + int(request.oddsKey.has_value());
    if (actions > 1) {
        return usage("--draw, --list and --odds go one at a time");
    }
    if (request.lines && !request.draw) {
        return usage("--lines goes with --draw");
    }
    if (request.json && actions == 0) {
        return usage("--json goes with --draw, --list or --odds");
    }
    if (actions == 0) {
        return outcome; // the window
    }
    int lines = 1;
    if (request.lines) {
        const auto count = LineCount(*request.lines);
        if (!count) {
            return usage("--lines needs a whole number from 1 to " + std::to_string(kMostLines) +
                         ", not '" + *request.lines + "'");
        }
        lines = *count;
    }

    CreateLotteries();
    const std::optional<std::string>& key = request.draw ? request.drawKey : request.oddsKey;
    std::shared_ptr<Lotto> game;
    if (key) {
        game = FindGame(*key);
        if (!game) {
            outcome.err = UnknownKey(program, *key);
            outcome.status = kUsageError;
            return outcome;
        }
    }
    outcome.status = 0;
    if (request.list) {
        outcome.out = ListAnswer(request.json);
    } else if (request.oddsKey) {
        outcome.out = OddsAnswer(*game, request.json);
    } else if (game) {
        outcome.out = DrawAnswer({game}, lines, request.json);
    } else {
        const auto played = PlayedLotteries();
        if (played.empty()) {
            outcome.err.append(program).append(
                ": no lottery is played; choose some in Tools > Options, or name one with "
                "--draw KEY\n");
            outcome.status = kFailure;
            return outcome;
        }
        outcome.out = DrawAnswer(played, lines, request.json);
    }
    return outcome;
}

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Messages name the program as a user types it, without the folder.
    const std::string program = argc > 0 && argv[0] != nullptr && *argv[0] != '\0'
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : std::string("numbrio");
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    if (!arguments.empty()) {
        // The file a draw of the played lotteries reads; the window decides anew.
        settings::DecideSettingsLocation(settings::Preparation::ReadOnly);
    }
    const CommandLineOutcome outcome = ReadCommandLine(program, arguments);
    Write(stderr, outcome.err);
    if (!Write(stdout, outcome.out)) {
        // Output that went nowhere is no success.
        const int error = errno;
        Write(stderr,
              program + ": cannot write to standard output: " + std::strerror(error) + "\n");
        return kFailure;
    }
    return outcome.status;
}

} // namespace numbrio
