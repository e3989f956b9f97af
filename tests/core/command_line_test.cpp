#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "cli/WindowProgram.h"

#include "cli/Request.h"
#include "model/Catalogue.h"
#include "model/GameText.h"
#include "model/modNumbrio.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramInfo.h"
#include "settings/SettingsLocation.h"

#include "SettingsFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::ReadBytes;
using testing::SettingsFileText;
using testing::TemporaryFolder;
using testing::WriteBytes;

struct CommandLineOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

// The program's own entry, the routine main calls, on these arguments: its standard
// output and error caught in files, the locale's character set UTF-8 unless told.
CommandLineOutcome RunCommandLine(std::vector<std::string_view> arguments, const char* locale = "C.UTF-8") {
    TemporaryFolder folder;
    const std::filesystem::path outFile = folder.Path() / "out";
    const std::filesystem::path errFile = folder.Path() / "err";
    std::vector<std::string> words{"numbrio"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const char* previous = std::getenv("LC_ALL");
    const std::string previousLocale = previous != nullptr ? previous : "";
    ::setenv("LC_ALL", locale, 1);
    std::fflush(nullptr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    for (const auto& [fd, file] : {std::pair{STDOUT_FILENO, outFile}, std::pair{STDERR_FILENO, errFile}}) {
        const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(opened, fd);
        ::close(opened);
    }
    CommandLineOutcome outcome;
    outcome.status = HandleCommandLine(static_cast<int>(words.size()), argv.data());
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    if (previous != nullptr) {
        ::setenv("LC_ALL", previousLocale.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    std::setlocale(LC_ALL, "C");
    outcome.out = ReadBytes(outFile);
    outcome.err = ReadBytes(errFile);
    return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// One line of a draw, "Title: 1 2 3 + 4", read back into its numbers.
struct DrawLine {
    std::string title;
    std::vector<int> main;
    std::vector<int> extra;
};

DrawLine ReadDrawLine(const std::string& line) {
    DrawLine draw;
    const auto colon = line.rfind(": ");
    draw.title = line.substr(0, colon);
    std::istringstream in(line.substr(colon + 2));
    std::vector<int>* into = &draw.main;
    for (std::string word; in >> word;) {
        if (word == "+") {
            into = &draw.extra;
        } else {
            into->push_back(std::stoi(word));
        }
    }
    return draw;
}

// Without a terminal command the entry hands over to the window program beside it,
// which the test's folder lacks.
TEST(CommandLine, WithoutArgumentsTheProgramStarts) {
    const std::filesystem::path window = WindowProgramPath();
    ASSERT_FALSE(std::filesystem::exists(window)) << "it would take the test's place";
    const auto outcome = RunCommandLine({});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "numbrio: cannot start the window program " + window.string() + ": No such file or directory\n");
}

TEST(CommandLine, VersionSaysNameAndNumberFirstThenTheAboutWindowsText) {
    for (const std::string_view option : {"--version", "-v"}) {
        const auto outcome = RunCommandLine({option});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_EQ(outcome.out, "numbrio " + std::to_string(info::kVersionMajor) + "." +
                                   std::to_string(info::kVersionMinor) + "." +
                                   std::to_string(info::kVersionRevision) + "\nLottery Numbrio " +
                                   info::VersionText() + "\n")
            << option;
        EXPECT_EQ(outcome.err, "") << option;
    }
    EXPECT_EQ(info::VersionText(), NUMBRIO_TEST_VERSION_TEXT);
}

// --help's option list is the table's, row by row: each entry's names, then its text
// from column 20, wrapped onto lines indented to that column.
TEST(CommandLine, HelpListsTheOptionTable) {
    const std::string out = RunCommandLine({"--help"}).out;
    const auto start = out.find("Options:\n") + 9;
    const std::string section = out.substr(start, out.find("\n\n", start) - start);
    std::vector<std::pair<std::string, std::string>> entries; // names, text
    for (const std::string& line : Lines(section)) {
        if (line.starts_with(std::string(20, ' '))) {
            ASSERT_FALSE(entries.empty()) << line;
            entries.back().second += " " + line.substr(20);
        } else {
            ASSERT_GT(line.size(), 20U) << line;
            EXPECT_EQ(line.substr(18, 2), "  ") << "the text starts at column 20: " << line;
            const auto names = line.substr(0, 20);
            entries.emplace_back(names.substr(0, names.find_last_not_of(' ') + 1), line.substr(20));
        }
    }
    const auto table = CommandLineOptions();
    ASSERT_EQ(entries.size(), table.size() + 1) << section;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const OptionRow& row = table[i];
        std::string names = row.shortName.empty() ? "      " : "  " + std::string(row.shortName) + ", ";
        names += std::string(row.longName);
        if (!row.argument.empty()) {
            names += row.valueOptional ? " [" + std::string(row.argument) + "]" : " " + std::string(row.argument);
        }
        EXPECT_EQ(entries[i].first, names);
        EXPECT_EQ(entries[i].second, row.help) << names;
    }
    EXPECT_EQ(entries.back(), std::make_pair(std::string("      --"), std::string("end of the options")));
}

TEST(CommandLine, HelpListsEveryOptionWithExamples) {
    for (const std::string_view option : {"--help", "-h"}) {
        const auto outcome = RunCommandLine({option});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_TRUE(outcome.out.starts_with("Usage: numbrio [option]...\n")) << outcome.out;
        for (const char* listed :
             {"-h, --help", "-v, --version", "--draw [KEY]", "--lines N", "--list", "--odds KEY",
              "--json", "numbrio --draw euromillions --lines 10", "numbrio --odds powerball --json",
              "Numbrio.ini", "Exit status"}) {
            EXPECT_NE(outcome.out.find(listed), std::string::npos) << listed;
        }
        for (const std::string& line : Lines(outcome.out)) {
            EXPECT_LE(line.size(), 79U) << line;
        }
        // Every status the program can end with, the window's no display included.
        std::string said = outcome.out.substr(outcome.out.find("Exit status"));
        std::replace(said.begin(), said.end(), '\n', ' ');
        for (const char* status : {"0 when done", "1 when the output cannot be written",
                                   "settings file cannot be read", "no lottery is played",
                                   "no display can be opened", "2 for a command line"}) {
            EXPECT_NE(said.find(status), std::string::npos) << status;
        }
        EXPECT_EQ(outcome.err, "") << option;
    }
    // The first of --help and --version counts, whatever else is asked.
    EXPECT_EQ(RunCommandLine({"--help", "--version"}).out, RunCommandLine({"--help"}).out);
    EXPECT_EQ(RunCommandLine({"--draw", "--version", "--help"}).out,
              RunCommandLine({"--version"}).out);
}

TEST(CommandLine, BadInputIsAUsageErrorThatSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message; // the first line on standard error
    };
    const Case cases[] = {
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"-V"}, "unknown option '-V'"},
        {{"--version=2"}, "unknown option '--version=2'"},
        {{"--list=all"}, "unknown option '--list=all'"},
        {{"ticket.txt"}, "unexpected argument 'ticket.txt'"},
        {{""}, "unexpected argument ''"},
        {{"--version", "--bogus"}, "unknown option '--bogus'"},
        {{"--draw", "euromillions", "thunderball"}, "unexpected argument 'thunderball'"},
        {{"--odds"}, "option '--odds' needs a lottery key"},
        {{"--odds", "--json"}, "option '--odds' needs a lottery key"},
        {{"--draw", "uklotto", "--lines"}, "option '--lines' needs a number of lines"},
        {{"--draw", "--lines", "--json"}, "option '--lines' needs a number of lines"},
        {{"--draw", "--draw"}, "option '--draw' given twice"},
        {{"--draw", "uklotto", "--draw", "649"}, "option '--draw' given twice"},
        {{"--list", "--json", "--json"}, "option '--json' given twice"},
        {{"--draw", "--lines", "2", "--lines=3"}, "option '--lines' given twice"},
        {{"-h", "--help"}, "option '--help' given twice"},
        {{"--odds", "649", "--odds", "649"}, "option '--odds' given twice"},
        {{"--list", "--draw"}, "--draw, --list and --odds go one at a time"},
        {{"--odds", "powerball", "--draw", "powerball"},
         "--draw, --list and --odds go one at a time"},
        {{"--lines", "3"}, "--lines goes with --draw"},
        {{"--list", "--lines", "3"}, "--lines goes with --draw"},
        {{"--json"}, "--json goes with --draw, --list or --odds"},
        {{"--", "--list"}, "unexpected argument '--list'"},
        {{"--list", "--", "uklotto"}, "unexpected argument 'uklotto'"},
        {{"--draw", "--", "--"}, "unexpected argument '--'"},
        // A shortened long option must name one option alone.
        {{"--li"}, "option '--li' is ambiguous: it may be --lines or --list"},
        {{"--l=3"}, "option '--l' is ambiguous: it may be --lines or --list"},
        {{"--dr", "uklotto", "--draw", "649"}, "option '--draw' given twice"},
        {{"--ver=2"}, "unknown option '--ver=2'"},
        {{"--listing"}, "unknown option '--listing'"},
        {{"-dr"}, "unknown option '-dr'"},
        // An argument is repeated with its control characters escaped.
        {{"--\x1b[2Jx"}, "unknown option '--\\033[2Jx'"},
        {{"a\\b\x7f\xc2\x9b"}, "unexpected argument 'a\\\\b\\177\\302\\233'"},
        {{"t\xc3\xa9\xff"}, "unexpected argument 't\xc3\xa9\\377'"},
    };
    for (const auto& c : cases) {
        const auto outcome = RunCommandLine(c.arguments);
        EXPECT_EQ(outcome.status, kUsageError) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.err,
                  "numbrio: " + c.message + "\nTry 'numbrio --help' for the options.\n");
    }
}

TEST(CommandLine, ALineCountIsAWholeNumberFromOneToTenToTheEighteenth) {
    for (const std::string_view count :
         {"0", "000", "1000000000000000001", "18446744073709551616", "99999999999999999999999",
          "-3", "+5", "1.5", "1e3", "abc", "", " 7", "7 ", "0x10"}) {
        for (const bool joined : {false, true}) {
            const std::string option = "--lines=" + std::string(count);
            const auto outcome =
                joined ? RunCommandLine({"--draw", "uklotto", option})
                       : RunCommandLine({"--draw", "uklotto", "--lines", count});
            EXPECT_EQ(outcome.status, kUsageError) << "'" << count << "'";
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, "numbrio: --lines needs a whole number from 1 to 10^18, not '" +
                                       std::string(count) +
                                       "'\nTry 'numbrio --help' for the options.\n");
        }
    }
    for (const auto& [count, lines] : {std::pair{"1", 1}, {"007", 7}, {"1000", 1000}, {"54321", 54321}}) {
        const auto outcome = RunCommandLine({"--draw", "uklotto", "--lines", count});
        EXPECT_EQ(outcome.status, 0) << count;
        EXPECT_EQ(Lines(outcome.out).size(), static_cast<std::size_t>(lines)) << count;
    }
    const auto most = ParseArguments(std::vector<std::string_view>{"--draw", "--lines", "1000000000000000000"});
    ASSERT_TRUE(std::holds_alternative<Request>(most));
    EXPECT_EQ(std::get<DrawNumbers>(std::get<Request>(most).action).lines, kMostLines);
}

TEST(CommandLine, AnUnknownLotteryPointsToTheList) {
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--draw", "eurolotto"}, {"--odds", "eurolotto"}, {"--draw=eurolotto", "--json"}}) {
        const auto outcome = RunCommandLine(arguments);
        EXPECT_EQ(outcome.status, kUsageError);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "numbrio: unknown lottery 'eurolotto'; 'numbrio --list' shows every key\n");
    }
}

TEST(CommandLine, DrawsOneLineADrawInTheClipboardsForm) {
    CreateLotteries();
    const auto outcome = RunCommandLine({"--draw", "euromillions", "--lines", "10"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const auto lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 10U);
    std::set<std::string> different(lines.begin(), lines.end());
    EXPECT_GT(different.size(), 1U) << "ten draws, all alike";
    for (const std::string& line : lines) {
        // The line is the one Ctrl+C copies for the same numbers.
        const DrawLine draw = ReadDrawLine(line);
        ASSERT_EQ(draw.main.size(), 5U) << line;
        ASSERT_EQ(draw.extra.size(), 2U) << line;
        EXPECT_EQ(draw.title, "Europe: EuroMillions");
        EXPECT_TRUE(line.starts_with("Europe: EuroMillions: ")) << line;
        EXPECT_NE(line.find(" + "), std::string::npos) << line;
    }
    // Keys, as in the settings file, are found whatever their case; the forms
    // --draw=KEY and --lines=N say the same.
    EXPECT_EQ(Lines(RunCommandLine({"--draw=EuroMillions", "--lines=3"}).out).size(), 3U);
    EXPECT_EQ(ReadDrawLine(RunCommandLine({"--draw", "PLAY4"}).out).title, "USA: Florida Play4");
}

// A thousand lines of each of these games keep what the draw promises: the
// ranges, no repeats where the game forbids them, and the order the panel shows.
TEST(CommandLine, AThousandLinesKeepTheDrawsGuarantees) {
    for (const std::string_view key : {"euromillions", "play4", "powerball", "dailyplay", "649"}) {
        SCOPED_TRACE(std::string(key));
        const auto outcome = RunCommandLine({"--draw", key, "--lines", "1000"});
        // Held: each answer builds the catalogue anew.
        const std::shared_ptr<Lotto> record = gLotto(key);
        const Lotto& game = *record;
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const auto lines = Lines(outcome.out);
        ASSERT_EQ(lines.size(), 1000U);
        std::set<int> seenMain;
        bool play4Unsorted = false;
        bool play4Repeat = false;
        for (const std::string& line : lines) {
            const DrawLine draw = ReadDrawLine(line);
            ASSERT_EQ(draw.title, game.Title()) << line;
            ASSERT_EQ(draw.main.size(), static_cast<std::size_t>(game.MainBalls())) << line;
            ASSERT_EQ(draw.extra.size(), static_cast<std::size_t>(game.ExtraBalls())) << line;
            for (const int ball : draw.main) {
                ASSERT_GE(ball, game.MainLower()) << line;
                ASSERT_LE(ball, game.MainUpper()) << line;
                seenMain.insert(ball);
            }
            for (const int ball : draw.extra) {
                ASSERT_GE(ball, game.ExtraLower()) << line;
                ASSERT_LE(ball, game.ExtraUpper()) << line;
            }
            ASSERT_TRUE(std::is_sorted(draw.extra.begin(), draw.extra.end())) << line;
            ASSERT_EQ(std::adjacent_find(draw.extra.begin(), draw.extra.end()), draw.extra.end())
                << line;
            if (game.SortBalls()) {
                // Ascending and different: strictly increasing.
                ASSERT_EQ(std::adjacent_find(draw.main.begin(), draw.main.end(),
                                             std::greater_equal<>()),
                          draw.main.end())
                    << line;
            } else {
                play4Unsorted |= !std::is_sorted(draw.main.begin(), draw.main.end());
                std::vector<int> sorted = draw.main;
                std::sort(sorted.begin(), sorted.end());
                play4Repeat |= std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
            }
        }
        // Over a thousand draws every number of the range comes up.
        EXPECT_EQ(seenMain.size(), static_cast<std::size_t>(game.MainUpper() - game.MainLower() + 1));
        if (!game.SortBalls()) {
            EXPECT_TRUE(play4Unsorted) << "the digits keep the order they were drawn in";
            EXPECT_TRUE(play4Repeat) << "a digit may come up twice in one draw";
        }
    }
}

class PlayedLotteriesTest : public ::testing::Test {
protected:
    // The entry finds the settings file as the program does, beside the program here.
    void SetUp() override {
        CreateLotteries();
        SetProgramFolderOverride(folder_.Path());
    }
    void TearDown() override {
        settings::ForgetSettingsLocation();
        SetProgramFolderOverride({});
    }

    std::filesystem::path UseFile(const std::string& text) {
        const auto file = folder_ / "Numbrio.ini";
        WriteBytes(file, text);
        return file;
    }

    TemporaryFolder folder_;
};

TEST_F(PlayedLotteriesTest, DrawWithoutAKeyDrawsThePlayedLotteriesInPanelOrder) {
    const std::string text = SettingsFileText({"powerball", "uklotto", "play4"});
    const auto file = UseFile(text);
    const auto before = std::filesystem::last_write_time(file);
    const auto outcome = RunCommandLine({"--draw", "--lines", "2"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> titles;
    for (const std::string& line : Lines(outcome.out)) {
        titles.push_back(ReadDrawLine(line).title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"USA: Powerball", "USA: Powerball",
                                                "UK: National Lotto", "UK: National Lotto",
                                                "USA: Florida Play4", "USA: Florida Play4"}));
    // Read only: the file and its folder are as they were.
    EXPECT_EQ(ReadBytes(file), text);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The settings file is named as safely as any argument, from either message.
TEST_F(PlayedLotteriesTest, TheSettingsFilesNameIsEscaped) {
    TemporaryFolder outer;
    const std::filesystem::path folder = outer / "a\x1b[2Jb";
    std::filesystem::create_directory(folder);
    SetProgramFolderOverride(folder);
    const std::string escaped = (outer / "a\\033[2Jb" / "Numbrio.ini").string();
    auto outcome = RunCommandLine({"--draw"});
    EXPECT_EQ(outcome.err, "numbrio: cannot read the settings file " + escaped + ": No such file or directory\n");
    WriteBytes(folder / "Numbrio.ini", SettingsFileText({}));
    outcome = RunCommandLine({"--draw"});
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find(';')), "numbrio: no lottery is played in " + escaped);
}

TEST_F(PlayedLotteriesTest, NothingPlayedIsAFailureThatSaysWhatToDo) {
    for (const std::string& text : {SettingsFileText({}), std::string()}) {
        const auto file = UseFile(text);
        const auto outcome = RunCommandLine({"--draw"});
        EXPECT_EQ(outcome.status, kFailure);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "numbrio: no lottery is played in " + file.string() +
                                   "; choose some in Tools > Options, or name one with --draw KEY\n");
    }
}

// A file that cannot be read plays nothing, but saying so would send the user to
// the Options window for a fault it cannot mend: the file is named with the reason.
TEST_F(PlayedLotteriesTest, ASettingsFileThatCannotBeReadIsNamedWithTheReason) {
    const auto file = folder_.Path() / "Numbrio.ini";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, "No such file or directory"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "Is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a dangling link", [&] { std::filesystem::create_symlink(folder_.Path() / "gone", file); },
         "No such file or directory"},
        {"no read permission",
         [&] {
             WriteBytes(file, SettingsFileText({"uklotto"}));
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file);
        c.make();
        if (c.reason == "Permission denied" && ::geteuid() == 0) {
            continue; // the superuser reads any file
        }
        const auto outcome = RunCommandLine({"--draw"});
        EXPECT_EQ(outcome.status, kFailure) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, "numbrio: cannot read the settings file " + file.string() + ": " + c.reason + "\n")
            << c.what;
    }
    std::filesystem::remove_all(file);
}

TEST(CommandLine, ListGivesEveryGamesKeyTitleAndDrawInCatalogueOrder) {
    const auto outcome = RunCommandLine({"--list"});
    ASSERT_EQ(outcome.status, 0);
    const auto lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), kGameCount);
    for (std::size_t i = 0; i < kGameCount; ++i) {
        EXPECT_TRUE(lines[i].starts_with(std::string(kCatalogue[i].key) + " ")) << lines[i];
    }
    // Columns line up: every title starts where the first one does.
    const auto titleColumn = lines[0].find("UK: National Lotto");
    for (std::size_t i = 0; i < kGameCount; ++i) {
        EXPECT_EQ(lines[i].find(std::string(kCatalogue[i].country) + ": "), titleColumn)
            << lines[i];
    }
    const auto line = [&](std::string_view key) {
        return *std::find_if(lines.begin(), lines.end(), [&](const std::string& candidate) {
            return candidate.starts_with(std::string(key) + " ");
        });
    };
    EXPECT_TRUE(line("euromillions").ends_with("5 from 1\u201350 + 2 from 1\u20139"));
    EXPECT_TRUE(line("uklotto").ends_with("UK: National Lotto" + std::string(14, ' ') +
                                          "6 from 1\u201349"))
        << line("uklotto");
    EXPECT_TRUE(line("play4").ends_with("4 from 0\u20139, repeats allowed")) << line("play4");
    EXPECT_TRUE(line("powerball").ends_with("5 from 1\u201355 + 1 from 1\u201342"));
}

TEST(CommandLine, OddsShowTheOddsWindowsTextsAsATable) {
    const auto outcome = RunCommandLine({"--odds", "floridalotto"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "USA: Florida Lotto\n"
                           "The draw takes place twice weekly on a Wednesday and Saturday. To play, "
                           "choose\n"
                           "6 numbers from a set of 53.\n"
                           "\n"
                           "Match                    Odds\n"
                           "6 Main Balls             1 in 22,957,480\n"
                           "5 Main Balls             1 in 81,410\n"
                           "4 Main Balls             1 in 1,416\n"
                           "3 Main Balls             1 in 71\n"
                           "Overall odds of a prize  1 in 67\n");

    // Every tier of the game, in its order, and nothing made up.
    const auto euro = Lines(RunCommandLine({"--odds", "euromillions"}).out);
    const std::shared_ptr<Lotto> game = gLotto("euromillions");
    const auto heading = std::find_if(euro.begin(), euro.end(), [](const std::string& line) {
        return line.starts_with(kMatchHeading);
    });
    ASSERT_NE(heading, euro.end());
    ASSERT_EQ(euro.end() - heading, 1 + 12 + 1);
    for (int n = 1; n <= 12; ++n) {
        const std::string& row = heading[n];
        EXPECT_TRUE(row.starts_with(game->Match(n) + " ")) << row;
        EXPECT_TRUE(row.ends_with(" " + game->Odds(n))) << row;
    }
    EXPECT_EQ(RunCommandLine({"--odds", "play4"}).out.find("(varies)") != std::string::npos, true);
    // No dot leaders: the columns are made of blanks.
    for (const auto& key : {"euromillions", "powerball", "play4"}) {
        EXPECT_EQ(RunCommandLine({"--odds", key}).out.find(".."), std::string::npos) << key;
    }
}

TEST(CommandLine, JsonAnswersCarryTheSameContent) {
    const auto list = RunCommandLine({"--list", "--json"});
    ASSERT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.starts_with("{\n  \"games\": [\n    {\n      \"key\": \"uklotto\",\n"))
        << list.out.substr(0, 200);
    EXPECT_NE(list.out.find("\"shape\": \"5 from 1\u201350 + 2 from 1\u20139\""), std::string::npos);
    EXPECT_NE(list.out.find("\"count\": 4,\n        \"lower\": 0,\n        \"upper\": 9,\n        "
                            "\"repeats\": true,\n        \"ascending\": false"),
              std::string::npos);

    const auto odds = RunCommandLine({"--odds", "play4", "--json"});
    ASSERT_EQ(odds.status, 0);
    EXPECT_NE(odds.out.find("\"match\": \"Straight\",\n      \"odds\": \"1 in 10,000\",\n      "
                            "\"one_in\": 10000"),
              std::string::npos)
        << odds.out;
    EXPECT_NE(odds.out.find("\"odds\": \"(varies)\",\n    \"one_in\": null"), std::string::npos);
    EXPECT_NE(odds.out.find("'Play Type'"), std::string::npos);

    const auto draw = RunCommandLine({"--draw", "thunderball", "--json"});
    ASSERT_EQ(draw.status, 0);
    EXPECT_TRUE(draw.out.starts_with("{\n  \"draws\": [\n    {\n      \"key\": \"thunderball\",\n"
                                     "      \"title\": \"UK: Thunderball\",\n      \"main\": ["))
        << draw.out;
    EXPECT_TRUE(draw.out.ends_with("]\n    }\n  ]\n}\n")) << draw.out;
}

// Every field of the JSON answers is the catalogue's own: each game's key, title,
// draw and texts, each prize tier and the overall odds, for all 31 games.
TEST(CommandLine, JsonAnswersAreTheCatalogueFieldByField) {
    CreateLotteries();
    const auto oneIn = [](std::string_view odds) {
        const auto number = OneIn(odds);
        return number ? json::Value(*number) : json::Value(nullptr);
    };
    json::Value games = json::Value::Array();
    // A copy: each answer builds the catalogue anew.
    const auto catalogue = gLotteries;
    for (const auto& game : catalogue) {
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

        json::Value tiers = json::Value::Array();
        for (const PrizeTier& tier : PrizeTiers(*game)) {
            tiers.Add(json::Value::Object().Set("match", tier.match).Set("odds", tier.odds).Set("one_in", oneIn(tier.odds)));
        }
        const std::string odds = json::Value::Object()
                                     .Set("key", game->Key())
                                     .Set("title", game->Title())
                                     .Set("description", game->Description())
                                     .Set("rules", game->Rules())
                                     .Set("tiers", std::move(tiers))
                                     .Set("overall", json::Value::Object()
                                                         .Set("text", kOverallOddsText)
                                                         .Set("odds", game->OddsOverall())
                                                         .Set("one_in", oneIn(game->OddsOverall())))
                                     .Text();
        const auto answer = RunCommandLine({"--odds", game->Key(), "--json"});
        EXPECT_EQ(answer.status, 0) << game->Key();
        EXPECT_EQ(answer.out, odds + "\n") << game->Key();
    }
    const auto list = RunCommandLine({"--list", "--json"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, json::Value::Object().Set("games", std::move(games)).Text() + "\n");
}

// Every message that repeats what the user typed makes it safe for the terminal,
// whichever path it comes by.
TEST(CommandLine, EveryPathThatRepeatsUserTextEscapesIt) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string said; // the first line on standard error, after "numbrio: "
    };
    const Case cases[] = {
        {{"--\x1b]0;x"}, "unknown option '--\\033]0;x'"},
        {{"--list=\x1b"}, "unknown option '--list=\\033'"},
        {{"\x1b[2J"}, "unexpected argument '\\033[2J'"},
        {{"--list", "--", "\x07"}, "unexpected argument '\\007'"},
        {{"--draw", "\x1b[31m"}, "unknown lottery '\\033[31m'; 'numbrio --list' shows every key"},
        {{"--draw=\x1b"}, "unknown lottery '\\033'; 'numbrio --list' shows every key"},
        {{"--odds", "\x1b[31m"}, "unknown lottery '\\033[31m'; 'numbrio --list' shows every key"},
        {{"--odds=\xc2\x9b", "--json"}, "unknown lottery '\\302\\233'; 'numbrio --list' shows every key"},
        {{"--draw", "uklotto", "--lines", "\x1b"}, "--lines needs a whole number from 1 to 10^18, not '\\033'"},
    };
    for (const Case& c : cases) {
        const auto outcome = RunCommandLine(c.arguments);
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "numbrio: " + c.said) << c.said;
        EXPECT_EQ(outcome.out, "") << c.said;
    }
}

// Where the locale's character set is not UTF-8: the en dash becomes a hyphen in
// text, and an escape in JSON, which then reads back the same.
TEST(CommandLine, WithoutUtf8TheOutputIsPlainAscii) {
    const auto isAscii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    const auto list = RunCommandLine({"--list"}, "C");
    EXPECT_TRUE(isAscii(list.out));
    EXPECT_NE(list.out.find("5 from 1-50 + 2 from 1-9"), std::string::npos) << list.out;
    const auto json = RunCommandLine({"--list", "--json"}, "C");
    EXPECT_TRUE(isAscii(json.out));
    EXPECT_NE(json.out.find(R"("shape": "5 from 1\u201350 + 2 from 1\u20139")"), std::string::npos);
    const auto refused = RunCommandLine({"--draw", "caf\xc3\xa9"}, "C");
    EXPECT_EQ(refused.err, "numbrio: unknown lottery 'caf?'; 'numbrio --list' shows every key\n");
}

TEST(CommandLine, ParsingGivesOneTypedRequest) {
    using Arguments = std::vector<std::string_view>;
    const auto request = [](Arguments arguments) { return std::get<Request>(ParseArguments(arguments)); };
    EXPECT_TRUE(std::holds_alternative<ShowWindow>(request({}).action));
    EXPECT_TRUE(std::holds_alternative<ShowWindow>(request({"--"}).action));
    const Request draw = request({"--json", "--draw=Play4", "--lines", "12"});
    ASSERT_TRUE(std::holds_alternative<DrawNumbers>(draw.action));
    EXPECT_EQ(std::get<DrawNumbers>(draw.action).key, "Play4");
    EXPECT_EQ(std::get<DrawNumbers>(draw.action).lines, 12U);
    EXPECT_TRUE(draw.json);
    const Request played = request({"--draw", "--", });
    EXPECT_EQ(std::get<DrawNumbers>(played.action).key, std::nullopt);
    EXPECT_EQ(std::get<ShowOdds>(request({"--odds", "649"}).action).key, "649");
    EXPECT_TRUE(std::holds_alternative<ListGames>(request({"--list"}).action));
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(request({"-h", "--list"}).action));
    // Any beginning of a long option that names it alone stands for it.
    const Request shortened = request({"--dr", "euromillions", "--lin", "3", "--j"});
    ASSERT_TRUE(std::holds_alternative<DrawNumbers>(shortened.action));
    EXPECT_EQ(std::get<DrawNumbers>(shortened.action).key, "euromillions");
    EXPECT_EQ(std::get<DrawNumbers>(shortened.action).lines, 3U);
    EXPECT_TRUE(shortened.json);
    EXPECT_EQ(std::get<ShowOdds>(request({"--o=649"}).action).key, "649");
    EXPECT_TRUE(std::holds_alternative<ListGames>(request({"--lis"}).action));
    EXPECT_TRUE(std::holds_alternative<ShowVersion>(request({"--v"}).action));
}

// A million lines go out block by block while they are drawn: what is held
// stays the size of one block, and a writer that fails stops the drawing.
TEST(Output, WritesInBlocksAndStopsAtTheFirstFailure) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    std::signal(SIGPIPE, SIG_IGN);
    Output out(pipeEnds[1], Transliteration::None);
    out.Put(std::string(100 * 1024, 'x'));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Error(), EPIPE);
    EXPECT_FALSE(out.Flush());
    ::close(pipeEnds[1]);
    std::signal(SIGPIPE, SIG_DFL);
}

TEST(GameText, OneInReadsTheOddsNumber) {
    EXPECT_EQ(OneIn("1 in 146,107,962"), 146'107'962);
    EXPECT_EQ(OneIn("1 in 54"), 54);
    for (const std::string_view text : {"(varies)", "1 in ", "1 in ,5", "2 in 5", "1 in 5x", ""}) {
        EXPECT_FALSE(OneIn(text).has_value()) << text;
    }
}

} // namespace
} // namespace numbrio
