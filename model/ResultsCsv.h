#pragma once

#include "model/PrizeCheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Draw results from a spreadsheet's CSV file: a header row names the columns,
// found by name in any order; quoting, a byte order mark and CRLF line ends are
// read as spreadsheets write them.
namespace numbrio {

struct SkippedRow {
    std::size_t line; // where the row starts in the file, from 1
    std::string reason;
};

struct ResultsFile {
    // Whole-file fault (no header, no date column, an unclosed quote): when set,
    // nothing of the file is taken, results and skipped rows included.
    std::string problem;
    std::vector<DrawResult> results; // in file order, one per draw date
    std::vector<SkippedRow> skipped;
};

// Reads every row as a result of the game and checks it against the game's
// rules; a row that breaks them is skipped with its reason.
ResultsFile ReadResultsCsv(const GameRow& game, std::string_view text);

// Splits CSV text into rows of fields (quotes, doubled quotes, CRLF, line ends
// inside quotes); each row with the line it starts on. Returns a problem in
// words, empty when the text was read.
struct CsvRow {
    std::size_t line;
    std::vector<std::string> fields;
};
std::string SplitCsv(std::string_view text, std::vector<CsvRow>& rows);

// A date as results files write it, as YYYY-MM-DD: 2026-05-08, 2026/05/08,
// 08-May-2026, 8 May 2026, Fri 08 May 2026. Empty when it is not one of these.
std::string DateOfResult(std::string_view text);

} // namespace numbrio
