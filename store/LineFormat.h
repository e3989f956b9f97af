#pragma once

#include "model/Lotto.h"
#include "platform/Json.h"
#include "store/LinesDatabase.h"

#include <cstdint>
#include <optional>
#include <string>

// A kept line as the program shows it outside the window, the same forms the
// terminal's --draw prints, so that a line copied, exported or listed reads as it
// was drawn: "Europe: EuroMillions: 1 17 21 25 31 + 7 8", and in JSON
// {"key", "title", "main", "extra"} with "drawn" and "from" after them.
namespace numbrio {

// The line the game's last draw makes, as kept.
KeptLine LineOfDraw(const Lotto& game, LineOrigin origin, std::int64_t drawnUtcMs);

// The game of the catalogue a kept line names (CreateLotteries must have run);
// null for a key the catalogue does not know.
const Lotto* GameOfLine(const KeptLine& line);

// The line as --draw prints it, without the line break; none for a line whose
// game the catalogue does not know.
std::optional<std::string> LineAsText(const KeptLine& line);

// The line as one object of --draw --json, with "drawn" (ISO 8601 UTC to the
// millisecond, "2026-12-14T21:04:05.123Z") and "from" ("window" or "terminal");
// none for a line whose game the catalogue does not know.
std::optional<json::Value> LineAsJson(const KeptLine& line);

// The time as "drawn" says it.
std::string IsoUtcTime(std::int64_t utcMs);

// Milliseconds since 1970-01-01 00:00 UTC, now.
std::int64_t NowUtcMs();

} // namespace numbrio
