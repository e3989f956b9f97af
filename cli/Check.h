#pragma once

#include "cli/Output.h"
#include "cli/Request.h"

#include <string_view>

namespace numbrio {

// Checks each line of a file (or standard input), or each kept line of the game
// when no file is named, against a result: prints the line with its matches and
// the tier won, or why it could not be checked. Returns 0 when every line was
// checked, 2 when the result or a line could not be read (each said on err with
// its line number, or when a kept line was drawn), 1 when a file or the kept
// lines cannot be opened or read.
int AnswerCheck(std::string_view program, const CheckLines& check, bool json, Output& out,
                Output& err);

} // namespace numbrio
