#pragma once

#include "model/Lotto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts a game is shown with, wherever it is shown: the main window and its
// clipboard, the Odds window, and the command line.
namespace numbrio {

// The headings and the closing line of a game's odds table.
inline constexpr char kMatchHeading[] = "Match";
inline constexpr char kOddsHeading[] = "Odds";
inline constexpr char kOverallOddsText[] = "Overall odds of a prize";

// The numbers of the last draw as the game shows them: main balls in slot order,
// then the extra balls.
std::vector<std::int16_t> MainNumbers(const Lotto& game);
std::vector<std::int16_t> ExtraNumbers(const Lotto& game);

// The draw as a line of text: "Europe: EuroMillions: 1 17 21 25 31 + 7 8", the
// extra balls after the "+".
std::string NumbersAsText(const Lotto& game);
// The same line appended to text.
void AppendNumbersAsText(std::string& text, const Lotto& game);

// What a draw of the game holds: "5 from 1–50 + 2 from 1–9", with ", repeats
// allowed" for a game whose main numbers may repeat.
std::string DrawShape(const Lotto& game);

// The text above a game's prize tiers: its description and its rules.
std::string OddsDescription(const Lotto& game);

struct PrizeTier {
    std::string_view match;
    std::string_view odds;
};
// The game's tiers from the top prize down, without the unused slots.
std::vector<PrizeTier> PrizeTiers(const Lotto& game);

// The number of an odds text "1 in 13,983,816"; nothing for a text of another form.
std::optional<std::int64_t> OneIn(std::string_view odds);

} // namespace numbrio
