/*
 * Exercises the program's terminal entry end to end. Most tests run HandleCommandLine in this
 * process with standard output and error sent to files, then compare the exit status and the exact
 * bytes against the catalogue, the option table, the settings file or the kept-lines database. Two
 * helpers split the output into lines and read a printed draw back into its numbers. Two fixtures
 * point the program folder and XDG_DATA_HOME at temporary folders and put them back afterwards, so
 * a run sees only the files its test made. The last tests call ParseArguments, the Output writer
 * and OneIn directly.
 */
#include "cli/CommandLine.h"
#include "platform/Json.h"
#include "cli/WindowProgram.h"

#include "cli/Request.h"
#include "model/Catalogue.h"
#include "model/GameText.h"
#include "model/modNumbrio.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramInfo.h"
#include "settings/SettingsLocation.h"

#include "JsonReader.h"
#include "SettingsFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <optional>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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

// What one call of the entry left behind: its return value and the raw bytes it wrote to
// descriptors 1 and 2, read back from the capture files.
struct CommandLineOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

// The program's own entry, the routine main calls, on these arguments: its standard
// output and error caught in files, the locale's character set UTF-8 unless told.
CommandLineOutcome RunCommandLine(std::vector<std::string_view> arguments, const char* locale = "C.UTF-8") {
    // A new folder for each call, so the capture files never hold bytes from an earlier run; it
    // lives until the return, after both files are read.
    TemporaryFolder folder;
    const std::filesystem::path outFile = folder.Path() / "out";
    const std::filesystem::path errFile = folder.Path() / "err";
    // The first word stands where a shell puts the program name, so the given arguments start at
    // argv[1] as they would from a terminal.
    std::vector<std::string> words{"numbrio"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv holds pointers into the strings of words, so words must not grow or shrink after this
    // loop or the pointers would dangle; nothing below changes it.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // argv[argc] is a null pointer, as the C convention for main requires.
    argv.push_back(nullptr);
    // The value is copied at once because a later setenv may invalidate the pointer getenv
    // returned; previous is used afterwards only to tell set from unset.
    const char* previous = std::getenv("LC_ALL");
    const std::string previousLocale = previous != nullptr ? previous : "";
    ::setenv("LC_ALL", locale, 1);
    // Flushes every stdio stream before the descriptors are switched, so text the test process had
    // buffered cannot land in the capture files.
    std::fflush(nullptr);
    // Copies of the real output and error descriptors, kept to put them back once the entry
    // returns.
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    // Each capture file is opened empty (O_TRUNC); dup2 then makes descriptor 1 or 2 refer to it,
    // and the temporary descriptor is closed at once, leaving only fd 1 or 2 open on the file.
    for (const auto& [fd, file] : {std::pair{STDOUT_FILENO, outFile}, std::pair{STDERR_FILENO, errFile}}) {
        // O_CLOEXEC marks only this temporary descriptor; the copy dup2 makes at fd 1 or 2 does
        // not carry the flag.
        const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(opened, fd);
        ::close(opened);
    }
    // status starts at 0 and is overwritten by the entry's return value; out and err are filled
    // only after the descriptors are restored.
    CommandLineOutcome outcome;
    // The entry runs in this process, not as a child, so any process-wide state it changes, such
    // as the locale, outlives the call; the steps below undo that.
    outcome.status = HandleCommandLine(static_cast<int>(words.size()), argv.data());
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    // Puts LC_ALL back to the saved text, or removes it when it was unset before, so one call's
    // locale cannot leak into the next test.
    if (previous != nullptr) {
        ::setenv("LC_ALL", previousLocale.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    // Returns the test process to the C locale, the one every C program starts in, whatever the
    // entry selected.
    std::setlocale(LC_ALL, "C");
    // The files are read only after fd 1 and 2 point back at the terminal, so everything the entry
    // wrote is already in them.
    outcome.out = ReadBytes(outFile);
    outcome.err = ReadBytes(errFile);
    return outcome;
}

// Splits at each '\n' with getline: "a\nb\n" gives {"a", "b"} with no empty last line, "a\n\nb"
// gives {"a", "", "b"}, empty text gives no lines, and a '\r' stays at the end of its line.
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

// Titles contain ": " themselves, so the split is at the last one: "Europe: EuroMillions: 1 2 3 4
// 5 + 8 9" gives title "Europe: EuroMillions", main {1,2,3,4,5}, extra {8,9}; a word that is not a
// number makes stoi throw and fails the test.
DrawLine ReadDrawLine(const std::string& line) {
    DrawLine draw;
    const auto colon = line.rfind(": ");
    draw.title = line.substr(0, colon);
    std::istringstream in(line.substr(colon + 2));
    // Numbers go to main until the first "+" word, then to extra for the rest of the line.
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
    // The path the entry would start; if a file stood there the entry would start it instead of
    // reporting the error expected below.
    const std::filesystem::path window = WindowProgramPath();
    ASSERT_FALSE(std::filesystem::exists(window)) << "it would take the test's place";
    // No arguments asks for the window; starting it fails with the system's text for a missing
    // file, and that makes the status kFailure with nothing on standard output.
    const auto outcome = RunCommandLine({});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "numbrio: cannot start the window program " + window.string() + ": No such file or directory\n");
}

TEST(CommandLine, VersionSaysNameAndNumberFirstThenTheAboutWindowsText) {
    // The long and the short spelling must give the same answer: "numbrio X.Y.Z" from the three
    // version numbers, then "Lottery Numbrio " with the about window's version text.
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
    // Ties the version text to NUMBRIO_TEST_VERSION_TEXT, a macro this test is compiled with.
    EXPECT_EQ(info::VersionText(), NUMBRIO_TEST_VERSION_TEXT);
}

// --help's option list is the table's, row by row: each entry's names, then its text
// from column 20 (below names too long for that), wrapped onto lines indented to it.
TEST(CommandLine, HelpListsTheOptionTable) {
    // 9 is the length of "Options:\n"; the section runs from there to the first blank line after
    // it.
    const std::string out = RunCommandLine({"--help"}).out;
    const auto start = out.find("Options:\n") + 9;
    const std::string section = out.substr(start, out.find("\n\n", start) - start);
    // Each entry is the names part of a help row paired with its whole text, joined from every
    // line it was wrapped onto.
    std::vector<std::pair<std::string, std::string>> entries; // names, text
    for (const std::string& line : Lines(section)) {
        // A line opening with 20 blanks continues the previous entry: its text is added after one
        // blank, so "draw lines" over two lines reads back as one sentence.
        if (line.starts_with(std::string(20, ' '))) {
            ASSERT_FALSE(entries.empty()) << line;
            entries.back().second += (entries.back().second.empty() ? "" : " ") + line.substr(20);
        } else if (line.find("  ", line.find_first_not_of(' ')) == std::string::npos) {
            // Names too long for the column, their text on the lines below.
            EXPECT_GT(line.size(), 18U) << "names that fit stand beside their text: " << line;
            entries.emplace_back(line, "");
        } else {
            // The text starts at column 20, or two blanks after names too long for it.
            const std::size_t namesEnd = line.find("  ", 6);
            ASSERT_NE(namesEnd, std::string::npos) << line;
            // Names ending at 12 give textStart 20; names ending at 22 push the text to 24, two
            // blanks after them.
            const std::size_t textStart = std::max<std::size_t>(20, namesEnd + 2);
            ASSERT_GT(line.size(), textStart) << line;
            EXPECT_EQ(line.find_first_not_of(' ', namesEnd), textStart) << "where the text starts: " << line;
            entries.emplace_back(line.substr(0, namesEnd), line.substr(textStart));
        }
    }
    const auto table = CommandLineOptions();
    // One more than the table: the section ends with the "--" row, which the table does not hold
    // and which is checked last.
    ASSERT_EQ(entries.size(), table.size() + 1) << section;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const OptionRow& row = table[i];
        // Rebuilds the names as help must print them: "  -h, " before a short name or six blanks
        // without one, then the long name and its argument, bracketed when optional, as "
        // --draw [KEY]".
        std::string names = row.shortName.empty() ? "      " : "  " + std::string(row.shortName) + ", ";
        names += std::string(row.longName);
        if (!row.argument.empty()) {
            names += row.valueOptional ? " [" + std::string(row.argument) + "]" : " " + std::string(row.argument);
        }
        EXPECT_EQ(entries[i].first, names);
        EXPECT_EQ(entries[i].second, row.help) << names;
    }
    // The last row is the bare "--" that ends option parsing, with its own fixed text.
    EXPECT_EQ(entries.back(), std::make_pair(std::string("      --"), std::string("end of the options")));
}

TEST(CommandLine, HelpListsEveryOptionWithExamples) {
    // Both spellings must print the same full help and end with status 0.
    for (const std::string_view option : {"--help", "-h"}) {
        const auto outcome = RunCommandLine({option});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_TRUE(outcome.out.starts_with("Usage: numbrio [option]...\n")) << outcome.out;
        for (const char* listed :
             {"-h, --help", "-v, --version", "--draw [KEY]", "--lines N", "--any", "--favourite LIST",
              "--exclude LIST", "--list", "--odds KEY",
              "--json", "--keep", "--history [KEY]", ".local/share/numbrio/numbrio.db",
              "numbrio --draw euromillions --lines 10", "numbrio --odds powerball --json",
              "--check KEY", "--result NUMBERS", "--result-file FILE", "Numbrio.ini",
              "Exit status"}) {
            EXPECT_NE(outcome.out.find(listed), std::string::npos) << listed;
        }
        for (const std::string& line : Lines(outcome.out)) {
            // size counts bytes, so a line holding an en dash counts it as three; 79 is the widest
            // any help line may be.
            EXPECT_LE(line.size(), 79U) << line;
        }
        // Every status the program can end with, the window's no display included.
        std::string said = outcome.out.substr(outcome.out.find("Exit status"));
        std::replace(said.begin(), said.end(), '\n', ' ');
        for (const char* status : {"0 when done", "1 when the output cannot be written",
                                   "settings file cannot be read", "no lottery is played",
                                   "kept lines cannot be read or kept",
                                   "no display can be opened", "2 for a command line"}) {
            EXPECT_NE(said.find(status), std::string::npos) << status;
        }
        EXPECT_EQ(outcome.err, "") << option;
    }
    // The first of --help and --version counts, whatever else is asked.
    EXPECT_EQ(RunCommandLine({"--help", "--version"}).out, RunCommandLine({"--help"}).out);
    // --draw without a key comes first here, yet --version, the earlier of the two information
    // options, still decides the answer.
    EXPECT_EQ(RunCommandLine({"--draw", "--version", "--help"}).out,
              RunCommandLine({"--version"}).out);
}

// Every case must end with kUsageError, write nothing to standard output, and put exactly two
// lines on standard error: the message and the hint to try --help.
TEST(CommandLine, BadInputIsAUsageErrorThatSaysWhatIsWrong) {
    // One refused command line with the message expected after "numbrio: ".
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message; // the first line on standard error
    };
    // The cases cover a value joined to an option that takes none, an option given twice under two
    // names, an option that swallows no following option as its value, "--" turning later options
    // into arguments, shortened options that fit two names, and arguments with control bytes,
    // which appear as a backslash and three octal digits while valid UTF-8 passes through.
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
        {{"--list", "--draw"}, "--draw, --list, --odds, --check and --history go one at a time"},
        {{"--odds", "powerball", "--draw", "powerball"},
         "--draw, --list, --odds, --check and --history go one at a time"},
        {{"--lines", "3"}, "--lines goes with --draw"},
        {{"--keep"}, "--keep goes with --draw"},
        {{"--history", "--keep"}, "--keep goes with --draw"},
        {{"--history", "--lines", "2"}, "--lines goes with --draw"},
        {{"--history", "--draw"}, "--draw, --list, --odds, --check and --history go one at a time"},
        {{"--history", "uklotto", "649"}, "unexpected argument '649'"},
        {{"--draw", "--keep", "--keep"}, "option '--keep' given twice"},
        {{"--list", "--lines", "3"}, "--lines goes with --draw"},
        {{"--json"}, "--json goes with --draw, --list, --odds, --check or --history"},
        {{"--list", "--any"}, "--any goes with --draw"},
        {{"--odds", "649", "--exclude", "3"}, "--exclude goes with --draw"},
        {{"--draw", "--favourite", "7"}, "--favourite and --exclude go with --draw KEY, one lottery"},
        {{"--draw", "649", "--any", "--favourite=7"}, "--any goes without --favourite and --exclude"},
        {{"--draw", "649", "--favourite"}, "option '--favourite' needs numbers, such as 7,19 or 1-9"},
        {{"--draw", "649", "--any", "--any"}, "option '--any' given twice"},
        {{"--", "--list"}, "unexpected argument '--list'"},
        {{"--check", "euromillions", "lines.txt"},
         "--check needs the result: --result \"12 19 23 33 41 + 3 8\" or --result-file FILE"},
        {{"--check", "euromillions", "--result", "1 2 3 4 5 + 1 2", "--result-file", "r.csv"},
         "--check needs the result: --result \"12 19 23 33 41 + 3 8\" or --result-file FILE"},
        {{"--check", "euromillions", "--result"},
         "option '--result' needs the numbers drawn, as \"12 19 23 33 41 + 3 8\""},
        {{"--result", "1 2 3 4 5 + 1 2"}, "--result goes with --check"},
        {{"--check", "euromillions", "--result", "1", "a.txt", "b.txt"},
         "unexpected argument 'b.txt'"},
        {{"--check", "--draw"}, "option '--check' needs a lottery key"},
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
    // Each case runs the whole entry, so the message is the one a user sees, hint line included.
    for (const auto& c : cases) {
        const auto outcome = RunCommandLine(c.arguments);
        EXPECT_EQ(outcome.status, kUsageError) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.err,
                  "numbrio: " + c.message + "\nTry 'numbrio --help' for the options.\n");
    }
}

// Lines checked against a typed result or a results file: every line said with
// its matches and tier, or why it was not checked; status 2 names the line.
TEST(CommandLine, CheckSaysWhatEachLineMatchesAndWins) {
    // The lines file and the results file both live in this folder.
    const TemporaryFolder folder;
    const std::string lines = (folder / "lines.txt").string();
    // The file mixes a CRLF ending, a blank line, a line of another lottery, a full match and a
    // last line with no newline; the expected output shows the blank line gives no output line.
    WriteBytes(lines, "Europe: EuroMillions: 12 19 33 44 45 + 1 8\r\n"
                      "\n"
                      "Europe: EuroMillions: 1 2 3 4 5 + 1 2\n"
                      "UK: Thunderball: 1 2 3 4 5 + 6\n"
                      "Europe: EuroMillions: 12 19 23 33 41 + 3 8");
    // The key is typed in mixed case and still finds EuroMillions; every line is read, so the
    // status is 0.
    const auto typed =
        RunCommandLine({"--check", "EuroMillions", "--result", "12 19 23 33 41 + 3 8", lines});
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.err, "");
    EXPECT_EQ(
        typed.out,
        "Result: Europe: EuroMillions: 12 19 23 33 41 + 3 8\n"
        "Europe: EuroMillions: 12 19 33 44 45 + 1 8: matches 12 19 33 + 8: prize tier "
        "3 Main Balls + 1 Lucky Star, 1 in 550\n"
        "Europe: EuroMillions: 1 2 3 4 5 + 1 2: matches nothing: no prize\n"
        "UK: Thunderball: 1 2 3 4 5 + 6: not checked: a line of another lottery than the result\n"
        "Europe: EuroMillions: 12 19 23 33 41 + 3 8: matches 12 19 23 33 41 + 3 8: prize tier "
        "5 Main Balls + 2 Lucky Stars, 1 in 76,275,360\n");

    // The latest draw of a results file; the bonus of a game that draws one.
    const std::string results = (folder / "results.csv").string();
    // Of three draws the one with the latest date is used, not the last row; the row whose main
    // number 99 lies outside 1 to 49 is skipped with a warning that names its row number in the
    // file.
    WriteBytes(results, "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                        "2026-05-02,1,2,3,4,5,6,7\n"
                        "2026-05-09,5,10,27,30,35,44,11\n"
                        "2026-05-06,5,10,27,30,35,99,11\n");
    // The second line has 5 numbers where the game takes 6, so it is not read; the first matches
    // five main numbers and holds the bonus.
    WriteBytes(lines, "UK: National Lotto: 5 10 11 27 30 35\nUK: National Lotto: 5 10 27 30 35\n");
    const auto fromFile = RunCommandLine({"--check", "uklotto", "--result-file", results, lines});
    // One unreadable line is enough for kUsageError, though the other line was checked and
    // printed.
    EXPECT_EQ(fromFile.status, kUsageError);
    EXPECT_EQ(
        fromFile.out,
        "Result: UK: National Lotto: 2026-05-09: 5 10 27 30 35 44 + bonus 11\n"
        "UK: National Lotto: 5 10 11 27 30 35: matches 5 10 27 30 35 and the bonus: prize tier "
        "5 Main Ball + Bonus Ball, 1 in 2,330,636\n"
        "UK: National Lotto: 5 10 27 30 35: not read: needs 6 main numbers, not 5\n");
    EXPECT_EQ(fromFile.err, "numbrio: " + results +
                                ": line 4 skipped: main number 99 is outside 1 to 49\n"
                                "numbrio: " +
                                lines + ": line 2: needs 6 main numbers, not 5\n");

    // When the result itself cannot be read nothing is checked, nothing goes to standard output,
    // and no --help hint follows.
    const auto badResult =
        RunCommandLine({"--check", "euromillions", "--result", "12 19 23 33 + 3 8", lines});
    EXPECT_EQ(badResult.status, kUsageError);
    EXPECT_EQ(badResult.out, "");
    EXPECT_EQ(
        badResult.err,
        "numbrio: the result '12 19 23 33 + 3 8' cannot be read: needs 5 main numbers, not 4\n");

    // A lines file that cannot be opened is a failure to run, status kFailure, not a fault in the
    // command line.
    const auto missing = RunCommandLine(
        {"--check", "euromillions", "--result", "1 2 3 4 5 + 1 2", (folder / "none.txt").string()});
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
}

// One JSON document for the result and every line, even when a line cannot be read.
TEST(CommandLine, CheckAsJsonIsOneDocument) {
    const TemporaryFolder folder;
    const std::string lines = (folder / "lines.txt").string();
    // The second line holds 2 of the game's 4 numbers, so it is "not read" and the status is
    // kUsageError.
    WriteBytes(lines, "USA: Florida Play4: 4 3 2 1\nUSA: Florida Play4: 4 3\n");
    const auto outcome =
        RunCommandLine({"--check", "play4", "--result", "1 2 3 4", "--json", lines});
    // The first line wins a prize though main_matched is empty: the tier is not judged from that
    // list alone.
    EXPECT_EQ(outcome.status, kUsageError);
    EXPECT_EQ(
        outcome.out,
        "{\n  \"result\": {\n    \"key\": \"play4\",\n    \"title\": \"USA: Florida Play4\",\n"
        "    \"date\": null,\n    \"main\": [1, 2, 3, 4],\n    \"extra\": [],\n    \"bonus\": "
        "null\n  },\n"
        "  \"lines\": [\n"
        "    {\n      \"line\": 1,\n      \"text\": \"USA: Florida Play4: 4 3 2 1\",\n"
        "      \"outcome\": \"prize\",\n      \"main_matched\": [],\n      \"extra_matched\": [],\n"
        "      \"bonus_matched\": false,\n      \"tier\": 5,\n      \"match\": \"Box/Combo: "
        "24-way\",\n"
        "      \"odds\": \"1 in 416\"\n    },\n"
        "    {\n      \"line\": 2,\n      \"text\": \"USA: Florida Play4: 4 3\",\n"
        "      \"outcome\": \"not read\",\n      \"problem\": \"needs 4 main numbers, not 2\"\n    "
        "}\n"
        "  ]\n}\n");
}

// These refusals come after the command line was read, so each gives one line, kUsageError and no
// --help hint.
TEST(CommandLine, NumbersForOneCallThatTheLotteryCannotTakeAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // Each case names a limit the game sets: too few numbers left, too many favourites, one number
    // both ways, extras in a game without them, a game that repeats numbers, and a list that
    // cannot be read.
    const Case cases[] = {
        {{"--draw", "euromillions", "--exclude", "1-46"},
         "EuroMillions needs 5 main numbers; only 4 are left after your exclusions."},
        {{"--draw", "euromillions", "--favourite", "1-5"},
         "EuroMillions draws 5 main numbers, so at most 4 can be favourites."},
        {{"--draw", "euromillions", "--favourite", "7", "--exclude", "7"},
         "EuroMillions main number 7 cannot be both a favourite and excluded."},
        {{"--draw", "uklotto", "--exclude", "+3"}, "National Lotto has no extra numbers."},
        {{"--draw", "play4", "--favourite", "3"},
         "Florida Play4 may repeat a number within a line, so it takes no favourite or excluded numbers."},
        {{"--draw", "uklotto", "--exclude", "1-"},
         "--exclude needs numbers such as 7,19 or 1-9, extra numbers after a '+', not '1-'"},
        {{"--draw", "uklotto", "--favourite", "+"},
         "--favourite needs numbers such as 7,19 or 1-9, extra numbers after a '+', not '+'"},
    };
    for (const Case& c : cases) {
        const auto outcome = RunCommandLine(c.arguments);
        EXPECT_EQ(outcome.status, kUsageError) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.err, "numbrio: " + c.message + "\n");
    }
    // Extras after a '+', main numbers before it, either part alone.
    const auto outcome = RunCommandLine({"--draw", "euromillions", "--favourite", "+9", "--exclude", "6-50+1-7"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Europe: EuroMillions: 1 2 3 4 5 + 8 9\n");
}

TEST(CommandLine, ALineCountIsAWholeNumberFromOneToTenToTheEighteenth) {
    // Refused counts: zero in any spelling, values past 10^18 however long, signs, fractions,
    // exponents, letters, empty text, blanks and hex.
    for (const std::string_view count :
         {"0", "000", "1000000000000000001", "18446744073709551616", "99999999999999999999999",
          "-3", "+5", "1.5", "1e3", "abc", "", " 7", "7 ", "0x10"}) {
        // Both forms, "--lines N" and "--lines=N", must refuse with the same message, the value
        // repeated as typed.
        for (const bool joined : {false, true}) {
            const std::string option = "--lines=" + std::string(count);
            const auto outcome = joined ? RunCommandLine({"--draw", "uklotto", option})
                                        : RunCommandLine({"--draw", "uklotto", "--lines", count});
            EXPECT_EQ(outcome.status, kUsageError) << "'" << count << "'";
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, "numbrio: --lines needs a whole number from 1 to 10^18, not '" +
                                       std::string(count) +
                                       "'\nTry 'numbrio --help' for the options.\n");
        }
    }
    // Leading zeros are accepted, "007" being 7, while "000" is still zero and refused; each
    // accepted count prints exactly that many lines.
    for (const auto& [count, lines] :
         {std::pair{"1", 1}, {"007", 7}, {"1000", 1000}, {"54321", 54321}}) {
        const auto outcome = RunCommandLine({"--draw", "uklotto", "--lines", count});
        EXPECT_EQ(outcome.status, 0) << count;
        EXPECT_EQ(Lines(outcome.out).size(), static_cast<std::size_t>(lines)) << count;
    }
    // 10^18 itself is only parsed, never run, since a run would print that many lines; it is the
    // largest count and equals kMostLines.
    const auto most =
        ParseArguments(std::vector<std::string_view>{"--draw", "--lines", "1000000000000000000"});
    ASSERT_TRUE(std::holds_alternative<Request>(most));
    EXPECT_EQ(std::get<DrawNumbers>(std::get<Request>(most).action).lines, kMostLines);
}

TEST(CommandLine, AnUnknownLotteryPointsToTheList) {
    // The key fails the same way after --draw, after --odds, and in the joined --draw=KEY form
    // with --json.
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--draw", "eurolotto"}, {"--odds", "eurolotto"}, {"--draw=eurolotto", "--json"}}) {
        const auto outcome = RunCommandLine(arguments);
        EXPECT_EQ(outcome.status, kUsageError);
        EXPECT_EQ(outcome.out, "");
        // Only the one line is written: an unknown lottery points to --list, not to --help.
        EXPECT_EQ(outcome.err,
                  "numbrio: unknown lottery 'eurolotto'; 'numbrio --list' shows every key\n");
    }
}

TEST(CommandLine, DrawsOneLineADrawInTheClipboardsForm) {
    CreateLotteries();
    // Ten lines of one game, each read back with ReadDrawLine and checked for the game's shape.
    const auto outcome = RunCommandLine({"--draw", "euromillions", "--lines", "10"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const auto lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 10U);
    // At least two different lines among ten, so a generator stuck on one draw fails here.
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
    // Four of these games draw sorted lines without repeats; play4 is the one for which SortBalls
    // is false.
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
            // For every game here the extra numbers come out ascending with no two alike.
            ASSERT_TRUE(std::is_sorted(draw.extra.begin(), draw.extra.end())) << line;
            ASSERT_EQ(std::adjacent_find(draw.extra.begin(), draw.extra.end()), draw.extra.end())
                << line;
            // Games whose main numbers are sorted must print them strictly increasing, so no two
            // alike.
            if (game.SortBalls()) {
                // Ascending and different: strictly increasing.
                ASSERT_EQ(
                    std::adjacent_find(draw.main.begin(), draw.main.end(), std::greater_equal<>()),
                    draw.main.end())
                    << line;
            } else {
                // For a game that keeps draw order, the flags collect over all thousand lines
                // whether any line was unsorted and whether any held a digit twice.
                play4Unsorted |= !std::is_sorted(draw.main.begin(), draw.main.end());
                std::vector<int> sorted = draw.main;
                std::sort(sorted.begin(), sorted.end());
                play4Repeat |= std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
            }
        }
        // Over a thousand draws every number of the range comes up.
        EXPECT_EQ(seenMain.size(),
                  static_cast<std::size_t>(game.MainUpper() - game.MainLower() + 1));
        if (!game.SortBalls()) {
            EXPECT_TRUE(play4Unsorted) << "the digits keep the order they were drawn in";
            EXPECT_TRUE(play4Repeat) << "a digit may come up twice in one draw";
        }
    }
}

// Points the program folder at a temporary folder, so Numbrio.ini there is the settings file the
// entry reads.
class PlayedLotteriesTest : public ::testing::Test {
protected:
    // The entry finds the settings file as the program does, beside the program here.
    void SetUp() override {
        CreateLotteries();
        SetProgramFolderOverride(folder_.Path());
    }
    // Calls settings::ForgetSettingsLocation and passes an empty path as the override, so the next
    // test starts from the program's own folder.
    void TearDown() override {
        settings::ForgetSettingsLocation();
        SetProgramFolderOverride({});
    }

    // Writes the settings text as Numbrio.ini in the program folder and returns its path for
    // messages and checks.
    std::filesystem::path UseFile(const std::string& text) {
        const auto file = folder_ / "Numbrio.ini";
        WriteBytes(file, text);
        return file;
    }

    TemporaryFolder folder_;
};

TEST_F(PlayedLotteriesTest, DrawWithoutAKeyDrawsThePlayedLotteriesInPanelOrder) {
    // The settings play three lotteries, and --draw without a key draws two lines of each, grouped
    // by lottery in the order the settings list them.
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
    // The write time is unchanged, and the folder holds one entry, so the draw made no backup,
    // lock or other file beside the settings.
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The settings file is named as safely as any argument, from either message.
TEST_F(PlayedLotteriesTest, TheSettingsFilesNameIsEscaped) {
    // A folder of its own so the program folder can be replaced by one whose name holds control
    // bytes.
    TemporaryFolder outer;
    const std::filesystem::path folder = outer / "a\x1b[2Jb";
    std::filesystem::create_directory(folder);
    SetProgramFolderOverride(folder);
    // The path as the message must show it, the control byte written as backslash and three octal
    // digits.
    const std::string escaped = (outer / "a\\033[2Jb" / "Numbrio.ini").string();
    // With no file yet, the read error names the escaped path; after an empty settings file, the
    // nothing-played message does too, compared only up to its ';'.
    auto outcome = RunCommandLine({"--draw"});
    EXPECT_EQ(outcome.err, "numbrio: cannot read the settings file " + escaped + ": No such file or directory\n");
    WriteBytes(folder / "Numbrio.ini", SettingsFileText({}));
    outcome = RunCommandLine({"--draw"});
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find(';')), "numbrio: no lottery is played in " + escaped);
}

TEST_F(PlayedLotteriesTest, NothingPlayedIsAFailureThatSaysWhatToDo) {
    // A settings file that plays nothing and an empty file both mean nothing is played, not a file
    // that cannot be read.
    for (const std::string& text : {SettingsFileText({}), std::string()}) {
        const auto file = UseFile(text);
        const auto outcome = RunCommandLine({"--draw"});
        EXPECT_EQ(outcome.status, kFailure);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "numbrio: no lottery is played in " + file.string() +
                      "; choose some in Tools > Options, or name one with --draw KEY\n");
    }
}

// A file that cannot be read plays nothing, but saying so would send the user to
// the Options window for a fault it cannot mend: the file is named with the reason.
TEST_F(PlayedLotteriesTest, ASettingsFileThatCannotBeReadIsNamedWithTheReason) {
    // Each case leaves something at the settings path that cannot be read as a file, with the
    // reason the message must give.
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
        // Clears whatever the previous case left, folder, FIFO, link or file, so each case starts
        // from an empty path.
        std::filesystem::remove_all(file);
        c.make();
        if (c.reason == "Permission denied" && ::geteuid() == 0) {
            continue; // the superuser reads any file
        }
        // Every case must end with kFailure, nothing on standard output, and the path with its
        // reason on one line.
        const auto outcome = RunCommandLine({"--draw"});
        EXPECT_EQ(outcome.status, kFailure) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, "numbrio: cannot read the settings file " + file.string() + ": " +
                                   c.reason + "\n")
            << c.what;
    }
    // Removes the last case's file, left without permissions, once all cases have run.
    std::filesystem::remove_all(file);
}

// The kept lines of a data folder of the test's own.
class KeptLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before setenv runs, since setenv may invalidate the pointer getenv returned.
        const char* before = std::getenv("XDG_DATA_HOME");
        saved_ = before ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("XDG_DATA_HOME", folder_.Path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    // Where the database must be found under the test's data folder.
    std::filesystem::path Database() const { return folder_ / "numbrio" / "numbrio.db"; }

    TemporaryFolder folder_;
    std::optional<std::string> saved_;
};

TEST_F(KeptLinesTest, DrawKeepsOnlyWithKeepAndHistoryListsOldestFirstAsDrawn) {
    // With nothing kept, --history succeeds and prints nothing.
    EXPECT_EQ(RunCommandLine({"--history"}).status, 0);
    EXPECT_EQ(RunCommandLine({"--history"}).out, "");
    ASSERT_EQ(RunCommandLine({"--draw", "euromillions", "--lines", "3"}).status, 0);
    // Two history runs and a plain draw have passed, and the numbrio folder still does not exist.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "numbrio")) << "a draw without --keep keeps nothing";

    const auto first = RunCommandLine({"--draw", "euromillions", "--lines", "3", "--keep"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto second = RunCommandLine({"--draw", "Thunderball", "--keep"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.err + second.err, "");

    const auto all = RunCommandLine({"--history"});
    EXPECT_EQ(all.status, 0);
    // History prints kept lines exactly as the draws printed them, oldest first: the three
    // EuroMillions lines, then the Thunderball line.
    EXPECT_EQ(all.out, first.out + second.out);
    // A history key is matched whatever its case, and a lottery with nothing kept prints nothing.
    EXPECT_EQ(RunCommandLine({"--history", "EUROMILLIONS"}).out, first.out);
    EXPECT_EQ(RunCommandLine({"--history", "powerball"}).out, "");
    const auto unknown = RunCommandLine({"--history", "nosuch"});
    EXPECT_EQ(unknown.status, kUsageError);
    EXPECT_NE(unknown.err.find("unknown lottery 'nosuch'"), std::string::npos);

    const auto json = RunCommandLine({"--history", "thunderball", "--json"});
    EXPECT_EQ(json.status, 0);
    // The Thunderball main numbers as printed, joined with ", " to match the JSON array of the
    // kept line.
    const DrawLine drawn = ReadDrawLine(Lines(second.out)[0]);
    std::string numbers;
    for (const int n : drawn.main) {
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    }
    EXPECT_NE(json.out.find("\"key\": \"thunderball\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"main\": [" + numbers + "]"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"from\": \"terminal\""), std::string::npos) << json.out;
    // The drawn field's text must begin with "20", as a four-digit year of this century would.
    EXPECT_NE(json.out.find("\"drawn\": \"20"), std::string::npos) << json.out;
    // Even an empty answer is one JSON document with an empty draws array.
    EXPECT_EQ(RunCommandLine({"--history", "powerball", "--json"}).out, "{\n  \"draws\": []\n}\n");
}

TEST_F(KeptLinesTest, ADatabaseThatCannotBeUsedEndsWithOneLineAndStatusOne) {
    // A folder standing where the database file goes makes opening it fail for both reading and
    // keeping.
    std::filesystem::create_directories(Database()); // a folder where the file goes
    for (const auto& arguments : {std::vector<std::string_view>{"--history"},
                                  std::vector<std::string_view>{"--draw", "uklotto", "--keep"}}) {
        const auto outcome = RunCommandLine(arguments);
        EXPECT_EQ(outcome.status, kFailure) << arguments[0];
        // The database is opened before drawing, so a line that cannot be kept is never shown.
        EXPECT_EQ(outcome.out, "") << "nothing drawn that cannot be kept";
        // One line of error, naming the database path and the system's reason.
        EXPECT_EQ(Lines(outcome.err).size(), 1U) << outcome.err;
        EXPECT_NE(outcome.err.find(Database().string()), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("Is a directory"), std::string::npos) << outcome.err;
    }
}

TEST_F(KeptLinesTest, ADamagedDatabaseIsSetAsideAndToldThenANewOneKeeps) {
    std::filesystem::create_directories(Database().parent_path());
    // 4096 bytes of 'x' stand where the database goes and cannot be read as one.
    WriteBytes(Database(), std::string(4096, 'x'));
    const auto outcome = RunCommandLine({"--draw", "uklotto", "--keep"});
    EXPECT_EQ(outcome.status, 0);
    // The damaged file is renamed with ".damaged-" and a suffix, the move is reported on standard
    // error, and the draw still succeeds with status 0.
    EXPECT_NE(outcome.err.find("moved to " + Database().string() + ".damaged-"), std::string::npos) << outcome.err;
    // The fresh database holds exactly the line just kept, which history prints back.
    EXPECT_EQ(RunCommandLine({"--history"}).out, outcome.out);
}

TEST(CommandLine, ListGivesEveryGamesKeyTitleAndDrawInCatalogueOrder) {
    // --list prints one line per catalogue game, in catalogue order, each opening with its key and
    // a blank.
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
    // Finds the line of one key; each key used below appears in the catalogue, so find_if does not
    // reach the end.
    const auto line = [&](std::string_view key) {
        return *std::find_if(lines.begin(), lines.end(), [&](const std::string& candidate) {
            return candidate.starts_with(std::string(key) + " ");
        });
    };
    EXPECT_TRUE(line("euromillions").ends_with("5 from 1\u201350 + 2 from 1\u20139"));
    // "UK: National Lotto" is 18 characters and 14 blanks follow, so the shape begins 32 columns
    // after the title starts, a column of its own.
    EXPECT_TRUE(
        line("uklotto").ends_with("UK: National Lotto" + std::string(14, ' ') + "6 from 1\u201349"))
        << line("uklotto");
    EXPECT_TRUE(line("play4").ends_with("4 from 0\u20139, repeats allowed")) << line("play4");
    EXPECT_TRUE(line("powerball").ends_with("5 from 1\u201355 + 1 from 1\u201342"));
}

TEST(CommandLine, OddsShowTheOddsWindowsTextsAsATable) {
    // The full table for one game: title, description wrapped, blank line, then two columns under
    // "Match" and "Odds".
    const auto outcome = RunCommandLine({"--odds", "floridalotto"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The odds column starts at 25, the 23 characters of "Overall odds of a prize" plus two
    // blanks.
    EXPECT_EQ(outcome.out,
              "USA: Florida Lotto\n"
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
    // From the heading to the end: the heading, EuroMillions' 12 tiers and the overall line, 14
    // lines in all.
    ASSERT_EQ(euro.end() - heading, 1 + 12 + 1);
    // Tiers are numbered from 1, so heading[n] is the row of Match(n) and Odds(n).
    for (int n = 1; n <= 12; ++n) {
        const std::string& row = heading[n];
        EXPECT_TRUE(row.starts_with(game->Match(n) + " ")) << row;
        EXPECT_TRUE(row.ends_with(" " + game->Odds(n))) << row;
    }
    // A game without one fixed overall odds shows "(varies)" in that place.
    EXPECT_EQ(RunCommandLine({"--odds", "play4"}).out.find("(varies)") != std::string::npos, true);
    // No dot leaders: the columns are made of blanks.
    for (const auto& key : {"euromillions", "powerball", "play4"}) {
        EXPECT_EQ(RunCommandLine({"--odds", key}).out.find(".."), std::string::npos) << key;
    }
}

TEST(CommandLine, JsonAnswersCarryTheSameContent) {
    // JSON list starts with uklotto, the catalogue's first game, at two-space indents.
    const auto list = RunCommandLine({"--list", "--json"});
    ASSERT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.starts_with("{\n  \"games\": [\n    {\n      \"key\": \"uklotto\",\n"))
        << list.out.substr(0, 200);
    EXPECT_NE(list.out.find("\"shape\": \"5 from 1\u201350 + 2 from 1\u20139\""),
              std::string::npos);
    // Play4's main numbers: four from 0 to 9, repeats allowed, not put in order.
    EXPECT_NE(list.out.find("\"count\": 4,\n        \"lower\": 0,\n        \"upper\": 9,\n        "
                            "\"repeats\": true,\n        \"ascending\": false"),
              std::string::npos);

    const auto odds = RunCommandLine({"--odds", "play4", "--json"});
    ASSERT_EQ(odds.status, 0);
    // Each play4 tier carries the odds text and one_in, the number behind it.
    EXPECT_NE(odds.out.find("\"match\": \"Straight\",\n      \"odds\": \"1 in 10,000\",\n      "
                            "\"one_in\": 10000"),
              std::string::npos)
        << odds.out;
    // Overall odds "(varies)" have no number, so one_in is null.
    EXPECT_NE(odds.out.find("\"odds\": \"(varies)\",\n    \"one_in\": null"), std::string::npos);
    EXPECT_NE(odds.out.find("'Play Type'"), std::string::npos);

    const auto draw = RunCommandLine({"--draw", "thunderball", "--json"});
    ASSERT_EQ(draw.status, 0);
    EXPECT_TRUE(draw.out.starts_with("{\n  \"draws\": [\n    {\n      \"key\": \"thunderball\",\n"
                                     "      \"title\": \"UK: Thunderball\",\n      \"main\": ["))
        << draw.out;
    // The draw document ends after the last main or extra array closes, the draws array and the
    // object closing on their own lines.
    EXPECT_TRUE(draw.out.ends_with("]\n    }\n  ]\n}\n")) << draw.out;
}

// Every field of the JSON answers, read back as a script reads them, is the
// catalogue's own: each game's key, title, draw and texts, each prize tier and the
// overall odds, for all 31 games.
TEST(CommandLine, JsonAnswersAreTheCatalogueFieldByField) {
    using testing::JsonNode;
    using testing::JsonReader;
    CreateLotteries();
    // Taken before the runs below, so Description() is read from records the test holds.
    const auto catalogue = gLotteries; // a copy: each answer builds the records anew
    // "1 in 13,983,816" as the number a script reads; null for a text of another form.
    const auto expectOneIn = [](const JsonNode& node, std::string_view odds, const std::string& where) {
        std::string digits;
        for (const char c : odds.substr(odds.starts_with("1 in ") ? 5 : odds.size())) {
            if (c != ',') {
                digits.push_back(c);
            }
        }
        if (digits.empty()) {
            EXPECT_TRUE(node.IsNull()) << where;
        } else {
            EXPECT_EQ(node.number, std::stoll(digits)) << where;
        }
    };
    // The shape text of one part, as "5 from 1–50" with an en dash.
    const auto range = [](int count, int lower, int upper) {
        return std::to_string(count) + " from " + std::to_string(lower) + "\u2013" + std::to_string(upper);
    };

    const auto list = RunCommandLine({"--list", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    const JsonNode document = JsonReader::Read(list.out);
    // The list document has only the games key.
    EXPECT_EQ(document.Keys(), std::vector<std::string>{"games"});
    const JsonNode& games = document["games"];
    ASSERT_EQ(games.items.size(), kGameCount);
    for (std::size_t i = 0; i < kGameCount; ++i) {
        const GameRow& row = kCatalogue[i];
        const JsonNode& game = games.items[i];
        const std::string where(row.key);
        // The whole list of keys is compared, so a field added or lost fails, not only a changed
        // value.
        EXPECT_EQ(game.Keys(), (std::vector<std::string>{"key", "title", "shape", "main", "extra"})) << where;
        EXPECT_EQ(game["key"].text, row.key);
        EXPECT_EQ(game["title"].text, std::string(row.country) + ": " + std::string(row.name)) << where;
        std::string shape = range(row.mainBalls, row.mainLower, row.mainUpper);
        if (row.extraBalls > 0) {
            shape.append(" + ").append(range(row.extraBalls, row.extraLower, row.extraUpper));
        }
        // The same shape as --list prints, with ", repeats allowed" for games that let a main
        // number repeat.
        EXPECT_EQ(game["shape"].text, shape + (row.mainDuplicate ? ", repeats allowed" : "")) << where;
        const JsonNode& main = game["main"];
        EXPECT_EQ(main.Keys(), (std::vector<std::string>{"count", "lower", "upper", "repeats", "ascending"}))
            << where;
        EXPECT_EQ(main["count"].number, row.mainBalls) << where;
        EXPECT_EQ(main["lower"].number, row.mainLower) << where;
        EXPECT_EQ(main["upper"].number, row.mainUpper) << where;
        EXPECT_EQ(main["repeats"].kind, JsonNode::Kind::Bool) << where;
        EXPECT_EQ(main["repeats"].flag, row.mainDuplicate) << where;
        EXPECT_EQ(main["ascending"].kind, JsonNode::Kind::Bool) << where;
        EXPECT_EQ(main["ascending"].flag, row.sortBalls) << where;
        const JsonNode& extra = game["extra"];
        // A game without extra numbers has extra as null, not an object with a count of 0.
        if (row.extraBalls == 0) {
            EXPECT_TRUE(extra.IsNull()) << where;
        } else {
            EXPECT_EQ(extra.Keys(), (std::vector<std::string>{"count", "lower", "upper"})) << where;
            EXPECT_EQ(extra["count"].number, row.extraBalls) << where;
            EXPECT_EQ(extra["lower"].number, row.extraLower) << where;
            EXPECT_EQ(extra["upper"].number, row.extraUpper) << where;
        }
    }

    for (std::size_t i = 0; i < kGameCount; ++i) {
        const GameRow& row = kCatalogue[i];
        const std::string where(row.key);
        // One --odds answer per game, all 31, each read back as a script would read it.
        const auto answer = RunCommandLine({"--odds", row.key, "--json"});
        ASSERT_EQ(answer.status, 0) << where << ": " << answer.err;
        const JsonNode odds = JsonReader::Read(answer.out);
        EXPECT_EQ(odds.Keys(), (std::vector<std::string>{"key", "title", "description", "rules", "tiers", "overall"}))
            << where;
        EXPECT_EQ(odds["key"].text, row.key);
        EXPECT_EQ(odds["title"].text, std::string(row.country) + ": " + std::string(row.name)) << where;
        // A description may be made from the game's numbers: the game's record says it.
        EXPECT_EQ(odds["description"].text, catalogue[i]->Description()) << where;
        EXPECT_EQ(odds["rules"].text, row.rules) << where;
        // The tiers the game uses; the JSON must have exactly as many, in the same order.
        const std::span<const TierRow> tiers = UsedTiers(row);
        ASSERT_EQ(odds["tiers"].items.size(), tiers.size()) << where;
        for (std::size_t n = 0; n < tiers.size(); ++n) {
            const JsonNode& tier = odds["tiers"].items[n];
            const std::string at = where + " tier " + std::to_string(n + 1);
            EXPECT_EQ(tier.Keys(), (std::vector<std::string>{"match", "odds", "one_in"})) << at;
            EXPECT_EQ(tier["match"].text, tiers[n].match) << at;
            EXPECT_EQ(tier["odds"].text, tiers[n].odds) << at;
            expectOneIn(tier["one_in"], tiers[n].odds, at);
        }
        // The overall object gives the shared label, the game's odds text and its number or null.
        const JsonNode& overall = odds["overall"];
        EXPECT_EQ(overall["text"].text, kOverallOddsText) << where;
        EXPECT_EQ(overall["odds"].text, row.oddsOverall) << where;
        expectOneIn(overall["one_in"], row.oddsOverall, where + " overall");
    }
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
        // Only the first line of standard error is compared, so the hint that may follow does not
        // matter.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "numbrio: " + c.said) << c.said;
        EXPECT_EQ(outcome.out, "") << c.said;
    }
}

// Where the locale's character set is not UTF-8: the en dash becomes a hyphen in
// text, and an escape in JSON, which then reads back the same.
TEST(CommandLine, WithoutUtf8TheOutputIsPlainAscii) {
    // True when every byte is below 0x80, that is plain ASCII.
    const auto isAscii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // The locale "C" has an ASCII character set, so the en dash in the shape must be written as a
    // hyphen.
    const auto list = RunCommandLine({"--list"}, "C");
    EXPECT_TRUE(isAscii(list.out));
    EXPECT_NE(list.out.find("5 from 1-50 + 2 from 1-9"), std::string::npos) << list.out;
    const auto json = RunCommandLine({"--list", "--json"}, "C");
    EXPECT_TRUE(isAscii(json.out));
    EXPECT_NE(json.out.find(R"("shape": "5 from 1\u201350 + 2 from 1\u20139")"), std::string::npos);
    const auto refused = RunCommandLine({"--draw", "caf\xc3\xa9"}, "C");
    // A byte that is not ASCII in a refused key shows as '?'.
    EXPECT_EQ(refused.err, "numbrio: unknown lottery 'caf?'; 'numbrio --list' shows every key\n");
}

TEST(CommandLine, ParsingGivesOneTypedRequest) {
    using Arguments = std::vector<std::string_view>;
    // std::get throws when ParseArguments gives an error instead of a Request, and that fails the
    // test.
    const auto request = [](Arguments arguments) {
        return std::get<Request>(ParseArguments(arguments));
    };
    // No words and a lone "--" both ask for the window.
    EXPECT_TRUE(std::holds_alternative<ShowWindow>(request({}).action));
    EXPECT_TRUE(std::holds_alternative<ShowWindow>(request({"--"}).action));
    // The options' order does not matter, and the key is kept as typed, "Play4", to be looked up
    // later.
    const Request draw = request({"--json", "--draw=Play4", "--lines", "12"});
    ASSERT_TRUE(std::holds_alternative<DrawNumbers>(draw.action));
    EXPECT_EQ(std::get<DrawNumbers>(draw.action).key, "Play4");
    EXPECT_EQ(std::get<DrawNumbers>(draw.action).lines, 12U);
    EXPECT_TRUE(draw.json);
    const Request played = request({
        "--draw",
        "--",
    });
    // "--draw" with no key before "--" means the lotteries the settings play, shown as an empty
    // key.
    EXPECT_EQ(std::get<DrawNumbers>(played.action).key, std::nullopt);
    EXPECT_EQ(std::get<ShowOdds>(request({"--odds", "649"}).action).key, "649");
    EXPECT_TRUE(std::holds_alternative<ListGames>(request({"--list"}).action));
    // Help wins over --list without a refusal, though --draw, --list, --odds, --check and
    // --history may not be combined.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(request({"-h", "--list"}).action));
    // Any beginning of a long option that names it alone stands for it.
    const Request shortened = request({"--dr", "euromillions", "--lin", "3", "--j"});
    ASSERT_TRUE(std::holds_alternative<DrawNumbers>(shortened.action));
    EXPECT_EQ(std::get<DrawNumbers>(shortened.action).key, "euromillions");
    EXPECT_EQ(std::get<DrawNumbers>(shortened.action).lines, 3U);
    EXPECT_TRUE(shortened.json);
    // A shortened option also takes a joined value after '='.
    EXPECT_EQ(std::get<ShowOdds>(request({"--o=649"}).action).key, "649");
    // "--lis" is long enough to tell --list from --lines.
    EXPECT_TRUE(std::holds_alternative<ListGames>(request({"--lis"}).action));
    EXPECT_TRUE(std::holds_alternative<ShowVersion>(request({"--v"}).action));
}

// A million lines go out block by block while they are drawn: what is held
// stays the size of one block, and a writer that fails stops the drawing.
TEST(Output, WritesInBlocksAndStopsAtTheFirstFailure) {
    // A pipe whose read end is closed at once, so every write to it fails with EPIPE.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    // With SIGPIPE ignored, a write to the pipe fails with EPIPE instead of killing the test
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    Output out(pipeEnds[1], Transliteration::None);
    // 100 KiB in one Put: the writer must try writing during Put and record the failure, not wait
    // for Flush.
    out.Put(std::string(100 * 1024, 'x'));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Error(), EPIPE);
    // Once a write has failed, Flush reports failure as well.
    EXPECT_FALSE(out.Flush());
    ::close(pipeEnds[1]);
    // Restores the default SIGPIPE action for the tests that follow.
    std::signal(SIGPIPE, SIG_DFL);
}

TEST(GameText, OneInReadsTheOddsNumber) {
    // Comma groups are read as one number: "1 in 146,107,962" gives 146107962.
    EXPECT_EQ(OneIn("1 in 146,107,962"), 146'107'962);
    EXPECT_EQ(OneIn("1 in 54"), 54);
    // No value for text that is not "1 in " and digits with commas: a missing number, a leading
    // comma, another count than 1, a trailing letter, or empty text.
    for (const std::string_view text : {"(varies)", "1 in ", "1 in ,5", "2 in 5", "1 in 5x", ""}) {
        EXPECT_FALSE(OneIn(text).has_value()) << text;
    }
}

} // namespace
} // namespace numbrio
