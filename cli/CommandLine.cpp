/*
 * Turns the program's arguments into an answer on the terminal. HandleCommandLine parses them and
 * hands a window request straight to StartWindowProgram; for anything else it builds Output
 * objects on standard output and standard error and calls AnswerRequest. AnswerRequest visits the
 * request's action and sends it to a writer for help, version, the game list, odds, checking, kept
 * history or draws; list, odds, history and draw first call CreateLotteries so that gLotteries can
 * be searched by FindGame. Draws may follow the player's numbers, which RuleForDraw takes from the
 * command line or the settings file, and with --keep they are stored in the lines database in
 * batches. Terminal text is laid out by Width, Padded and Wrapped, and JSON is built with
 * json::Value.
 */
#include "cli/CommandLine.h"

#include "cli/Check.h"
#include "cli/KeptLines.h"
#include "cli/WindowProgram.h"
#include "model/GameText.h"
#include "model/MyNumbers.h"
#include "model/modNumbrio.h"
#include "platform/AsciiCase.h"
#include "platform/Json.h"
#include "platform/ProgramInfo.h"
#include "settings/PanelOrder.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "store/LineFormat.h"
#include "store/LinesDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

// Plain file descriptors rather than iostreams: the streams' start-up alone would
// cost the program some 300 kB of memory for messages it prints only on request.

namespace numbrio {

namespace {

// Wrapped breaks lines at this column. A word wider than the limit still goes on a line of its
// own, because a break only happens on a line that already holds a word.
constexpr std::size_t kTextWidth = 78;
// The name --version gives, whatever name the program was started by.
constexpr std::string_view kCommandName = "numbrio";

// The words of text in lines of at most kTextWidth characters, the first starting at
// column start, the others indented to column indent.
std::string Wrapped(std::string_view text, std::size_t start = 0, std::size_t indent = 0);

// One option's lines in --help: its names and value, then what it does from column 20;
// names too long for that column stand on a line of their own.
std::string HelpEntry(std::string_view names, std::string_view help) {
    // Worked example: names of 16 characters make an entry of 18 with the lead. 18 + 2 is not
    // above 20, so the names are padded to column 20 and the help follows on the same line. Names
    // of 17 characters make 19, so the help moves to the next line.
    constexpr std::size_t kHelpColumn = 20;
    std::string entry("  ");
    entry.append(names);
    if (entry.size() + 2 > kHelpColumn) {
        entry.push_back('\n');
        entry.append(kHelpColumn, ' ');
        // The help starts at column 20 on its own line, and its wrapped lines are indented to the
        // same column.
        return entry + Wrapped(help, kHelpColumn, kHelpColumn) + "\n";
    }
    // After padding, entry.size() is exactly kHelpColumn, so Wrapped counts the first line from
    // column 20.
    entry.append(kHelpColumn - entry.size(), ' ');
    return entry + Wrapped(help, entry.size(), kHelpColumn) + "\n";
}

std::string HelpText(std::string_view program) {
    std::string text("Usage: ");
    text.append(program).append(" [option]...\n");
    text.append(info::kProductName)
        .append(" picks random numbers for lotteries of the UK, Europe,\n"
                "the USA and Canada.\n"
                "\n"
                "Options:\n");
    for (const OptionRow& option : CommandLineOptions()) {
        // Options without a short name get four spaces, the width of a short name with its ", ",
        // so the long names line up.
        std::string names = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
        names.append(option.longName);
        if (!option.argument.empty()) {
            // An optional value is shown in brackets after the name, and a required one after a
            // plain space.
            names.append(option.valueOptional ? " [" : " ").append(option.argument);
            names.append(option.valueOptional ? "]" : "");
        }
        text.append(HelpEntry(names, option.help));
    }
    // "--" is not among the CommandLineOptions rows, so its entry is added here in the same
    // layout.
    text.append(HelpEntry("    --", "end of the options"))
        .append("\n"
                "Examples:\n"
                "  ")
        .append(program)
        .append(" --draw euromillions --lines 10\n  ")
        .append(program)
        .append(" --draw euromillions --favourite 7,19 --exclude 1-6\n  ")
        .append(program)
        .append(" --draw\n  ")
        .append(program)
        .append(" --list\n  ")
        .append(program)
        .append(" --odds powerball --json\n  ")
        .append(program)
        .append(" --check euromillions --result \"12 19 23 33 41 + 3 8\" lines.txt\n  ")
        .append(program)
        .append(" --check euromillions --result-file results.csv\n  ")
        .append(program)
        .append(" --draw euromillions --keep\n  ")
        .append(program)
        .append(" --history euromillions\n"
                "\n"
                "Without an option the program opens its window. It keeps its settings in\n"
                "Numbrio.ini beside itself, or in $XDG_CONFIG_HOME/numbrio/\n"
                "(~/.config/numbrio/) when it may not write in its own folder; --draw only\n"
                "reads them, and follows the favourite and excluded numbers stored there by\n"
                "the window's My Numbers unless --any is given. Kept lines are in\n"
                "$XDG_DATA_HOME/numbrio/numbrio.db (~/.local/share/numbrio/numbrio.db).\n"
                "\n"
                "Exit status: 0 when done; 1 when the output cannot be written, the settings\n"
                "file cannot be read, no lottery is played, the kept lines cannot be read or\n"
                "kept, no display can be opened for the window, or a file cannot be opened;\n"
                "2 for a command line it does not understand, or a result or line of --check\n"
                "it cannot read.\n");
    return text;
}

// The game with this key; keys are matched without regard to case.
std::shared_ptr<Lotto> FindGame(std::string_view key) {
    // This is a linear search through gLotteries, so CreateLotteries must have run first. A key
    // that matches no game gives nullptr, which the callers report through unknownKey.
    for (const auto& game : gLotteries) {
        if (SameIgnoringCase(game->Key(), key)) {
            return game;
        }
    }
    return nullptr;
}

// ---- Answers

// Width on a terminal, in characters: UTF-8 continuation bytes take no room.
std::size_t Width(std::string_view text) {
    // Counts every byte that is not of the form 10xxxxxx. A two-byte character such as 0xC3 0xA9
    // therefore counts as one column. Every character counts as one, whatever its printed width.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    // Text already as wide as width, or wider, gets no padding, so the subtraction is never done
    // when it would go below zero.
    padded.append(width > Width(text) ? width - Width(text) : 0, ' ');
    return padded;
}

// Runs of spaces collapse to one, and only ' ' separates words, so tabs and newlines stay inside a
// word. Text that is empty or all spaces gives an empty string.
std::string Wrapped(std::string_view text, std::size_t start, std::size_t indent) {
    std::string out;
    std::size_t column = start;
    bool lineEmpty = true;
    std::size_t from = 0;
    while (from < text.size()) {
        from = text.find_first_not_of(' ', from);
        if (from == std::string_view::npos) {
            break;
        }
        // find gives npos after the last word, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(' ', from), text.size());
        const std::string_view word = text.substr(from, end - from);
        // Worked example: at column 70, a word of width 8 needs 70 + 1 + 8 = 79 columns, which is
        // more than 78. So it starts a new line at the indent instead of following a space.
        if (!lineEmpty && column + 1 + Width(word) > kTextWidth) {
            out.push_back('\n');
            out.append(indent, ' ');
            column = indent;
        } else if (!lineEmpty) {
            out.push_back(' ');
            ++column;
        }
        out.append(word);
        column += Width(word);
        lineEmpty = false;
        from = end;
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

// Builds the whole document in memory before writing it. Only the game list and the odds use this;
// draws and history are streamed.
void PutJson(Output& out, const json::Value& document) {
    std::string text = document.Text();
    text.push_back('\n');
    out.Put(text);
}

// The played lotteries in the main window's order.
std::vector<std::shared_ptr<Lotto>> PlayedLotteries() {
    // Keys are gathered in gLotteries' order, so each index that PlayedOrder returns points back
    // to the same game in gLotteries.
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

// One game to draw, with the player's numbers when some apply.
struct GameDraw {
    std::shared_ptr<Lotto> game;
    // Empty when neither the command line nor the settings give numbers. The game is then drawn
    // with a plain ReleaseBalls().
    std::optional<NumberRule> rule;
    std::string_view from; // "settings" or "command line" when a rule applies
};

// Gives JSON null without a rule. PutDraws only adds this object when a rule is present.
json::Value NumbersObject(const GameDraw& draw) {
    if (!draw.rule) {
        return nullptr;
    }
    const MyNumbers& numbers = draw.rule->Numbers();
    return json::Value::Object()
        .Set("from", draw.from)
        .Set("favourite", NumbersArray(numbers.mainFavourites))
        .Set("exclude", NumbersArray(numbers.mainExcluded))
        .Set("extra_favourite", NumbersArray(numbers.extraFavourites))
        .Set("extra_exclude", NumbersArray(numbers.extraExcluded));
}

// Lines kept in one transaction: a million lines take a thousand commits, not a
// million, and the memory of a thousand.
constexpr std::size_t kKeptAtOnce = 1000;

// Each draw is written as soon as it is made, so that any number of them takes
// the memory of one, and a reader that has had enough stops the drawing. With a
// database, the draws are kept too, each batch printed once it is kept: a line
// printed is a line kept. The first fault stops the drawing and is set in kept.
void PutDraws(Output& out, const std::vector<GameDraw>& draws, std::uint64_t lines, bool json,
              LinesDatabase* database = nullptr, StoreStatus* kept = nullptr) {
    std::string text;
    bool first = true;
    std::vector<KeptLine> batch;
    std::string pending; // the text of the batch
    // Keeps the batch only while no earlier fault is recorded. The text of a batch is printed only
    // after it is kept, and it is cleared either way, so a batch that failed is never shown. A
    // database needs a non-null kept.
    const auto keepBatch = [&] {
        if (database != nullptr && kept->Ok() && !batch.empty()) {
            *kept = database->Keep(batch);
            if (kept->Ok()) {
                out.Put(pending);
            }
        }
        batch.clear();
        pending.clear();
    };
    if (json) {
        // The array is opened once. Each element then brings its own lead: a newline for the first
        // and a comma and newline for the others.
        out.Put("{\n  \"draws\": [");
    }
    for (const GameDraw& draw : draws) {
        const auto& game = draw.game;
        // Drawing for every game stops once output fails or keeping has failed. Without kept, only
        // the output can stop it.
        for (std::uint64_t line = 0; line < lines && !out.Failed() && (kept == nullptr || kept->Ok()); ++line) {
            if (draw.rule) {
                game->ReleaseBalls(*draw.rule);
            } else {
                game->ReleaseBalls();
            }
            if (database != nullptr) {
                // The full batch is stored before another line is added, so a batch never holds
                // more than kKeptAtOnce lines. Worked example: 2500 lines are kept before the
                // 1001st and the 2001st draws, and the last 500 at the final keepBatch.
                if (batch.size() >= kKeptAtOnce) {
                    keepBatch();
                }
                // The line is taken right after ReleaseBalls, before the next draw replaces the
                // game's numbers.
                batch.push_back(LineOfDraw(*game, LineOrigin::Terminal, NowUtcMs()));
            }
            text.clear();
            if (json) {
                text.append(first ? "\n    " : ",\n    ");
                json::Value object = json::Value::Object()
                                         .Set("key", game->Key())
                                         .Set("title", game->Title())
                                         .Set("main", NumbersArray(MainNumbers(*game)))
                                         .Set("extra", NumbersArray(ExtraNumbers(*game)));
                // Only a draw that followed numbers of the player's says so.
                if (draw.rule) {
                    object.Set("numbers", NumbersObject(draw));
                }
                object.AppendText(text, 4);
            } else {
                AppendNumbersAsText(text, *game);
                text.push_back('\n');
            }
            // With a database, the text waits in pending until its batch is kept. Without one, it
            // is written at once.
            if (database != nullptr) {
                pending.append(text);
            } else {
                out.Put(text);
            }
            first = false;
        }
    }
    // Keeps the last partial batch. After a fault, it only clears the batch.
    keepBatch();
    if (json) {
        // The JSON array is closed whatever stopped the drawing. With no draws at all, the opening
        // and closing still make an empty "draws" array.
        out.Put("\n  ]\n}\n");
    }
}

// The kept lines, oldest first, each written as it is read: the memory of one line
// however many are kept. Lines of a game the catalogue does not know are passed
// over like rows that cannot be read; how many were is told on err.
StoreStatus PutHistory(Output& out, Output& err, std::string_view program, LinesDatabase* database,
                       const LineFilter& filter, bool json) {
    std::string text;
    bool first = true;
    // ForEachOldestFirst fills counts; its skipped rows are the ones that could not be read.
    ReadCounts counts;
    std::int64_t unknown = 0;
    if (json) {
        out.Put("{\n  \"draws\": [");
    }
    StoreStatus status;
    // Without a database there is nothing to print: the output is an empty list and status stays
    // as constructed.
    if (database != nullptr) {
        // Returning true passes over a line of an unknown game and goes on. Returning false stops
        // the reading.
        status = database->ForEachOldestFirst(filter, [&](const KeptLine& line) {
            text.clear();
            if (json) {
                const auto object = LineAsJson(line);
                if (!object) {
                    ++unknown;
                    return true;
                }
                text.append(first ? "\n    " : ",\n    ");
                object->AppendText(text, 4);
            } else {
                const auto shown = LineAsText(line);
                if (!shown) {
                    ++unknown;
                    return true;
                }
                text.append(*shown).push_back('\n');
            }
            out.Put(text);
            first = false;
            // Reading stops as soon as the output has failed.
            return !out.Failed();
        }, counts);
    }
    if (json) {
        // When no line was printed, the array is closed right after its bracket, giving "draws":
        // [].
        out.Put(first ? "]\n}\n" : "\n  ]\n}\n");
    }
    // The count includes both the rows that could not be read and the lines of unknown games.
    PutPassedOver(err, program, counts.skipped + unknown);
    return status;
}

void PutList(Output& out, bool json) {
    if (json) {
        json::Value games = json::Value::Array();
        for (const auto& game : gLotteries) {
            // A game without extra balls has null as its "extra".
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
        PutJson(out, json::Value::Object().Set("games", std::move(games)));
        return;
    }
    // Column widths are taken over all games so that the columns line up. Two spaces separate the
    // key, the title and the shape.
    std::size_t keyWidth = 0;
    std::size_t titleWidth = 0;
    for (const auto& game : gLotteries) {
        keyWidth = std::max(keyWidth, Width(game->Key()));
        titleWidth = std::max(titleWidth, Width(game->Title()));
    }
    for (const auto& game : gLotteries) {
        out.Put(Padded(game->Key(), keyWidth + 2) + Padded(game->Title(), titleWidth + 2) + DrawShape(*game) + "\n");
    }
}

void PutOdds(Output& out, const Lotto& game, bool json) {
    const std::vector<PrizeTier> tiers = PrizeTiers(game);
    if (json) {
        // A tier whose odds text OneIn cannot read gets null for "one_in"; its text still goes in
        // "odds".
        auto oneIn = [](std::string_view odds) {
            const auto number = OneIn(odds);
            return number ? json::Value(*number) : json::Value(nullptr);
        };
        json::Value rows = json::Value::Array();
        for (const PrizeTier& tier : tiers) {
            rows.Add(json::Value::Object().Set("match", tier.match).Set("odds", tier.odds).Set("one_in", oneIn(tier.odds)));
        }
        PutJson(out, json::Value::Object()
                         .Set("key", game.Key())
                         .Set("title", game.Title())
                         .Set("description", game.Description())
                         .Set("rules", game.Rules())
                         .Set("tiers", std::move(rows))
                         .Set("overall", json::Value::Object()
                                             .Set("text", kOverallOddsText)
                                             .Set("odds", game.OddsOverall())
                                             .Set("one_in", oneIn(game.OddsOverall()))));
        return;
    }
    // The width starts from the overall row's text so that this last row lines up too. The + 2
    // leaves a gap of two spaces before the odds.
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
    out.Put(text);
}

// Why the settings file cannot be read, as errno; 0 when it can. Opened without
// waiting, so that a FIFO in its place cannot hold the program up.
int SettingsFileError(const std::filesystem::path& file) {
    // O_NONBLOCK keeps open from waiting. O_CLOEXEC and O_NOCTTY stop the descriptor from passing
    // to a child process or becoming a controlling terminal.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    // A directory gives EISDIR. Any other kind of file that is not regular, such as a FIFO or a
    // device, gives EINVAL, which ErrorText shows as "not a regular file".
    if (error == 0 && S_ISDIR(status.st_mode)) {
        error = EISDIR;
    } else if (error == 0 && !S_ISREG(status.st_mode)) {
        error = EINVAL;
    }
    ::close(fd);
    // Once open has succeeded, the descriptor is closed before returning on every path.
    return error;
}

std::string ErrorText(int error) {
    return error == EINVAL ? "not a regular file" : std::strerror(error);
}

// "7,19+3": main numbers, then extra numbers after a '+'; either part may be empty.
bool ReadNumbersOption(std::string_view text, NumberList& main, NumberList& extra) {
    // Worked example: "7,19+3" gives main "7,19" and extra "3". "+3" leaves main untouched and
    // fills only extra. "7,19" without a '+' leaves extra untouched.
    const std::size_t plus = text.find('+');
    const std::string_view mainText = text.substr(0, plus);
    const std::string_view extraText = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
    const auto blank = [](std::string_view part) { return part.find_first_not_of(" \t") == std::string_view::npos; };
    // Text that is blank on both sides, including a lone '+', is refused.
    if (blank(mainText) && blank(extraText)) {
        return false;
    }
    if (!blank(mainText)) {
        const auto numbers = ParseNumberList(mainText);
        if (!numbers) {
            return false;
        }
        main = *numbers;
    }
    // Once a '+' is present, the text after it is always handed to ParseNumberList. If that fails,
    // main may already have been set, but the caller then refuses the whole command line.
    if (plus != std::string_view::npos) {
        const auto numbers = ParseNumberList(extraText);
        if (!numbers) {
            return false;
        }
        extra = *numbers;
    }
    return true;
}

// The numbers the draw of one game follows: the command line's, else the stored
// ones unless --any. A refusal is put to err and gives the exit status.
std::optional<int> RuleForDraw(std::string_view program, const DrawNumbers& request, GameDraw& draw, Output& err) {
    MyNumbers numbers;
    // Giving either option on the command line sets the stored numbers aside completely, even for
    // the option that was not given.
    if (request.favourite || request.exclude) {
        // Each option is paired with its flag name and its main and extra lists, so both are read
        // and refused the same way.
        for (const auto& [given, name, main, extra] :
             {std::tuple{&request.favourite, "--favourite", &numbers.mainFavourites, &numbers.extraFavourites},
              std::tuple{&request.exclude, "--exclude", &numbers.mainExcluded, &numbers.extraExcluded}}) {
            if (*given && !ReadNumbersOption(**given, *main, *extra)) {
                PutMessage(err, program,
                           std::string(name) + " needs numbers such as 7,19 or 1-9, extra numbers after a '+', not '" +
                               Echoed(**given) + "'");
                return kUsageError;
            }
        }
        draw.from = "command line";
    } else if (!request.any) {
        // Stored numbers are read per game. When the settings entry is ignored, the message here
        // is only a warning: the draw goes on with whatever stored.numbers holds.
        const settings::StoredNumbers stored = settings::ReadMyNumbers(*draw.game);
        if (stored.ignored != settings::StoredNumbers::Ignored::No) {
            PutMessage(err, program,
                       "Your numbers for " + draw.game->Name() + " in the settings file are ignored: " +
                           (stored.ignored == settings::StoredNumbers::Ignored::NotAList
                                ? "\"" + Echoed(stored.entry) + "\" is not a list of favourite and excluded numbers."
                                : RefusalWords(*draw.game, stored.refusal)));
        }
        numbers = stored.numbers;
        draw.from = "settings";
    }
    // No numbers means no rule: the game draws freely. nullopt tells the caller to go on.
    if (numbers.Empty()) {
        return std::nullopt;
    }
    // Make gives either a rule or the text of a refusal. A refusal ends the command with
    // kUsageError before anything is drawn.
    auto made = NumberRule::Make(*draw.game, numbers);
    if (auto* refusal = std::get_if<std::string>(&made)) {
        PutMessage(err, program, *refusal);
        return kUsageError;
    }
    draw.rule = std::get<NumberRule>(std::move(made));
    return std::nullopt;
}

// Merges the lambdas below into one visitor, so that std::visit can pick one by the alternative
// held in request.action.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

int AnswerRequest(std::string_view program, const Request& request, Output& out, Output& err) {
    // Used for every key that FindGame cannot match, with kUsageError as the exit status.
    const auto unknownKey = [&](std::string_view key) {
        PutMessage(err, program,
                   "unknown lottery '" + Echoed(key) + "'; '" + std::string(program) + " --list' shows every key");
        return kUsageError;
    };
    return std::visit(
        Overloaded{
            [&](const ShowWindow&) { return kFailure; }, // the caller starts the window program
            [&](const ShowHelp&) {
                out.Put(HelpText(program));
                return 0;
            },
            [&](const ShowVersion&) {
                out.Put(std::string(kCommandName) + " " + std::to_string(info::kVersionMajor) + "." +
                        std::to_string(info::kVersionMinor) + "." + std::to_string(info::kVersionRevision) +
                        "\n" + std::string(info::kProductName) + " " + info::VersionText() + "\n");
                return 0;
            },
            [&](const ListGames&) {
                // Fills gLotteries, which PutList walks and FindGame searches.
                CreateLotteries();
                PutList(out, request.json);
                return 0;
            },
            [&](const ShowOdds& odds) {
                CreateLotteries();
                const std::shared_ptr<Lotto> game = FindGame(odds.key);
                if (!game) {
                    return unknownKey(odds.key);
                }
                PutOdds(out, *game, request.json);
                return 0;
            },
            [&](const CheckLines& check) { return AnswerCheck(program, check, request.json, out, err); },
            [&](const ShowHistory& history) {
                CreateLotteries();
                LineFilter filter;
                if (history.key) {
                    const std::shared_ptr<Lotto> game = FindGame(*history.key);
                    if (!game) {
                        return unknownKey(*history.key);
                    }
                    // The filter takes the catalogue's own key, so the case in which the user
                    // typed the key does not matter.
                    filter.game = game->Key();
                }
                const std::filesystem::path file = LinesDatabasePath();
                // A failure has already been reported on err by OpenKeptLinesToRead. Otherwise
                // database may still be null, which PutHistory prints as an empty list.
                const KeptLinesToRead kept = OpenKeptLinesToRead(program, file, err);
                if (kept.failed) {
                    return kFailure;
                }
                const StoreStatus status = PutHistory(out, err, program, kept.database.get(), filter, request.json);
                if (!status.Ok()) {
                    PutMessage(err, program, Echoed(StoreFaultText(status, file)));
                    return kFailure;
                }
                return 0;
            },
            [&](const DrawNumbers& draw) {
                CreateLotteries();
                std::unique_ptr<LinesDatabase> database;
                const std::filesystem::path linesFile = draw.keep ? LinesDatabasePath() : std::filesystem::path();
                // Only Keep in PutDraws changes kept. Without --keep it stays as constructed and
                // passes the check after drawing.
                StoreStatus kept;
                // Opened before the first draw: a database that cannot keep them draws none.
                const auto putDraws = [&](const std::vector<GameDraw>& games) {
                    // The database is opened inside putDraws, after every rule has been made. A
                    // refused rule therefore never opens or creates the lines file.
                    if (draw.keep && !(database = OpenKeptLines(program, linesFile, err))) {
                        return kFailure;
                    }
                    PutDraws(out, games, draw.lines, request.json, database.get(), &kept);
                    if (!kept.Ok()) {
                        PutMessage(err, program, Echoed(StoreFaultText(kept, linesFile)));
                        return kFailure;
                    }
                    return 0;
                };
                if (draw.key) {
                    const std::shared_ptr<Lotto> game = FindGame(*draw.key);
                    if (!game) {
                        return unknownKey(*draw.key);
                    }
                    // A named game needs no readable settings file and no played list. RuleForDraw
                    // still reads its stored numbers unless numbers are given or --any is set.
                    GameDraw one{game, std::nullopt, {}};
                    if (const auto refused = RuleForDraw(program, draw, one, err)) {
                        return *refused;
                    }
                    return putDraws({one});
                }
                const std::filesystem::path file = settings::SettingsFilePath();
                // Drawing the played lotteries depends on the settings file, so one that cannot be
                // opened or is not a regular file stops here with the reason.
                if (const int error = SettingsFileError(file)) {
                    PutMessage(err, program,
                               "cannot read the settings file " + Echoed(file.string()) + ": " + ErrorText(error));
                    return kFailure;
                }
                const auto played = PlayedLotteries();
                if (played.empty()) {
                    PutMessage(err, program,
                               "no lottery is played in " + Echoed(file.string()) +
                                   "; choose some in Tools > Options, or name one with --draw KEY");
                    return kFailure;
                }
                std::vector<GameDraw> draws;
                // Kept alive across the loop, so every settings read that RuleForDraw makes
                // happens inside this scope.
                const settings::SettingsReadScope readsShareOneParse;
                for (const auto& game : played) {
                    draws.push_back({game, std::nullopt, {}});
                    // The first refusal ends the command before any game is drawn, so nothing is
                    // printed or kept.
                    if (const auto refused = RuleForDraw(program, draw, draws.back(), err)) {
                        return *refused;
                    }
                }
                return putDraws(draws);
            },
        },
        request.action);
}

namespace {

// A refused command line: one line that says why, one that points to the help.
int Refuse(std::string_view program, const Refusal& refusal, Output& err) {
    // The message goes through Echoed like every other text from the command line; only the
    // pointer to --help follows it.
    PutMessage(err, program, Echoed(refusal.message));
    err.Put("Try '" + std::string(program) + " --help' for the options.\n");
    return kUsageError;
}

} // namespace

int HandleCommandLine(int argc, char** argv) {
    // Messages name the program as a user types it, without the folder.
    const std::string program = argc > 0 && argv[0] != nullptr && *argv[0] != '\0'
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : std::string(kCommandName);
    // The views point into argv, which lives for the whole run, so the parsed request can keep
    // views of its own.
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    const auto parsed = ParseArguments(arguments);
    // A window request is handed on before any Output is built on the two descriptors.
    if (const auto* request = std::get_if<Request>(&parsed); request && std::holds_alternative<ShowWindow>(request->action)) {
        return StartWindowProgram(program, argv);
    }
    // Outside a UTF-8 locale, both streams are turned into plain text. With --json, standard
    // output switches to JSON's own transliteration, while err stays plain.
    const bool utf8 = LocaleIsUtf8();
    const Transliteration text = utf8 ? Transliteration::None : Transliteration::PlainText;
    Output out(STDOUT_FILENO, text);
    Output err(STDERR_FILENO, text);
    int status = 0;
    if (const auto* refusal = std::get_if<Refusal>(&parsed)) {
        status = Refuse(program, *refusal, err);
    } else {
        const Request& request = std::get<Request>(parsed);
        if (request.json && !utf8) {
            out.SetTransliteration(Transliteration::Json);
        }
        if (std::holds_alternative<DrawNumbers>(request.action)) {
            // The file a draw of the played lotteries reads; the window decides anew.
            settings::DecideSettingsLocation(settings::Preparation::ReadOnly);
        }
        status = AnswerRequest(program, request, out, err);
    }
    // Output may be buffered, so a write fault can surface only at this final flush. That still
    // turns the status into kFailure.
    if (!out.Flush()) {
        // A reader that has gone away wants no more and needs no message.
        if (out.Error() != EPIPE) {
            PutMessage(err, program, std::string("cannot write to standard output: ") + std::strerror(out.Error()));
        }
        status = kFailure;
    }
    // The result is not checked: once standard error fails, there is nowhere left to report it.
    err.Flush();
    return status;
}

} // namespace numbrio
