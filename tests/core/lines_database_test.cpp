/*
 * Exercises LinesDatabase, a SQLite store of kept lines and draw results, against real files in
 * temporary folders. Helpers open the store while requiring that nothing was moved aside, collect
 * lines read oldest first, and reach the file from outside the store through raw SQL or work
 * forked into a child process. The tests cover keeping and filtered reading, paging newest first
 * while lines are added, passing over unreadable rows, deleting and pruning, result upserts and
 * planned all-or-nothing imports, and recovery from damaged files. They also cover concurrent
 * writers and the error kinds reported for folders, permissions, a full disk and a long-held lock.
 */
#include "store/LinesDatabase.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// Builds a line whose id is 0; tests that need ids take them from lines read back from the store.
KeptLine Line(std::string game, std::string main, std::string extra, std::int64_t ms,
              LineOrigin origin = LineOrigin::Window) {
    return KeptLine{0, std::move(game), std::move(main), std::move(extra), ms, origin};
}

// Fails the test if opening reports an error or moved a damaged file aside, but still returns
// whatever database was opened, possibly null, so callers must ASSERT on the result before using
// it.
std::unique_ptr<LinesDatabase> OpenOrFail(const std::filesystem::path& file) {
    auto opening = LinesDatabase::Open(file);
    EXPECT_TRUE(opening.status.Ok()) << opening.status.reason;
    EXPECT_FALSE(opening.movedAside);
    return std::move(opening.database);
}

// The callback returns true to ask for the next line, so every matching line is collected; the
// read and skipped counts reach the caller only when countsOut is given.
std::vector<KeptLine> OldestFirst(LinesDatabase& database, const LineFilter& filter = {},
                                  ReadCounts* countsOut = nullptr) {
    std::vector<KeptLine> lines;
    ReadCounts counts;
    const StoreStatus status = database.ForEachOldestFirst(filter, [&](const KeptLine& line) {
        lines.push_back(line);
        return true;
    }, counts);
    EXPECT_TRUE(status.Ok()) << status.reason;
    if (countsOut != nullptr) {
        *countsOut = counts;
    }
    return lines;
}

// Most expectations compare drawn times only, since times were chosen distinct enough to show
// order and filtering.
std::vector<std::int64_t> Times(const std::vector<KeptLine>& lines) {
    std::vector<std::int64_t> times;
    for (const KeptLine& line : lines) {
        times.push_back(line.drawnUtcMs);
    }
    return times;
}

// Runs SQL on the file past the program's own code, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    // An ASSERT inside a void helper returns from RunSql only; the calling test goes on running.
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(connection);
}

// What work returns, made in a child process: as the user nobody when the test runs
// as root, so that file modes bind it as they bind a user.
std::string InChild(const std::function<std::string()>& work, bool asAnotherUser = false) {
    // The answer travels back through a pipe because the child's memory is its own. The child ends
    // with _exit so that no test teardown or static destructors run a second time. Exit code 3
    // means the switch of user failed and 4 a short write; the parent treats any nonzero code as a
    // failure.
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group is set before the user, because once the process has stopped being root it may
        // no longer change its group.
        if (asAnotherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        const std::string answer = work();
        const ssize_t written = ::write(channel[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 4);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[512];
    // read returns 0 only after every write end is closed, which is why the parent closed its own
    // copy of channel[1] first; the loop then ends when the child exits.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    const auto status = testing::WaitForChild(child);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the child did not finish";
    return answer;
}

// Error number and reason are joined into one string so a mismatch in either shows in a single
// comparison; the second overload builds the expected side in the same form.
std::string Said(const StoreStatus& status) {
    return std::to_string(static_cast<int>(status.error)) + ":" + status.reason;
}

std::string Said(StoreError error, std::string_view reason) {
    return std::to_string(static_cast<int>(error)) + ":" + std::string(reason);
}

// ---------------------------------------------------------------- keeping and reading

TEST(LinesDatabase, KeepsLinesAndReadsThemBackInBothOrders) {
    TemporaryFolder folder;
    // Neither folder above the file exists yet; the stat below shows that Open created them, the
    // last with mode 0700.
    const auto file = folder / "data" / "numbrio" / "numbrio.db";
    {
        auto database = OpenOrFail(file);
        ASSERT_TRUE(database);
        const std::vector<KeptLine> lines{
            Line("euromillions", "1 17 21 25 31", "7 8", 2000),
            Line("uklotto", "2 14 23 31 35 45", "", 1000, LineOrigin::Terminal),
            Line("powerball", "3 4 5 6 7", "26", 3000),
        };
        ASSERT_TRUE(database->Keep(lines).Ok());
    }
    // The folder is the user's alone.
    struct stat status {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700U);

    auto database = OpenOrFail(file); // read by a fresh connection, from the file
    // Reading goes by drawn time, not by the order given to Keep: uklotto at 1000 was second in
    // the vector but comes back first.
    const auto lines = OldestFirst(*database);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].game, "uklotto");
    EXPECT_EQ(lines[0].main, "2 14 23 31 35 45");
    EXPECT_EQ(lines[0].extra, "");
    EXPECT_EQ(lines[0].origin, LineOrigin::Terminal);
    EXPECT_EQ(lines[1].game, "euromillions");
    EXPECT_EQ(lines[1].extra, "7 8");
    EXPECT_EQ(lines[1].origin, LineOrigin::Window);
    EXPECT_EQ(Times(lines), (std::vector<std::int64_t>{1000, 2000, 3000}));

    std::vector<KeptLine> page;
    ReadCounts counts;
    // No mark starts from the newest line; a limit of 10 over three lines returns all three,
    // newest first.
    ASSERT_TRUE(database->ReadPage({}, std::nullopt, 10, page, counts).Ok());
    EXPECT_EQ(Times(page), (std::vector<std::int64_t>{3000, 2000, 1000}));
    EXPECT_EQ(counts.read, 3);
    std::int64_t count = 0;
    ASSERT_TRUE(database->Count({}, count).Ok());
    EXPECT_EQ(count, 3);
}

TEST(LinesDatabase, FilterTakesOneGameAndATimeRange) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    const std::vector<KeptLine> lines{
        Line("euromillions", "1 2 3 4 5", "1 2", 100), Line("uklotto", "1 2 3 4 5 6", "", 200),
        Line("euromillions", "6 7 8 9 10", "3 4", 300), Line("euromillions", "11 12 13 14 15", "5 6", 400),
        Line("uklotto", "7 8 9 10 11 12", "", 400),
    };
    ASSERT_TRUE(database->Keep(lines).Ok());
    // -1 marks an unset bound in the table below; the loop leaves that optional filter field
    // empty.
    constexpr std::int64_t kNone = -1;
    struct Case {
        const char* name;
        const char* game; // none when null
        std::int64_t from;
        std::int64_t until;
        std::vector<std::int64_t> times;
    };
    // From is inclusive and until exclusive, so "game and range" with 200 to 400 keeps only the
    // euromillions line at 300: 100 is too early and 400 is excluded. The last case shows the game
    // must match whole, not as a prefix.
    const Case cases[] = {
        {"all", nullptr, kNone, kNone, {100, 200, 300, 400, 400}},
        {"one game", "euromillions", kNone, kNone, {100, 300, 400}},
        {"from, inclusive", nullptr, 300, kNone, {300, 400, 400}},
        {"until, exclusive", nullptr, kNone, 300, {100, 200}},
        {"game and range", "euromillions", 200, 400, {300}},
        {"a game without lines", "powerball", kNone, kNone, {}},
        {"a key that only starts like one", "euro", kNone, kNone, {}},
    };
    for (const Case& c : cases) {
        LineFilter filter;
        if (c.game != nullptr) {
            filter.game = c.game;
        }
        if (c.from != kNone) {
            filter.fromUtcMs = c.from;
        }
        if (c.until != kNone) {
            filter.untilUtcMs = c.until;
        }
        EXPECT_EQ(Times(OldestFirst(*database, filter)), c.times) << c.name;
        // Count runs with the same filter, so counting and reading must agree on every case.
        std::int64_t count = -1;
        ASSERT_TRUE(database->Count(filter, count).Ok());
        EXPECT_EQ(count, static_cast<std::int64_t>(c.times.size())) << c.name;
    }
}

TEST(LinesDatabase, PagesNewestFirstTakeEveryLineOnceWhileLinesAreAdded) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    std::vector<KeptLine> lines;
    // i / 3 gives times 1000 to 1007, three lines each except 1007, which gets i = 21 and 22. The
    // 23 lines fill pages of 5, 5, 5, 5 and 3.
    for (int i = 0; i < 23; ++i) {
        // Three lines share each time, as a draw of all games does.
        lines.push_back(Line(i % 2 ? "uklotto" : "thunderball", std::to_string(i + 1), "", 1000 + i / 3));
    }
    ASSERT_TRUE(database->Keep(lines).Ok());

    std::vector<KeptLine> seen;
    std::optional<PageMark> mark;
    // The cap of ten pages ends the loop even if paging never ran dry.
    for (int pages = 0; pages < 10; ++pages) {
        std::vector<KeptLine> page;
        ReadCounts counts;
        ASSERT_TRUE(database->ReadPage({}, mark, 5, page, counts).Ok());
        if (page.empty()) {
            break;
        }
        EXPECT_LE(page.size(), 5U);
        seen.insert(seen.end(), page.begin(), page.end());
        // Lines share times, so the id is part of the mark; without it the next page could repeat
        // or skip lines of the same time.
        mark = PageMark{page.back().drawnUtcMs, page.back().id};
        // A draw kept while the user scrolls lands above, not in the pages to come.
        ASSERT_TRUE(database->Keep(std::vector{Line("uklotto", "99", "", 5000 + pages)}).Ok());
    }
    // Equal sizes show that the lines kept at 5000 and later, newer than every mark, never
    // appeared in a later page.
    ASSERT_EQ(seen.size(), lines.size());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Order is by time descending and, within one time, by id descending.
        const bool newerFirst = seen[i - 1].drawnUtcMs > seen[i].drawnUtcMs ||
                                (seen[i - 1].drawnUtcMs == seen[i].drawnUtcMs && seen[i - 1].id > seen[i].id);
        EXPECT_TRUE(newerFirst) << "at " << i;
    }
    std::vector<std::string> mains;
    for (const KeptLine& line : seen) {
        mains.push_back(line.main);
    }
    std::sort(mains.begin(), mains.end());
    // The 23 mains are "1" to "23", all distinct, so a repeated main means one line was served on
    // two pages.
    EXPECT_EQ(std::unique(mains.begin(), mains.end()), mains.end()) << "a line on two pages";
}

TEST(LinesDatabase, RowsThatCannotBeReadArePassedOverCountedAndKept) {
    TemporaryFolder folder;
    const auto file = folder / "numbrio.db";
    {
        auto database = OpenOrFail(file);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->Keep(std::vector{Line("uklotto", "1 2 3 4 5 6", "", 10),
                                               Line("uklotto", "7 8 9 10 11 12", "", 50)})
                        .Ok());
    }
    // Each inserted row breaks one thing the reader checks, and their times fall between 10 and
    // 50, so passing them over shows as a gap rather than a shifted order.
    RunSql(file, "INSERT INTO lines(game, main, extra, drawn_utc_ms, origin) VALUES"
                 "('uklotto', '1 2 3', '', 20, 'moon'),"       // no such origin
                 "('uklotto', 'one two', '', 30, 'window'),"   // numbers that are none
                 "('uklotto', '1 2 3', '', 'late', 'window')," // a time that is text
                 "(X'00', '1 2 3', '', 40, 'window'),"         // a game that is bytes
                 "('uklotto', '1  2', '', 45, 'window');");    // two blanks
    auto database = OpenOrFail(file);
    ASSERT_TRUE(database);
    ReadCounts counts;
    EXPECT_EQ(Times(OldestFirst(*database, {}, &counts)), (std::vector<std::int64_t>{10, 50}));
    EXPECT_EQ(counts.read, 2);
    // Reading oldest first and reading a page both count all five rows as skipped.
    EXPECT_EQ(counts.skipped, 5);
    std::vector<KeptLine> page;
    ReadCounts pageCounts;
    ASSERT_TRUE(database->ReadPage({}, std::nullopt, 100, page, pageCounts).Ok());
    EXPECT_EQ(Times(page), (std::vector<std::int64_t>{50, 10}));
    EXPECT_EQ(pageCounts.skipped, 5);
    std::int64_t count = 0;
    ASSERT_TRUE(database->Count({}, count).Ok());
    // Count counts rows as stored: the 2 readable plus the 5 passed over make 7.
    EXPECT_EQ(count, 7) << "rows passed over stay in the file";
}

TEST(LinesDatabase, DeletesClearsAndPrunesTheOldest) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    std::vector<KeptLine> lines;
    for (int i = 0; i < 10; ++i) {
        // Kept out of time order: pruning goes by the time drawn.
        lines.push_back(Line("uklotto", std::to_string(i), "", (i * 7) % 10));
    }
    ASSERT_TRUE(database->Keep(lines).Ok());
    std::int64_t deleted = -1;
    ASSERT_TRUE(database->Prune(0, deleted).Ok());
    EXPECT_EQ(deleted, 0) << "0 keeps all";
    // Pruning to 4 keeps the four latest times, 6 to 9, and deletes 6; a second prune to 4 finds
    // nothing to delete.
    ASSERT_TRUE(database->Prune(4, deleted).Ok());
    EXPECT_EQ(deleted, 6);
    const auto left = OldestFirst(*database);
    EXPECT_EQ(Times(left), (std::vector<std::int64_t>{6, 7, 8, 9}));
    ASSERT_TRUE(database->Prune(4, deleted).Ok());
    EXPECT_EQ(deleted, 0);

    // The id 999999 matches no line and is not counted, so deleted is 2, for the lines at 6 and 8.
    const std::vector<std::int64_t> ids{left[0].id, left[2].id, 999999};
    ASSERT_TRUE(database->Delete(ids, deleted).Ok());
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Times(OldestFirst(*database)), (std::vector<std::int64_t>{7, 9}));
    ASSERT_TRUE(database->Clear(deleted).Ok());
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(OldestFirst(*database).empty());
}

TEST(LinesDatabase, ResultsSayNewSameOrChanged) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    const KeptResult first{"euromillions", "2026-12-11", "1 2 3 4 5", "6 7", ""};
    ResultChange change{};
    // PutResult matches on game and draw date: the same result again gives Same, and one differing
    // field gives Changed.
    ASSERT_TRUE(database->PutResult(first, change).Ok());
    EXPECT_EQ(change, ResultChange::New);
    ASSERT_TRUE(database->PutResult(first, change).Ok());
    EXPECT_EQ(change, ResultChange::Same);
    KeptResult corrected = first;
    corrected.extra = "6 8";
    ASSERT_TRUE(database->PutResult(corrected, change).Ok());
    EXPECT_EQ(change, ResultChange::Changed);
    ASSERT_TRUE(database->PutResult({"euromillions", "2026-12-15", "9 10 11 12 13", "1 2", ""}, change).Ok());
    ASSERT_TRUE(database->PutResult({"uklotto", "2026-12-12", "1 2 3 4 5 6", "", "7"}, change).Ok());

    std::vector<KeptResult> results;
    // ReadResults returns only the named game, later draw first. The two results show that the
    // corrected one replaced the stored one rather than being added beside it.
    ASSERT_TRUE(database->ReadResults("euromillions", results).Ok());
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].drawDate, "2026-12-15");
    EXPECT_EQ(results[1].extra, "6 8");
}

// An import planned first says which results are new, the same or changed (with
// the one kept), a date given twice included; kept, it merges without duplicates.
TEST(LinesDatabase, ImportIsPlannedThenMergedWithoutDuplicates) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    const KeptResult kept{"euromillions", "2026-12-11", "1 2 3 4 5", "6 7", ""};
    ResultCounts counts;
    ASSERT_TRUE(database->PutResults(std::vector<KeptResult>{kept}, counts).Ok());

    KeptResult changed = kept;
    changed.main = "1 2 3 4 6";
    const KeptResult added{"euromillions", "2026-12-15", "9 10 11 12 13", "1 2", ""};
    const KeptResult otherGame{"thunderball", "2026-12-11", "1 2 3 4 5", "6", ""};
    const std::vector<KeptResult> import{kept, changed, added, otherGame, added};
    std::vector<PlannedResult> plan;
    // Entries are judged against what is stored and against earlier entries of the same import:
    // the second copy of added comes out Same, and otherGame is New because its game differs even
    // though the date matches.
    ASSERT_TRUE(database->PlanResults(import, plan).Ok());
    std::vector<ResultChange> changes;
    for (const PlannedResult& planned : plan) {
        changes.push_back(planned.change);
    }
    EXPECT_EQ(changes, (std::vector<ResultChange>{ResultChange::Same, ResultChange::Changed, ResultChange::New,
                                                  ResultChange::New, ResultChange::Same}));
    // For a Changed entry the plan carries the stored result it would replace; a New entry carries
    // none.
    ASSERT_TRUE(plan[1].kept);
    EXPECT_EQ(plan[1].kept->main, "1 2 3 4 5");
    EXPECT_FALSE(plan[2].kept);
    std::optional<KeptResult> found;
    ASSERT_TRUE(database->FindResult("euromillions", "2026-12-15", found).Ok());
    EXPECT_FALSE(found) << "planning wrote a result";

    // Writing gives 2 added (added and otherGame), 2 same (kept and the repeat of added) and 1
    // replaced (changed). The later changed entry wins, as the main found below shows.
    ASSERT_TRUE(database->PutResults(import, counts).Ok());
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.same, 2);
    EXPECT_EQ(counts.replaced, 1);
    ASSERT_TRUE(database->PutResults(import, counts).Ok()); // again: nothing new, nothing doubled
    EXPECT_EQ(counts.added, 0);
    std::vector<KeptResult> results;
    ASSERT_TRUE(database->ReadResults("euromillions", results).Ok());
    ASSERT_EQ(results.size(), 2U);
    ASSERT_TRUE(database->FindResult("euromillions", "2026-12-11", found).Ok());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->main, "1 2 3 4 6");
}

// A result that cannot be written leaves every result of the import unwritten.
TEST(LinesDatabase, ImportIsAllOrNothing) {
    TemporaryFolder folder;
    auto database = OpenOrFail(folder / "numbrio.db");
    ASSERT_TRUE(database);
    const KeptResult kept{"euromillions", "2026-12-11", "1 2 3 4 5", "6 7", ""};
    ResultCounts counts;
    ASSERT_TRUE(database->PutResults(std::vector<KeptResult>{kept}, counts).Ok());
    // The trigger refuses only the third result, after the first two have already been written by
    // the same import.
    RunSql(folder / "numbrio.db", "CREATE TRIGGER refuse BEFORE INSERT ON results WHEN NEW.draw_date = '2026-12-22'"
                                  " BEGIN SELECT RAISE(ABORT, 'refused here'); END;");
    KeptResult changed = kept;
    changed.extra = "6 8";
    const std::vector<KeptResult> import{{"euromillions", "2026-12-15", "9 10 11 12 13", "1 2", ""}, changed,
                                         {"euromillions", "2026-12-22", "1 2 3 4 5", "1 2", ""}};
    const StoreStatus status = database->PutResults(import, counts);
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.reason.find("refused here"), std::string::npos) << status.reason;
    // A failed import leaves the counts at zero, and the reads below show neither the new draw nor
    // the corrected extra survived.
    EXPECT_EQ(counts.added + counts.replaced + counts.same, 0);
    std::vector<KeptResult> results;
    ASSERT_TRUE(database->ReadResults("euromillions", results).Ok());
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].extra, "6 7");
}

// ---------------------------------------------------------------- damaged files

TEST(LinesDatabase, DamagedFileIsMovedAsideToldOnceAndANewOneStarted) {
    // A real database of a few pages, to be cut short.
    TemporaryFolder source;
    {
        auto database = OpenOrFail(source / "numbrio.db");
        ASSERT_TRUE(database);
        // 3000 lines make a file of several pages, over 40000 bytes, so each cut below lands
        // inside real content.
        std::vector<KeptLine> lines(3000, Line("euromillions", "1 17 21 25 31", "7 8", 1));
        ASSERT_TRUE(database->Keep(lines).Ok());
    }
    const std::string whole = ReadBytes(source / "numbrio.db");
    ASSERT_GT(whole.size(), 40000U);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The third case overwrites the 4096 bytes from offset 8192 with 0xff and keeps the file's
    // length.
    const Case cases[] = {
        {"not a database at all", std::string(5000, 'x')},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"a damaged page", whole.substr(0, 8192) + std::string(4096, '\xff') + whole.substr(12288)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const auto file = folder / "numbrio.db";
        WriteBytes(file, c.bytes);
        // An empty journal file sits beside the damaged one; the check after opening shows it is
        // moved aside together with the database.
        WriteBytes(folder / "numbrio.db-wal", "");
        auto opening = LinesDatabase::Open(file);
        ASSERT_TRUE(opening.status.Ok()) << opening.status.reason;
        ASSERT_TRUE(opening.database);
        ASSERT_TRUE(opening.movedAside);
        EXPECT_EQ(opening.movedAside->parent_path(), folder.Path());
        // The damaged file stays in the same folder under a name beginning with the database's own
        // name and ".damaged-".
        EXPECT_NE(opening.movedAside->filename().string().find("numbrio.db.damaged-"), std::string::npos);
        EXPECT_EQ(ReadBytes(*opening.movedAside), c.bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(std::filesystem::exists(opening.movedAside->string() + "-wal"));
        // The new file works, and is told of no more.
        ASSERT_TRUE(opening.database->Keep(std::vector{Line("uklotto", "1 2 3 4 5 6", "", 5)}).Ok());
        // Closing before reopening makes the second open read the new file from disk, and
        // OpenOrFail requires that nothing is moved aside this time.
        opening.database.reset();
        auto again = OpenOrFail(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(OldestFirst(*again).size(), 1U);
    }
}

// ---------------------------------------------------------------- two writers

TEST(LinesDatabase, TwoProcessesKeepingAtOnceLoseNoLine) {
    TemporaryFolder folder;
    // The folder does not exist, so every writer races to create it, and Open must still succeed
    // in each (a child exits 6 if not).
    const auto file = folder / "data" / "numbrio.db"; // made by the racers themselves
    constexpr int kWriters = 3;
    constexpr int kLinesEach = 150;
    // Each child blocks reading this pipe. Once the parent closes both ends after forking all
    // writers, read returns 0 in every child together. A child exits 5 on any other read result
    // and 7 if a keep fails.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 0) { // everyone starts when the pipe closes
                ::_exit(5);
            }
            auto opening = LinesDatabase::Open(file);
            if (!opening.database) {
                ::_exit(6);
            }
            for (int i = 0; i < kLinesEach; ++i) {
                // One transaction a line: the most turns at the lock.
                const KeptLine line = Line("uklotto", std::to_string(writer) + " " + std::to_string(i), "", i);
                if (!opening.database->Keep(std::span(&line, 1)).Ok()) {
                    ::_exit(7);
                }
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t writer : writers) {
        const auto status = testing::WaitForChild(writer);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "writer ended with " << *status;
    }
    auto database = OpenOrFail(file);
    ASSERT_TRUE(database);
    std::vector<std::string> mains;
    for (const KeptLine& line : OldestFirst(*database)) {
        mains.push_back(line.main);
    }
    std::sort(mains.begin(), mains.end());
    mains.erase(std::unique(mains.begin(), mains.end()), mains.end());
    // 3 writers keeping 150 lines each must leave 450 distinct lines.
    EXPECT_EQ(mains.size(), static_cast<std::size_t>(kWriters * kLinesEach));
}

// ---------------------------------------------------------------- faults

TEST(LinesDatabase, FolderInPlaceOfTheFileOrOfItsFolder) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "numbrio.db");
    auto opening = LinesDatabase::Open(folder / "numbrio.db");
    EXPECT_FALSE(opening.database);
    // A folder where the file goes gives NotAFile with the system's text for it, and the folder is
    // left in place.
    EXPECT_EQ(Said(opening.status), Said(StoreError::NotAFile, "Is a directory"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "numbrio.db")) << "left as it was";

    WriteBytes(folder / "numbrio", "a file where the folder goes");
    // Here the path's parent is a regular file, which gives NotAFile with the system's "Not a
    // directory".
    opening = LinesDatabase::Open(folder / "numbrio" / "numbrio.db");
    EXPECT_FALSE(opening.database);
    EXPECT_EQ(Said(opening.status), Said(StoreError::NotAFile, "Not a directory"));
    EXPECT_EQ(ReadBytes(folder / "numbrio"), "a file where the folder goes");
}

TEST(LinesDatabase, UnreadableAndReadOnlyFilesAreToldWithTheSystemsReason) {
    TemporaryFolder folder;
    const auto file = folder / "numbrio.db";
    {
        auto database = OpenOrFail(file);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->Keep(std::vector{Line("uklotto", "1 2 3 4 5 6", "", 5)}).Ok());
    }
    const std::string before = ReadBytes(file);

    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The open runs as another user because root would pass the file's mode.
    EXPECT_EQ(InChild([&] { return Said(LinesDatabase::Open(file).status); }, true),
              Said(StoreError::Unreadable, "Permission denied"));

    // Readable, but neither the file nor its folder may be written.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The folder becomes 0755: the other user may enter and read it but not create files in it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    const std::string readOnly = InChild(
        [&] {
            auto opening = LinesDatabase::Open(file);
            if (!opening.database) {
                return Said(opening.status);
            }
            return Said(opening.database->Keep(std::vector{Line("uklotto", "1", "", 6)}));
        },
        true);
    // Only the prefix of error number and colon is compared, since the reason text depends on
    // where the write was refused.
    EXPECT_EQ(readOnly.substr(0, 2), Said(StoreError::ReadOnly, "")) << readOnly;
    EXPECT_GT(readOnly.size(), 2U) << "a reason is given";
    // Whatever failed, the file's bytes are exactly as they were before.
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(LinesDatabase, FullDiskLosesNothingKeptBefore) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a small file system of the test's own needs root";
    }
    TemporaryFolder folder;
    const auto small = folder / "small";
    std::filesystem::create_directory(small);
    // In a child with a mount table of its own, a 256 kB file system that fills.
    const std::string said = InChild([&]() -> std::string {
        // unshare gives the child a mount table of its own. Remounting the root private keeps the
        // tmpfs from appearing in the parent's view, and the mount vanishes when the child exits.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return std::string("no file system: ") + std::strerror(errno);
        }
        const auto file = small / "numbrio.db";
        std::string answer;
        {
            auto opening = LinesDatabase::Open(file);
            if (!opening.database || !opening.database->Keep(std::vector{Line("uklotto", "1", "", 5)}).Ok()) {
                return "cannot start: " + Said(opening.status);
            }
            // 20000 lines will not fit in 256 kB, so this Keep must run out of space.
            std::vector<KeptLine> many(20000, Line("euromillions", "1 17 21 25 31", "7 8", 9));
            answer = Said(opening.database->Keep(many));
        }
        // The first connection closed at the end of the block, so the reopen reads only what
        // reached the file.
        auto again = LinesDatabase::Open(file);
        if (!again.database) {
            return answer + " then " + Said(again.status);
        }
        for (const std::int64_t time : Times(OldestFirst(*again.database))) {
            answer += " " + std::to_string(time);
        }
        return answer;
    });
    // The line kept before is there; of the batch, nothing.
    EXPECT_EQ(said, Said(StoreError::DiskFull, "No space left on device") + " 5");
}

TEST(LinesDatabase, WriterGivesUpWithBusyWhenAnotherHoldsTheFileLong) {
    TemporaryFolder folder;
    const auto file = folder / "numbrio.db";
    // The file is created first and the returned store closed at once, so the holder opens an
    // existing database.
    ASSERT_TRUE(OpenOrFail(file));
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* connection = nullptr;
        sqlite3_open(file.c_str(), &connection);
        // BEGIN EXCLUSIVE takes the lock that every writer needs. The holder sleeps three seconds
        // past the store's patience, so the lock outlasts the wait, and the parent kills it
        // afterwards.
        sqlite3_exec(connection, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        const char ready = 'r';
        if (::write(held[1], &ready, 1) != 1) {
            ::_exit(2);
        }
        ::sleep(LinesDatabase::kBusyPatienceMs / 1000 + 3);
        ::_exit(0);
    }
    char ready = 0;
    // Waiting for the byte makes sure the lock is held before Keep starts.
    ASSERT_EQ(::read(held[0], &ready, 1), 1);
    auto database = OpenOrFail(file);
    ASSERT_TRUE(database);
    const auto started = std::chrono::steady_clock::now();
    const StoreStatus status = database->Keep(std::vector{Line("uklotto", "1", "", 1)});
    EXPECT_EQ(status.error, StoreError::Busy) << status.reason;
    // Half a second of slack allows for timing between the busy retries; giving up much earlier
    // than the patience fails the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(LinesDatabase::kBusyPatienceMs - 500))
        << "gave up before its patience";
    // StoreFaultText's message for the user names the file that was busy.
    EXPECT_NE(StoreFaultText(status, file).find(file.string()), std::string::npos);
    ::kill(holder, SIGKILL);
    testing::WaitForChild(holder);
}

} // namespace
} // namespace numbrio
