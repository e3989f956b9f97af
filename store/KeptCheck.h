#pragma once

#include "model/PrizeCheck.h"
#include "store/LinesDatabase.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Kept lines checked against kept results: the forms both take to be checked, and
// which result a line meets, the same for every front end.
namespace numbrio {

// The numbers as kept, one blank between two: "5 12 19".
std::string NumbersText(const BallSet& numbers);

// The result as kept: the digit game's digits in the order drawn, every other
// game's numbers rising, so that the same draw typed in another order is the same.
KeptResult AsKeptResult(const DrawResult& result);
// The kept result to check against; none for one that breaks its game's rules or
// names no game (a row another program wrote).
std::optional<DrawResult> AsDrawResult(const KeptResult& kept);

// The day of the time on this computer's clock, YYYY-MM-DD.
std::string LocalDate(std::int64_t utcMs);
// The kept line to check, drawn on its day on this computer's clock.
CheckedLine AsCheckedLine(const KeptLine& line);

// The result a line drawn on day is checked against: the first draw on that day
// or after it, of results ordered oldest first; none when every draw was before.
const DrawResult* ResultForDay(std::span<const DrawResult> oldestFirst, std::string_view day);

} // namespace numbrio
