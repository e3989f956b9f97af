#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// What a command line asks for, read into one typed request before anything is done.
namespace numbrio {

// Draws asked for at once are at most this many: far more than any script
// waits for, and still counted exactly in 64 bits.
inline constexpr std::uint64_t kMostLines = 1'000'000'000'000'000'000;
inline constexpr std::string_view kMostLinesText = "10^18";

struct ShowWindow {};
struct ShowHelp {};
struct ShowVersion {};
struct DrawNumbers {
    std::optional<std::string> key; // none: every lottery played, in the window's order
    std::uint64_t lines = 1;
    bool keep = false; // the lines drawn are kept with the window's
};
struct ListGames {};
struct ShowOdds {
    std::string key;
};
struct ShowHistory {
    std::optional<std::string> key; // none: the lines of every lottery
};

using Action = std::variant<ShowWindow, ShowHelp, ShowVersion, DrawNumbers, ListGames, ShowOdds, ShowHistory>;

struct Request {
    Action action;
    bool json = false;
};

// Why a command line was refused: one line, without the program's name.
struct Refusal {
    std::string message;
};

// One option of the command line: how it is written, whether it takes a value and
// what --help says of it. --help is made from these rows, and the completions and
// the manual page are checked against them.
struct OptionRow {
    enum class Id { Help, Version, Draw, Lines, List, Odds, Json, History, Keep } id;
    std::string_view longName;  // "--draw"
    std::string_view shortName; // "-h", or empty
    std::string_view argument;  // the value's name in --help ("KEY"); empty when it takes none
    bool valueOptional;         // the value may be left out ("--draw [KEY]")
    std::string_view help;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> CommandLineOptions();

// arguments excludes the program's own name. A message that repeats an argument
// holds it as typed; the caller makes it safe for a terminal.
std::variant<Request, Refusal> ParseArguments(std::span<const std::string_view> arguments);

} // namespace numbrio
