/*
 * Keeps drawn lines and draw results in an SQLite file under the user's data folder. Open makes
 * the folder, opens the file in WAL mode, checks it and lays down the schema. A file that fails
 * the check is renamed aside with its journal files and then opened once more as a new file. Each
 * method prepares its SQL once through NUMBRIO_PREPARE, keeps the statement in Statements by its
 * text, and resets it when its scope ends. Writes of several rows run inside one Transaction.
 * Every failure comes back as a StoreStatus: FromSqlite or FromErrno decide its kind, and
 * StoreFaultText words it for the user.
 */
#include "store/LinesDatabase.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace numbrio {

namespace {

// The user_version a file must hold. A lower version gets the schema, and a higher one is refused
// as a newer program's file.
constexpr int kSchemaVersion = 1;
constexpr char kDatabaseName[] = "numbrio.db";

// Version 1. Later versions add to it in Migrate, keyed by user_version.
constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS lines("
    " id INTEGER PRIMARY KEY, game TEXT NOT NULL, main TEXT NOT NULL, extra TEXT NOT NULL,"
    " drawn_utc_ms INTEGER NOT NULL, origin TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS lines_by_time ON lines(drawn_utc_ms);"
    "CREATE INDEX IF NOT EXISTS lines_by_game ON lines(game, drawn_utc_ms);"
    "CREATE TABLE IF NOT EXISTS results("
    " game TEXT NOT NULL, draw_date TEXT NOT NULL, main TEXT NOT NULL, extra TEXT NOT NULL,"
    " bonus TEXT NOT NULL, PRIMARY KEY(game, draw_date));";

// A relative or missing value counts as unset, so a relative HOME or XDG_DATA_HOME is never used.
std::filesystem::path AbsoluteOrEmpty(const char* text) {
    if (text == nullptr) {
        return {};
    }
    std::filesystem::path path(text);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    // HOME comes first when it is absolute. Otherwise the effective user's password entry is used,
    // and the result is empty when neither gives an absolute folder.
    if (auto home = AbsoluteOrEmpty(std::getenv("HOME")); !home.empty()) {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return AbsoluteOrEmpty(found->pw_dir);
    }
    return {};
}

// errno 0 gives a status with no error. Any errno not named below gives Failed, with the system's
// own words for it as the reason.
StoreStatus FromErrno(int error) {
    StoreError kind = StoreError::Failed;
    switch (error) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
    case ENOENT:
        kind = StoreError::Unreadable;
        break;
    case EISDIR:
    case ENOTDIR:
    case EEXIST:
        kind = StoreError::NotAFile;
        break;
    case EROFS:
        kind = StoreError::ReadOnly;
        break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        kind = StoreError::DiskFull;
        break;
    default:
        break;
    }
    return {kind, std::strerror(error)};
}

// The fault of an SQLite call: its code says what kind, the system's errno (when
// a system call failed) says why in the words a user knows.
StoreStatus FromSqlite(sqlite3* connection, int code) {
    // The low byte is the primary code, so an extended code such as SQLITE_IOERR_WRITE falls into
    // the SQLITE_IOERR case.
    const int primary = code & 0xff;
    const int systemError = connection != nullptr ? sqlite3_system_errno(connection) : 0;
    std::string reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    if (systemError != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
                             primary == SQLITE_READONLY || primary == SQLITE_PERM)) {
        reason = std::strerror(systemError);
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {StoreError::Busy, reason};
    case SQLITE_READONLY:
        return {StoreError::ReadOnly, reason};
    case SQLITE_FULL:
        // SQLite says it for a write that found no room, and forgets the errno.
        return {StoreError::DiskFull, systemError != 0 ? reason : std::strerror(ENOSPC)};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {StoreError::Damaged, reason};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        if (systemError == EROFS) {
            return {StoreError::ReadOnly, reason};
        }
        // A permission or open failure counts as ReadOnly on a read-only file system and as
        // NotAFile for a folder. Anything else counts as Unreadable.
        return {systemError == EISDIR ? StoreError::NotAFile : StoreError::Unreadable, reason};
    case SQLITE_IOERR:
        if (systemError != 0) {
            StoreStatus status = FromErrno(systemError);
            // EACCES or EPERM during an I/O error other than a read means the file could not be
            // written. For example, SQLITE_IOERR_WRITE with EACCES gives ReadOnly.
            if (status.error == StoreError::Unreadable && code != SQLITE_IOERR_READ) {
                status.error = StoreError::ReadOnly;
            }
            return status;
        }
        return {StoreError::Failed, reason};
    default:
        return {StoreError::Failed, reason};
    }
}

// Only a damaged file or a file that is not a database leads Open to set the file aside and start
// again.
bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Makes the folder and those above it that are missing; the last one private to
// the user, as the XDG base directory rules ask of a data folder.
int MakeFolder(const std::filesystem::path& folder) {
    struct stat status {};
    // A path that exists but is not a folder gives ENOTDIR. Only a missing path, ENOENT, goes on
    // to be made.
    if (::stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // The parents are made first, stopping at the root, where the parent path equals the path
    // itself.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (const int error = MakeFolder(folder.parent_path())) {
            return error;
        }
    }
    // EEXIST is allowed because another program may make the folder between the stat and this
    // mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

std::string Stamp() {
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    // Local time as year, month, day, then hour, minute, second, with no blanks, so that it can
    // sit in a file name.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its journal files aside under a dated name that no file
// has yet; returns the new name of the file, or the errno of the failure.
std::variant<std::filesystem::path, int> MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + Stamp();
    std::string aside = base;
    // A name is taken while the main file or its log already exists under it, and the second try
    // adds "-2", the third "-3".
    for (int attempt = 2; ::access(aside.c_str(), F_OK) == 0 || ::access((aside + "-wal").c_str(), F_OK) == 0;
         ++attempt) {
        aside = base + "-" + std::to_string(attempt);
    }
    // The journal files first: a main file without its log is never left under the
    // old name to be read as if whole.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = file.string() + suffix;
        if (::rename(from.c_str(), (aside + suffix).c_str()) != 0 && errno != ENOENT) {
            return errno;
        }
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        // ENOENT is allowed here too, so a file that is already gone still counts as moved.
        if (errno != ENOENT) { // another program set it aside first: nothing more to move
            return errno;
        }
    }
    return std::filesystem::path(aside);
}

// A statement's reset when the scope that used it ends, so that no read stays open.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    ~Use() {
        // Resetting releases the read, and clearing the bindings stops one call's values from
        // carrying into the next statement that uses them.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view only has to live until the bind
    // returns.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Numbers as stored: decimal numbers, one blank between two.
bool IsNumberList(std::string_view text, bool mayBeEmpty) {
    if (text.empty()) {
        return mayBeEmpty;
    }
    bool digitBefore = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == ' ' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is taken before the byte count, as SQLite needs, and a NULL column gives an empty
    // view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string_view() : std::string_view(text, sqlite3_column_bytes(statement, column));
}

// The line of a row of "id, game, main, extra, drawn_utc_ms, origin"; false for a row
// that does not hold one.
bool ReadLine(sqlite3_stmt* statement, KeptLine& line) {
    // The types are checked before any value is read, so a row with a NULL or a text time is
    // skipped rather than read as 0.
    if (sqlite3_column_type(statement, 1) != SQLITE_TEXT || sqlite3_column_type(statement, 2) != SQLITE_TEXT ||
        sqlite3_column_type(statement, 3) != SQLITE_TEXT || sqlite3_column_type(statement, 4) != SQLITE_INTEGER ||
        sqlite3_column_type(statement, 5) != SQLITE_TEXT) {
        return false;
    }
    const std::string_view origin = ColumnText(statement, 5);
    if (origin == OriginName(LineOrigin::Window)) {
        line.origin = LineOrigin::Window;
    } else if (origin == OriginName(LineOrigin::Terminal)) {
        line.origin = LineOrigin::Terminal;
    } else {
        return false;
    }
    // The fields are filled before the final checks, so after a false return the line may be
    // partly overwritten and must not be used.
    line.id = sqlite3_column_int64(statement, 0);
    line.game = ColumnText(statement, 1);
    line.main = ColumnText(statement, 2);
    line.extra = ColumnText(statement, 3);
    line.drawnUtcMs = sqlite3_column_int64(statement, 4);
    // A line needs a game key and at least one main number, while the extra numbers may be empty.
    return !line.game.empty() && IsNumberList(line.main, false) && IsNumberList(line.extra, true);
}

constexpr char kLineColumns[] = "SELECT id, game, main, extra, drawn_utc_ms, origin FROM lines ";

// The conditions of the filter, on ?1 from, ?2 until and ?3 the game, only those
// given: a row whose time is no number then still comes, to be counted as one that
// cannot be read.
std::string Where(const LineFilter& filter) {
    // "WHERE 1" lets each condition begin with AND, whichever ones are given. Each mix of
    // conditions makes its own SQL text, and so its own cached statement.
    std::string where = "WHERE 1 ";
    if (filter.fromUtcMs) {
        where += "AND drawn_utc_ms >= ?1 ";
    }
    if (filter.untilUtcMs) {
        where += "AND drawn_utc_ms < ?2 ";
    }
    if (filter.game) {
        where += "AND game = ?3 ";
    }
    return where;
}

void BindFilter(sqlite3_stmt* statement, const LineFilter& filter) {
    if (filter.fromUtcMs) {
        // The parameters are numbered, so a condition left out leaves its number unbound and
        // unused in the SQL.
        sqlite3_bind_int64(statement, 1, *filter.fromUtcMs);
    }
    if (filter.untilUtcMs) {
        sqlite3_bind_int64(statement, 2, *filter.untilUtcMs);
    }
    if (filter.game) {
        BindText(statement, 3, *filter.game);
    }
}

} // namespace

std::filesystem::path LinesFolder() {
    if (auto data = AbsoluteOrEmpty(std::getenv("XDG_DATA_HOME")); !data.empty()) {
        return data / "numbrio";
    }
    return HomeFolder() / ".local" / "share" / "numbrio";
}

std::filesystem::path LinesDatabasePath() {
    return LinesFolder() / kDatabaseName;
}

std::string StoreFaultText(const StoreStatus& status, const std::filesystem::path& file) {
    const std::string name = file.string();
    switch (status.error) {
    case StoreError::None:
        return {};
    case StoreError::Unreadable:
        return "cannot open the lines kept in " + name + ": " + status.reason;
    case StoreError::NotAFile:
        return "cannot keep lines in " + name + ", which is not a file: " + status.reason;
    case StoreError::ReadOnly:
        return "cannot keep lines in " + name + ", which may not be written: " + status.reason;
    case StoreError::DiskFull:
        return "cannot keep lines in " + name + ", the disk is full: " + status.reason;
    case StoreError::Busy:
        return "cannot use " + name + ", which another program holds: " + status.reason;
    case StoreError::Damaged:
        return "the lines kept in " + name + " are damaged: " + status.reason;
    case StoreError::Failed:
        break;
    }
    return "cannot use the lines kept in " + name + ": " + status.reason;
}

std::string_view OriginName(LineOrigin origin) {
    // Any value other than Terminal gives "window". ReadLine accepts only these two words back.
    return origin == LineOrigin::Terminal ? "terminal" : "window";
}

// ---- The connection

struct LinesDatabase::Statements {
    // The map is keyed by the full SQL text, so Prepared finds a statement only when its text
    // matches exactly.
    std::unordered_map<std::string, sqlite3_stmt*> prepared;

    ~Statements() {
        for (auto& [sql, statement] : prepared) {
            sqlite3_finalize(statement);
        }
    }
};

namespace {

// One statement of text without bound values run to its end.
int Execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

struct Connection {
    sqlite3* handle = nullptr;
    int code = SQLITE_OK;
    ~Connection() { sqlite3_close_v2(handle); }
    sqlite3* Release() { return std::exchange(handle, nullptr); }
};

// Opens and checks the file, making the tables a new one needs. code is left as the
// first failure.
void OpenChecked(const std::filesystem::path& file, Connection& connection) {
    // The file is created when it is missing. NOMUTEX leaves the handle without its own lock, so
    // one LinesDatabase must be used from one thread at a time.
    connection.code = sqlite3_open_v2(file.c_str(), &connection.handle,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (connection.code != SQLITE_OK) {
        return;
    }
    sqlite3* db = connection.handle;
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed its check, closing must not write the log into it:
    // a damaged file is set aside as it was found, its log beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A second writer (another window, the terminal) waits its turn rather than fail.
    sqlite3_busy_timeout(db, LinesDatabase::kBusyPatienceMs);
    // WAL lets the window read while another program writes; synchronous=FULL syncs
    // the log at every commit, so a line kept once survives a crash or a power cut
    // (NORMAL would be quicker and could lose the last commits to a power cut).
    if ((connection.code = Execute(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (connection.code = Execute(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
        return;
    }
    sqlite3_stmt* check = nullptr;
    connection.code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (connection.code != SQLITE_OK) {
        return;
    }
    bool whole = true;
    // quick_check gives the single row "ok" for a sound file; any other row marks it as damaged.
    while ((connection.code = sqlite3_step(check)) == SQLITE_ROW) {
        whole = whole && ColumnText(check, 0) == "ok";
    }
    sqlite3_finalize(check);
    if (connection.code != SQLITE_DONE) {
        return;
    }
    if (!whole) {
        connection.code = SQLITE_CORRUPT;
        return;
    }
    // The check passed, so closing may now checkpoint the log into the file again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_stmt* version = nullptr;
    if ((connection.code = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr)) != SQLITE_OK) {
        return;
    }
    connection.code = sqlite3_step(version);
    // -1 means the version could not be read, and the failing code stays in connection.code.
    const int found = connection.code == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
    sqlite3_finalize(version);
    if (found < 0) {
        return;
    }
    // The failing code was cleared above, so an equal version returns SQLITE_OK.
    connection.code = SQLITE_OK;
    if (found == kSchemaVersion) {
        return;
    }
    if (found > kSchemaVersion) {
        // An error code is set here for a file that opened fine, so Open tells it apart by a
        // system errno of 0.
        connection.code = SQLITE_CANTOPEN; // told by the caller: a newer program's file
        return;
    }
    // Two programs starting a new file at once: the second finds the tables made.
    const std::string create = std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA user_version=" +
                               std::to_string(kSchemaVersion) + ";COMMIT;";
    if ((connection.code = Execute(db, create.c_str())) != SQLITE_OK) {
        // A failed statement can leave the BEGIN open, and the rollback ends it before the handle
        // is closed.
        Execute(db, "ROLLBACK");
    }
}

} // namespace

LinesDatabase::Opening LinesDatabase::Open(const std::filesystem::path& file) {
    Opening opening;
    // The folder is made before the file is opened, so the first run creates the data folder.
    if (const int error = MakeFolder(file.parent_path())) {
        opening.status = FromErrno(error);
        return opening;
    }
    // SQLite would say only that it cannot open a folder or a pipe.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        opening.status = {StoreError::NotAFile, std::strerror(S_ISDIR(status.st_mode) ? EISDIR : EINVAL)};
        return opening;
    }
    // At most two tries. The second try follows only when the first found damage and the file was
    // moved aside, so that it opens a new, empty file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Connection connection;
        OpenChecked(file, connection);
        if (connection.code == SQLITE_OK) {
            opening.database.reset(new LinesDatabase(connection.Release(), file));
            opening.status = {};
            return opening;
        }
        if (connection.code == SQLITE_CANTOPEN && connection.handle != nullptr &&
            sqlite3_system_errno(connection.handle) == 0) {
            opening.status = {StoreError::Failed, "made by a newer version of the program"};
            return opening;
        }
        opening.status = FromSqlite(connection.handle, connection.code);
        if (!IsDamage(connection.code) || attempt > 0) {
            return opening;
        }
        // The handle is closed before the rename, so no open connection still holds the file being
        // moved.
        sqlite3_close_v2(connection.Release());
        auto aside = MoveAside(file);
        if (const int* error = std::get_if<int>(&aside)) {
            opening.status = {StoreError::Damaged, std::strerror(*error)};
            return opening;
        }
        // The caller learns where the damaged file went, even though the status ends as success.
        opening.movedAside = std::get<std::filesystem::path>(aside);
    }
    return opening;
}

LinesDatabase::LinesDatabase(sqlite3* connection, std::filesystem::path file)
    : connection_(connection), file_(std::move(file)), statements_(std::make_unique<Statements>()) {}

LinesDatabase::~LinesDatabase() {
    // The statements are finalized before the connection closes, so that the close can free the
    // handle at once.
    statements_.reset();
    sqlite3_close_v2(connection_);
}

namespace {

// The statement of this text, prepared at its first use and kept.
sqlite3_stmt* Prepared(sqlite3* connection, std::unordered_map<std::string, sqlite3_stmt*>& prepared,
                       const std::string& sql, int& code) {
    if (const auto found = prepared.find(sql); found != prepared.end()) {
        code = SQLITE_OK;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    // PERSISTENT tells SQLite that the statement is kept for many uses. A failed prepare is not
    // cached, so the next call tries again.
    code = sqlite3_prepare_v3(connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        return nullptr;
    }
    prepared.emplace(sql, statement);
    return statement;
}

// Runs a statement that returns no rows.
int StepToEnd(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    // A row counts as success, so a write that also returns rows is not taken as a fault.
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

} // namespace

// The macro returns a StoreStatus from the calling method when the prepare fails. It relies on
// that method's connection_ and statements_, and its Use resets the statement when the method
// ends.
#define NUMBRIO_PREPARE(name, sql)                                                                  \
    int code_##name = SQLITE_OK;                                                                    \
    sqlite3_stmt* name = Prepared(connection_, statements_->prepared, (sql), code_##name);         \
    if (name == nullptr) {                                                                          \
        return FromSqlite(connection_, code_##name);                                                \
    }                                                                                               \
    const Use use_##name(name)

namespace {

// A write transaction: taken at once (BEGIN IMMEDIATE), so that two writers queue
// at the start rather than one failing midway; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* connection) : connection_(connection) {
        code_ = Execute(connection_, "BEGIN IMMEDIATE");
        open_ = code_ == SQLITE_OK;
    }
    ~Transaction() {
        if (open_) {
            Execute(connection_, "ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int Code() const { return code_; }
    int Commit() {
        code_ = Execute(connection_, "COMMIT");
        // A failed COMMIT that leaves the transaction open, as a busy one can, keeps open_ set, so
        // the destructor still rolls it back.
        open_ = code_ != SQLITE_OK && sqlite3_get_autocommit(connection_) == 0;
        return code_;
    }

private:
    sqlite3* connection_;
    int code_ = SQLITE_OK;
    bool open_ = false;
};

} // namespace

StoreStatus LinesDatabase::Keep(std::span<const KeptLine> lines) {
    // An empty span writes nothing and takes no transaction.
    if (lines.empty()) {
        return {};
    }
    NUMBRIO_PREPARE(insert,
                    "INSERT INTO lines(game, main, extra, drawn_utc_ms, origin) VALUES(?1, ?2, ?3, ?4, ?5)");
    Transaction transaction(connection_);
    if (transaction.Code() != SQLITE_OK) {
        return FromSqlite(connection_, transaction.Code());
    }
    for (const KeptLine& line : lines) {
        BindText(insert, 1, line.game);
        BindText(insert, 2, line.main);
        BindText(insert, 3, line.extra);
        sqlite3_bind_int64(insert, 4, line.drawnUtcMs);
        BindText(insert, 5, OriginName(line.origin));
        const int code = StepToEnd(insert);
        if (code != SQLITE_OK) {
            return FromSqlite(connection_, code); // before the reset clears the reason
        }
        // The next line's binds replace these, so only a reset is needed between rows.
        sqlite3_reset(insert);
    }
    // Nothing is kept unless the commit succeeds: any earlier return rolls back every line of the
    // batch.
    if (const int code = transaction.Commit(); code != SQLITE_OK) {
        return FromSqlite(connection_, code);
    }
    return {};
}

StoreStatus LinesDatabase::Count(const LineFilter& filter, std::int64_t& count) {
    count = 0;
    NUMBRIO_PREPARE(select, "SELECT count(*) FROM lines " + Where(filter));
    BindFilter(select, filter);
    const int code = sqlite3_step(select);
    if (code != SQLITE_ROW) {
        return FromSqlite(connection_, code);
    }
    count = sqlite3_column_int64(select, 0);
    return {};
}

StoreStatus LinesDatabase::ReadPage(const LineFilter& filter, const std::optional<PageMark>& after,
                                    std::int64_t limit, std::vector<KeptLine>& page, ReadCounts& counts) {
    // Keyset paging: after the last (time, id) of the previous page, rows strictly older come
    // next. Ties in time are ordered by id, so no row is repeated or skipped across pages.
    NUMBRIO_PREPARE(select, kLineColumns + Where(filter) + (after ? "AND (drawn_utc_ms, id) < (?4, ?5) " : "") +
                                "ORDER BY drawn_utc_ms DESC, id DESC LIMIT ?6");
    BindFilter(select, filter);
    if (after) {
        sqlite3_bind_int64(select, 4, after->drawnUtcMs);
        sqlite3_bind_int64(select, 5, after->id);
    }
    // A negative limit is raised to 0, because SQLite reads a negative LIMIT as no limit.
    sqlite3_bind_int64(select, 6, std::max<std::int64_t>(limit, 0));
    KeptLine line;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        if (ReadLine(select, line)) {
            // Lines are appended and counts are added to, so a caller can gather several pages
            // into the same vector and counts.
            page.push_back(line);
            ++counts.read;
        } else {
            ++counts.skipped;
        }
    }
    return code == SQLITE_DONE ? StoreStatus{} : FromSqlite(connection_, code);
}

StoreStatus LinesDatabase::ForEachOldestFirst(const LineFilter& filter,
                                              const std::function<bool(const KeptLine&)>& visit,
                                              ReadCounts& counts) {
    NUMBRIO_PREPARE(select, kLineColumns + Where(filter) + "ORDER BY drawn_utc_ms, id");
    BindFilter(select, filter);
    KeptLine line;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        if (!ReadLine(select, line)) {
            ++counts.skipped;
            continue;
        }
        ++counts.read;
        // A visit that returns false stops the walk early with success.
        if (!visit(line)) {
            return {};
        }
    }
    return code == SQLITE_DONE ? StoreStatus{} : FromSqlite(connection_, code);
}

StoreStatus LinesDatabase::Delete(std::span<const std::int64_t> ids, std::int64_t& deleted) {
    deleted = 0;
    NUMBRIO_PREPARE(remove, "DELETE FROM lines WHERE id = ?1");
    Transaction transaction(connection_);
    if (transaction.Code() != SQLITE_OK) {
        return FromSqlite(connection_, transaction.Code());
    }
    for (const std::int64_t id : ids) {
        sqlite3_bind_int64(remove, 1, id);
        const int code = StepToEnd(remove);
        if (code != SQLITE_OK) {
            return FromSqlite(connection_, code); // before the reset clears the reason
        }
        sqlite3_reset(remove);
        // Each id adds the rows it removed. An id that is missing, or repeated after its first
        // delete, adds 0.
        deleted += sqlite3_changes64(connection_);
    }
    if (const int code = transaction.Commit(); code != SQLITE_OK) {
        // The commit failed and the rollback removed nothing, so the count goes back to 0.
        deleted = 0;
        return FromSqlite(connection_, code);
    }
    return {};
}

StoreStatus LinesDatabase::Clear(std::int64_t& deleted) {
    deleted = 0;
    NUMBRIO_PREPARE(remove, "DELETE FROM lines");
    // One DELETE statement, so SQLite's autocommit makes it all or nothing without a Transaction.
    if (const int code = StepToEnd(remove); code != SQLITE_OK) {
        return FromSqlite(connection_, code);
    }
    deleted = sqlite3_changes64(connection_);
    return {};
}

StoreStatus LinesDatabase::Prune(std::int64_t keepNewest, std::int64_t& deleted) {
    deleted = 0;
    // A keepNewest of 0 or less deletes nothing and does not clear the store.
    if (keepNewest <= 0) {
        return {};
    }
    NUMBRIO_PREPARE(remove, "DELETE FROM lines WHERE id IN (SELECT id FROM lines"
                            " ORDER BY drawn_utc_ms DESC, id DESC LIMIT -1 OFFSET ?1)");
    sqlite3_bind_int64(remove, 1, keepNewest);
    if (const int code = StepToEnd(remove); code != SQLITE_OK) {
        return FromSqlite(connection_, code);
    }
    deleted = sqlite3_changes64(connection_);
    return {};
}

StoreStatus LinesDatabase::PutResult(const KeptResult& result, ResultChange& change) {
    ResultCounts counts;
    const StoreStatus status = PutResults(std::span(&result, 1), counts);
    // Replaced counts first, then same, and New otherwise.
    change = counts.replaced > 0 ? ResultChange::Changed : counts.same > 0 ? ResultChange::Same : ResultChange::New;
    return status;
}

StoreStatus LinesDatabase::FindResult(std::string_view game, std::string_view drawDate,
                                      std::optional<KeptResult>& found) {
    found.reset();
    NUMBRIO_PREPARE(select, "SELECT main, extra, bonus FROM results WHERE game = ?1 AND draw_date = ?2");
    BindText(select, 1, game);
    BindText(select, 2, drawDate);
    const int code = sqlite3_step(select);
    // Only the first row is read, since game and draw_date form the table's primary key.
    if (code == SQLITE_ROW) {
        found = KeptResult{std::string(game), std::string(drawDate), std::string(ColumnText(select, 0)),
                           std::string(ColumnText(select, 1)), std::string(ColumnText(select, 2))};
        return {};
    }
    return code == SQLITE_DONE ? StoreStatus{} : FromSqlite(connection_, code);
}

namespace {

ResultChange ChangeOf(const std::optional<KeptResult>& kept, const KeptResult& result) {
    if (!kept) {
        return ResultChange::New;
    }
    // Only the numbers are compared; game and date already matched when kept was found.
    const bool same = kept->main == result.main && kept->extra == result.extra && kept->bonus == result.bonus;
    return same ? ResultChange::Same : ResultChange::Changed;
}

} // namespace

// Reports what PutResults would do with each result, without writing anything.
StoreStatus LinesDatabase::PlanResults(std::span<const KeptResult> results, std::vector<PlannedResult>& plan) {
    plan.clear();
    for (const KeptResult& result : results) {
        PlannedResult planned;
        if (const StoreStatus status = FindResult(result.game, result.drawDate, planned.kept); !status.Ok()) {
            plan.clear();
            return status;
        }
        // A date given twice: the second meets the first as the import would keep it.
        for (auto earlier = plan.size(); earlier-- > 0;) {
            const KeptResult& before = results[earlier];
            if (before.game == result.game && before.drawDate == result.drawDate) {
                planned.kept = before;
                break;
            }
        }
        planned.change = ChangeOf(planned.kept, result);
        plan.push_back(std::move(planned));
    }
    return {};
}

StoreStatus LinesDatabase::PutResults(std::span<const KeptResult> results, ResultCounts& counts) {
    counts = {};
    if (results.empty()) {
        return {};
    }
    NUMBRIO_PREPARE(put, "INSERT OR REPLACE INTO results(game, draw_date, main, extra, bonus)"
                         " VALUES(?1, ?2, ?3, ?4, ?5)");
    Transaction transaction(connection_);
    if (transaction.Code() != SQLITE_OK) {
        return FromSqlite(connection_, transaction.Code());
    }
    ResultCounts done;
    for (const KeptResult& result : results) {
        std::optional<KeptResult> kept;
        // Inside this transaction the lookup sees rows this loop has already written, so a
        // repeated date is judged as PlanResults judges it.
        if (const StoreStatus status = FindResult(result.game, result.drawDate, kept); !status.Ok()) {
            return status;
        }
        const ResultChange change = ChangeOf(kept, result);
        if (change == ResultChange::Same) {
            ++done.same;
            // An unchanged result is not written again.
            continue;
        }
        // INSERT OR REPLACE on the (game, draw_date) key writes a new row or overwrites the old
        // one, and counts the result as added or replaced.
        ++(change == ResultChange::New ? done.added : done.replaced);
        BindText(put, 1, result.game);
        BindText(put, 2, result.drawDate);
        BindText(put, 3, result.main);
        BindText(put, 4, result.extra);
        BindText(put, 5, result.bonus);
        if (const int code = StepToEnd(put); code != SQLITE_OK) {
            return FromSqlite(connection_, code); // before the reset clears the reason
        }
        sqlite3_reset(put);
    }
    if (const int code = transaction.Commit(); code != SQLITE_OK) {
        return FromSqlite(connection_, code);
    }
    // The counts are given only after the commit, so a failed import reports zero everywhere.
    counts = done;
    return {};
}

StoreStatus LinesDatabase::ReadResults(std::string_view game, std::vector<KeptResult>& results) {
    NUMBRIO_PREPARE(select, "SELECT draw_date, main, extra, bonus FROM results WHERE game = ?1"
                            " ORDER BY draw_date DESC");
    BindText(select, 1, game);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        // Results are appended, so the vector is not cleared first.
        results.push_back({std::string(game), std::string(ColumnText(select, 0)), std::string(ColumnText(select, 1)),
                           std::string(ColumnText(select, 2)), std::string(ColumnText(select, 3))});
    }
    return code == SQLITE_DONE ? StoreStatus{} : FromSqlite(connection_, code);
}

#undef NUMBRIO_PREPARE

} // namespace numbrio
