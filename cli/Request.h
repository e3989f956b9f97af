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

// arguments excludes the program's own name. A message that repeats an argument
// holds it as typed; the caller makes it safe for a terminal.
std::variant<Request, Refusal> ParseArguments(std::span<const std::string_view> arguments);

} // namespace numbrio
