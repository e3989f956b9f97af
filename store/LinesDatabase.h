#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The user's kept lines and lottery results, in one SQLite database in the
// user's data folder. Nothing here throws but std::bad_alloc: every fault comes
// back as a StoreStatus, so a window can say it and go on drawing.
//
// One LinesDatabase is used from one thread at a time; two of them (in two
// threads or two processes) may use the same file at once: a writer waits up to
// kBusyPatience for the other, and neither loses a line.
namespace numbrio {

// ---- Where the database lives

// $XDG_DATA_HOME/numbrio when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/numbrio (the home folder of the user database when HOME is
// not set). Nothing is made.
std::filesystem::path LinesFolder();
// LinesFolder()/numbrio.db.
std::filesystem::path LinesDatabasePath();

// ---- Faults

enum class StoreError {
    None,
    Unreadable, // the file or its folder may not be read or opened (permissions, a missing parent)
    NotAFile,   // a folder or something else that is no regular file stands where the file goes
    ReadOnly,   // the file, its folder or the file system may not be written
    DiskFull,   // no room left on the disk (or past the file-size limit)
    Busy,       // another program held the database longer than kBusyPatience
    Damaged,    // damaged in a way found only in use, or damaged and it could not be moved aside
    Failed,     // anything else: the reason says what
};

// What became of a call: None, or the fault with the system's reason in words
// ("Permission denied", "database or disk is full"), ready to be shown.
struct StoreStatus {
    StoreError error = StoreError::None;
    std::string reason;

    bool Ok() const { return error == StoreError::None; }
};

// The fault as one sentence for a message box or a terminal: what could not be
// done with which file, and why. Empty when the status is Ok.
std::string StoreFaultText(const StoreStatus& status, const std::filesystem::path& file);

// ---- Lines

enum class LineOrigin { Window, Terminal };

// "window" or "terminal", as stored and as the JSON form says it.
std::string_view OriginName(LineOrigin origin);

// One kept line. main and extra are the numbers as shown, one blank between two
// ("1 17 21 25 31", "7 8"); extra is "" for a game without extra balls.
struct KeptLine {
    std::int64_t id = 0; // given by the database; ignored by Keep
    std::string game;    // the game's key, "euromillions"
    std::string main;
    std::string extra;
    std::int64_t drawnUtcMs = 0; // milliseconds since 1970-01-01 00:00 UTC
    LineOrigin origin = LineOrigin::Window;
};

// Which lines a count or a read takes: all of them by default.
struct LineFilter {
    std::optional<std::string> game;        // one game's key, matched exactly
    std::optional<std::int64_t> fromUtcMs;  // drawn at or after
    std::optional<std::int64_t> untilUtcMs; // drawn before
};

// Where a page of the newest-first order ends: the next page starts after it.
// Pages found this way cost the same at the start and at the end of 100,000
// lines, and a line kept meanwhile never shifts one line onto two pages.
struct PageMark {
    std::int64_t drawnUtcMs = 0;
    std::int64_t id = 0;
};

// Rows read, and the rows passed over because they could not be read (a number
// where text belongs, an unknown origin, numbers that are not numbers). Such rows
// stay in the file untouched.
struct ReadCounts {
    std::int64_t read = 0;
    std::int64_t skipped = 0;
};

// ---- Results of real draws

// One published result. draw_date is "YYYY-MM-DD"; the numbers as in KeptLine;
// bonus "" when the game has none.
struct KeptResult {
    std::string game;
    std::string drawDate;
    std::string main;
    std::string extra;
    std::string bonus;
};

// What PutResult found for the game and date.
enum class ResultChange {
    New,     // none was kept: it is now
    Same,    // the same numbers were kept: nothing written
    Changed, // other numbers were kept: replaced by these
};

// What keeping one result would do, found before anything is written, so that a
// changed result can be shown beside the one it would replace.
struct PlannedResult {
    ResultChange change = ResultChange::New;
    std::optional<KeptResult> kept; // the result kept now for the same game and date
};

// What PutResults did.
struct ResultCounts {
    std::int64_t added = 0;
    std::int64_t same = 0;
    std::int64_t replaced = 0;
};

class LinesDatabase {
public:
    // How long a writer waits for another before it gives up with Busy.
    static constexpr int kBusyPatienceMs = 5000;

    struct Opening {
        std::unique_ptr<LinesDatabase> database; // null when it could not be opened
        StoreStatus status;
        // Set when the file found was damaged, truncated or no database: it (with
        // its -wal and -shm) was renamed to this name beside it, never deleted, and
        // a new database was started. The caller tells the user once.
        std::optional<std::filesystem::path> movedAside;
    };

    // Opens the database at file, making it and its folder (mode 0700) when
    // missing, and the tables of the current schema; checks an existing one
    // (quick_check) and sets a damaged one aside as Opening::movedAside says.
    static Opening Open(const std::filesystem::path& file);

    ~LinesDatabase();
    LinesDatabase(const LinesDatabase&) = delete;
    LinesDatabase& operator=(const LinesDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Keeps the lines in one transaction: all are kept or none. Once it returns
    // Ok they survive a crash or a power cut.
    StoreStatus Keep(std::span<const KeptLine> lines);

    // How many lines the filter takes.
    StoreStatus Count(const LineFilter& filter, std::int64_t& count);

    // Up to limit lines of the filter, newest first (by time, then by id), after
    // the mark (from the newest when there is none), appended to page. The last
    // line appended gives the next page's mark.
    StoreStatus ReadPage(const LineFilter& filter, const std::optional<PageMark>& after, std::int64_t limit,
                         std::vector<KeptLine>& page, ReadCounts& counts);

    // Every line of the filter, oldest first, handed to visit one at a time (the
    // memory of one line, however many are kept); visit returns false to stop.
    StoreStatus ForEachOldestFirst(const LineFilter& filter, const std::function<bool(const KeptLine&)>& visit,
                                   ReadCounts& counts);

    // Deletes the lines with these ids (ids not kept are no fault), in one transaction.
    StoreStatus Delete(std::span<const std::int64_t> ids, std::int64_t& deleted);
    // Deletes every line (results stay).
    StoreStatus Clear(std::int64_t& deleted);
    // Deletes the oldest lines beyond the newest keepNewest; 0 keeps all.
    StoreStatus Prune(std::int64_t keepNewest, std::int64_t& deleted);

    // Keeps a result of a game's draw, saying whether it was new, the same as
    // the one kept, or changed it.
    StoreStatus PutResult(const KeptResult& result, ResultChange& change);
    // Keeps many results in one transaction: all are kept or none, and the counts
    // stay zero unless all were.
    StoreStatus PutResults(std::span<const KeptResult> results, ResultCounts& counts);
    // The result kept for the game's draw of that date, if any.
    StoreStatus FindResult(std::string_view game, std::string_view drawDate, std::optional<KeptResult>& found);
    // What PutResults would do with each result, in their order; nothing is written.
    StoreStatus PlanResults(std::span<const KeptResult> results, std::vector<PlannedResult>& plan);
    // The results kept for the game, newest draw date first, appended to results.
    StoreStatus ReadResults(std::string_view game, std::vector<KeptResult>& results);

private:
    LinesDatabase(sqlite3* connection, std::filesystem::path file);

    struct Statements;
    sqlite3* connection_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
};

} // namespace numbrio
