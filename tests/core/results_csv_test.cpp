/*
 * Feeds ReadResultsCsv text shaped like spreadsheet exports and checks what it keeps. It returns
 * the parsed draws, the rows it skips with their line and reason, or a problem with the whole file
 * that discards every row. Columns are found by header spelling in any order and matched to the
 * game row FindGameRow gives for a key. Numbers renders a result as one string, so each draw is
 * compared in a single assertion.
 */
#include "model/ResultsCsv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace numbrio {
namespace {

// Writes each main number followed by a space, then '+', then each extra after a space, then '
// bonus N' if a bonus is set. A UK Lotto row gives '5 10 27 30 35 44 + bonus 11', and a game
// without extras ends in '+'.
std::string Numbers(const DrawResult& result) {
    std::string text;
    for (const std::int16_t n : result.main.View()) {
        text += std::to_string(n) + " ";
    }
    text += "+";
    for (const std::int16_t n : result.extra.View()) {
        text += " " + std::to_string(n);
    }
    if (result.bonus) {
        text += " bonus " + std::to_string(*result.bonus);
    }
    return text;
}

// The key must name a game FindGameRow knows, since its result is dereferenced directly.
const GameRow& Game(std::string_view key) {
    return *FindGameRow(key);
}

TEST(ResultsCsv, ReadsWhatSpreadsheetsWrite) {
    // A byte order mark, CRLF, quoted fields with a comma and doubled quotes,
    // columns of its own order and columns it does not know.
    const std::string text =
        "\xEF\xBB\xBF"
        "Lucky Star 2,\"Draw Date\",Ball 3,Ball 1,Ball 2,Ball 4,Ball 5,Lucky Star 1,Jackpot,"
        "\"Notes\"\r\n"
        "8,\"Fri 08 May 2026\",23,12,19,33,41,3,\"\xC2\xA3"
        "17,000,000\",\"said \"\"rollover\"\"\"\r\n"
        "9,2026-05-05,\"3\",1,2,4,5,1,,\"two\r\nlines\"\r\n";
    const ResultsFile file = ReadResultsCsv(Game("euromillions"), text);
    ASSERT_EQ(file.problem, "");
    // The streamed reason is evaluated only when the expectation fails, that is when skipped is
    // non-empty, so front() has an element to give.
    EXPECT_TRUE(file.skipped.empty()) << file.skipped.front().reason;
    ASSERT_EQ(file.results.size(), 2u);
    // 'Fri 08 May 2026', with a weekday and a month name, becomes the ISO date.
    EXPECT_EQ(file.results[0].date, "2026-05-08");
    // Balls are placed by header name, not by position: Ball 1 is the fourth column, yet 12 comes
    // first. The Lucky Star 1 and 2 columns give the extras 3 and 8, in that order.
    EXPECT_EQ(Numbers(file.results[0]), "12 19 23 33 41 + 3 8");
    EXPECT_EQ(file.results[1].date, "2026-05-05");
    // The quoted line break in Notes stays inside one field, so the file still holds exactly two
    // draws. The quoted '3' and the empty Jackpot field are accepted.
    EXPECT_EQ(Numbers(file.results[1]), "1 2 3 4 5 + 1 9");
}

TEST(ResultsCsv, ABadRowIsSkippedWithItsLineAndReasonTheRestIsTaken) {
    const std::string text = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                             "2026-05-09,5,10,27,30,35,44,11\n"
                             "2026-05-06,5,10,27,30,35,50,11\n"
                             "\n"
                             "06/05/2026,1,2,3,4,5,6,7\n"
                             "2026-05-02,1,2,3,4,5,6,6\n"
                             "2026-05-02,1,2,3,4,5,6,7\n"
                             "2026-05-02,1,2,3,4,5,6,8\n"
                             "02-May-2026,1,2,3,x,5,6,7\n"
                             ",,,,,,,\n"
                             "29 Apr 2026,7,8,9,10,11,12,1\n";
    const ResultsFile file = ReadResultsCsv(Game("uklotto"), text);
    ASSERT_EQ(file.problem, "");
    ASSERT_EQ(file.results.size(), 3u);
    EXPECT_EQ(Numbers(file.results[0]), "5 10 27 30 35 44 + bonus 11");
    EXPECT_EQ(file.results[1].date, "2026-05-02");
    EXPECT_EQ(file.results[2].date, "2026-04-29");
    const std::vector<std::pair<std::size_t, std::string>> skipped{
        {3, "main number 50 is outside 1 to 49"},
        {5, "the date '06/05/2026' is not a date (write it YYYY-MM-DD)"},
        {6, "bonus number 6 is one of the main numbers"},
        {8, "a second result for 2026-05-02"},
        {9, "'x' in column \"Ball 4\" is not a whole number"},
    };
    ASSERT_EQ(file.skipped.size(), skipped.size());
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(file.skipped[i].line, skipped[i].first);
        EXPECT_EQ(file.skipped[i].reason, skipped[i].second);
    }
}

TEST(ResultsCsv, AFileItCannotReadTakesNothing) {
    const struct {
        std::string_view key, text, problem;
    } cases[] = {
        {"thunderball",
         "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball "
         "5,Thunderball\n2026-05-09,1,2,3,4,5,6\n\"2026-05-06,1",
         "line 3: a quoted field is not closed"},
        {"thunderball", "Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Thunderball\n1,2,3,4,5,6\n",
         "the header row names no date column (a column called \"Date\" or \"Draw Date\")"},
        {"powerball", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n",
         "the header row names 6 main number columns (\"Ball 1\" to \"Ball 5\"), and Powerball "
         "draws 5"},
        {"powerball", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5\n",
         "the header row names 0 extra number columns, and Powerball draws 1"},
        {"649", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n",
         "the header row names no \"Bonus Ball\" column, and 6/49 draws a bonus number"},
        {"649", "\xEF\xBB\xBF\r\n\r\n", "the file holds no header row"},
    };
    // Each file has a problem that voids the whole read, so results must be empty even when
    // earlier rows were good, as in the first case. The header must name exactly the game's count
    // of main and extra columns. A byte order mark followed only by blank lines counts as having
    // no header row.
    for (const auto& c : cases) {
        const ResultsFile file = ReadResultsCsv(Game(c.key), c.text);
        EXPECT_EQ(file.problem, c.problem) << c.text;
        EXPECT_TRUE(file.results.empty()) << c.text;
    }
}

TEST(ResultsCsv, ExtraColumnsGoByTheirSpellings) {
    const struct {
        std::string_view key, header, row, numbers;
    } cases[] = {
        {"powerball", "Powerball,Date,Ball 5,Ball 4,Ball 3,Ball 2,Ball 1",
         "20,2026-05-09,50,40,30,20,10", "10 20 30 40 50 + 20"},
        {"megamillions", "Draw Date,Main 1,Main 2,Main 3,Main 4,Main 5,Mega Ball",
         "2026-05-09,1,2,3,4,5,46", "1 2 3 4 5 + 46"},
        {"thunderball", "DrawDate,Ball1,Ball2,Ball3,Ball4,Ball5,Thunder Ball",
         "2026-05-09,1,2,3,4,34,14", "1 2 3 4 34 + 14"},
        {"play4", "Date,Ball 1,Ball 2,Ball 3,Ball 4", "2026-05-09,7,0,7,1", "7 0 7 1 +"},
    };
    // Column order is free, so Powerball can come first. Main columns may be spelled 'Main N' or
    // 'BallN', and the extra column follows each game's own name with or without a space. Play 4
    // has no extras, and its balls stay in column order, unsorted.
    for (const auto& c : cases) {
        const ResultsFile file =
            ReadResultsCsv(Game(c.key), std::string(c.header) + "\n" + std::string(c.row) + "\n");
        ASSERT_EQ(file.problem, "") << c.header;
        ASSERT_EQ(file.results.size(), 1u)
            << c.header << (file.skipped.empty() ? "" : file.skipped[0].reason);
        EXPECT_EQ(Numbers(file.results[0]), c.numbers);
    }
}

// The example the package installs reads as it is, every row taken.
TEST(ResultsCsv, TheExampleFileReadsWhole) {
    // NUMBRIO_EXAMPLES_DIR comes from the build. Binary mode passes any byte order mark and CRLF
    // to the reader unchanged.
    std::ifstream in(NUMBRIO_EXAMPLES_DIR "/euromillions-results.csv", std::ios::binary);
    ASSERT_TRUE(in) << "no example file";
    std::stringstream text;
    text << in.rdbuf();
    const ResultsFile file = ReadResultsCsv(Game("euromillions"), text.str());
    EXPECT_EQ(file.problem, "");
    EXPECT_TRUE(file.skipped.empty());
    // Its first row must match the first row of the spreadsheet test.
    ASSERT_EQ(file.results.size(), 3u);
    EXPECT_EQ(file.results[0].date, "2026-05-08");
    EXPECT_EQ(Numbers(file.results[0]), "12 19 23 33 41 + 3 8");
}

} // namespace
} // namespace numbrio
