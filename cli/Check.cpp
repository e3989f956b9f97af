/*
 * Answers a check request: it finds the game by key regardless of ASCII case, takes the result
 * either from typed text or from the latest row of a CSV file, then checks lines against it. The
 * lines come from a file, from standard input or from the kept-lines database. LineReader streams
 * a file's lines through a fixed 64 KiB buffer, and CheckedLinesOutput writes each verdict as text
 * or as part of one JSON document. CheckedLinesOutput must be called in order: PutHead once, then
 * Put for each line, then Close. The exit status is 0, kUsageError when a line could not be read
 * or was passed over, and kFailure when a file, read or store fails.
 */
#include "cli/Check.h"

#include "cli/KeptLines.h"
#include "model/ResultsCsv.h"
#include "model/modNumbrio.h"
#include "platform/AsciiCase.h"
#include "platform/ExitStatus.h"
#include "platform/Json.h"
#include "store/KeptCheck.h"
#include "store/LineFormat.h"
#include "store/LinesDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <optional>

namespace numbrio {

namespace {

// Lines longer than this are reported unreadable without being parsed, even when they fit in the
// reader's 64 KiB buffer.
constexpr std::size_t kMostLineBytes = 4096;

// A linear walk of the catalogue; the first row whose key matches wins, and nullptr means no
// match.
const GameRow* FindGameRowIgnoringCase(std::string_view key) {
    const auto row = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                  [key](const GameRow& game) { return SameIgnoringCase(game.key, key); });
    return row == kCatalogue.end() ? nullptr : &*row;
}

// Reads a file's lines one at a time through a fixed buffer, so that a file of
// any length takes the same memory. A line longer than the buffer is cut there
// and reported as too long.
class LineReader {
public:
    // The descriptor is not owned: the reader never closes it.
    explicit LineReader(int fd) : fd_(fd) {}
    // The next line without its end, or nothing at the end of the file (or on a
    // read error, then Error() is set).
    std::optional<std::string_view> Next(bool& tooLong) {
        // Reset on every call, so it speaks only of the line this call returns.
        tooLong = false;
        for (;;) {
            // The search covers only the unconsumed bytes [start_, used_); the returned view
            // points into buffer_ and holds only until the next call, whose memmove may overwrite
            // it.
            if (const auto end =
                    std::string_view(buffer_.data() + start_, used_ - start_).find('\n');
                end != std::string_view::npos) {
                const std::string_view line(buffer_.data() + start_, end);
                start_ += end + 1;
                return line;
            }
            // At the end of the file, text without a final newline is still returned as a last
            // line; an empty remainder ends the reading.
            if (done_) {
                if (start_ == used_) {
                    return std::nullopt;
                }
                const std::string_view line(buffer_.data() + start_, used_ - start_);
                start_ = used_;
                return line;
            }
            // Moves the unconsumed tail to the front so the next read fills the rest; e.g. start_
            // 60000 and used_ 65536 leave 5536 bytes at the front with start_ 0.
            std::memmove(buffer_.data(), buffer_.data() + start_, used_ - start_);
            used_ -= start_;
            start_ = 0;
            // A full buffer with no newline means a line of at least 65536 bytes: it is returned
            // cut at the buffer's end, and skipping_ drops everything up to its newline.
            if (used_ == buffer_.size()) {
                tooLong = true;
                start_ = used_; // the rest of it is skipped up to its end
                skipping_ = true;
                return std::string_view(buffer_.data(), used_);
            }
            const ssize_t got = ::read(fd_, buffer_.data() + used_, buffer_.size() - used_);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // A read error is kept for Error() and then treated as the end, so text already
            // buffered is still handed out.
            if (got < 0) {
                error_ = errno;
            }
            if (got <= 0) {
                done_ = true;
                continue;
            }
            used_ += static_cast<std::size_t>(got);
            // While skipping, the bytes before the first newline belong to the cut line; a read
            // with no newline at all is discarded whole and reading goes on.
            if (skipping_) {
                const auto end = std::string_view(buffer_.data(), used_).find('\n');
                if (end == std::string_view::npos) {
                    used_ = 0;
                    continue;
                }
                start_ = end + 1;
                skipping_ = false;
            }
        }
    }
    int Error() const { return error_; }

private:
    int fd_;
    // start_ is where the unconsumed bytes begin and used_ how many bytes hold data; both stay
    // within the buffer's size.
    std::array<char, 64 * 1024> buffer_{};
    std::size_t start_ = 0;
    std::size_t used_ = 0;
    bool done_ = false;
    bool skipping_ = false;
    int error_ = 0;
};

// Digits straight into the text: a check may write millions of lines.
void AppendJoined(std::string& text, std::span<const std::int16_t> numbers) {
    // Eight characters hold any int16_t, the longest being "-32768".
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            text.push_back(' ');
        }
        char digits[8];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, numbers[i]).ptr);
    }
}

std::string Joined(std::span<const std::int16_t> numbers) {
    std::string text;
    AppendJoined(text, numbers);
    return text;
}

void AppendEchoed(std::string& text, std::string_view line) {
    text.append(Echoed(line));
}

json::Value NumbersArray(std::span<const std::int16_t> numbers) {
    json::Value array = json::Value::Array();
    for (const std::int16_t n : numbers) {
        array.Add(n);
    }
    return array;
}

// Main numbers, then " + " and the extra numbers when there are any, then " + bonus N"; e.g. main
// 12 19 33, extra 8 and bonus 4 give "12 19 33 + 8 + bonus 4".
std::string ResultText(const DrawResult& result) {
    std::string text = Joined(result.main.View());
    if (!result.extra.Empty()) {
        text.append(" + ").append(Joined(result.extra.View()));
    }
    if (result.bonus) {
        text.append(" + bonus ").append(std::to_string(*result.bonus));
    }
    return text;
}

std::string_view OutcomeName(CheckOutcome outcome) {
    switch (outcome) {
    case CheckOutcome::Prize:
        return "prize";
    case CheckOutcome::NoPrize:
        return "no prize";
    case CheckOutcome::Unreadable:
        return "not read";
    case CheckOutcome::OtherGame:
        return "another lottery";
    case CheckOutcome::DrawnAfterResult:
        return "drawn after the result";
    case CheckOutcome::NoResult:
        return "no result";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// "matches 12 19 33 + 8: prize tier 3 Main Balls + 1 Lucky Star, 1 in 550"
void AppendVerdict(std::string& text, const CheckReport& report) {
    // Prize and NoPrize share the wording, and the tier alone decides the ending; e.g. only an
    // extra 8 matched gives "matches no main number + 8: no prize".
    switch (report.outcome) {
    case CheckOutcome::Prize:
    case CheckOutcome::NoPrize: {
        if (report.mainMatched.Empty() && report.extraMatched.Empty() && !report.bonusMatched) {
            text.append("matches nothing");
        } else {
            text.append("matches ");
            if (report.mainMatched.Empty()) {
                text.append("no main number");
            }
            AppendJoined(text, report.mainMatched.View());
            if (!report.extraMatched.Empty()) {
                text.append(" + ");
                AppendJoined(text, report.extraMatched.View());
            }
            if (report.bonusMatched) {
                text.append(" and the bonus");
            }
        }
        if (report.tier != nullptr) {
            text.append(": prize tier ")
                .append(report.tier->match)
                .append(", ")
                .append(report.tier->odds);
        } else {
            text.append(": no prize");
        }
        return;
    }
    case CheckOutcome::OtherGame:
        text.append("not checked: a line of another lottery than the result");
        return;
    case CheckOutcome::DrawnAfterResult:
        text.append("not checked: drawn after the result");
        return;
    case CheckOutcome::NoResult:
        text.append("not checked: no result");
        return;
    case CheckOutcome::Unreadable:
        text.append("not read: ").append(report.problem);
        return;
    }
}

int OpenForReading(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of any program started later, and O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

// The latest result of a CSV file; skipped rows are told on err.
std::optional<DrawResult> LatestResult(std::string_view program, const GameRow& game,
                                       const std::string& path, Output& err, int& status) {
    // Unlike a lines file, the whole CSV is read into memory; any read failure other than EINTR
    // simply ends the reading with the text gathered so far.
    const int fd = OpenForReading(path);
    if (fd < 0) {
        PutMessage(err, program, "cannot open " + Echoed(path) + ": " + std::strerror(errno));
        status = kFailure;
        return std::nullopt;
    }
    std::string text;
    std::array<char, 64 * 1024> block{};
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    const ResultsFile file = ReadResultsCsv(game, text);
    // A file-level problem fails the check with kUsageError, while skipped rows are only reported
    // and the remaining results are still used.
    if (!file.problem.empty()) {
        PutMessage(err, program, Echoed(path) + ": " + Echoed(file.problem));
        status = kUsageError;
        return std::nullopt;
    }
    for (const SkippedRow& row : file.skipped) {
        PutMessage(err, program,
                   Echoed(path) + ": line " + std::to_string(row.line) +
                       " skipped: " + Echoed(row.reason));
    }
    if (file.results.empty()) {
        PutMessage(err, program,
                   Echoed(path) + ": no result of " + std::string(game.name) + " in the file");
        status = kUsageError;
        return std::nullopt;
    }
    // The greatest date wins, and among equal dates the first in the file is kept, since only a
    // strictly greater date replaces it.
    const DrawResult* latest = &file.results.front();
    for (const DrawResult& result : file.results) {
        if (result.date > latest->date) {
            latest = &result;
        }
    }
    return *latest;
}

// Where a checked line came from: its number in a file, or when a kept line was drawn.
struct LinePlace {
    // The line number is reported only when drawnUtcMs is empty, as kept lines carry their drawing
    // time instead.
    std::size_t lineNumber = 0;
    std::optional<std::int64_t> drawnUtcMs;
};

// The checked lines as text or as one JSON document, each written as it is checked.
class CheckedLinesOutput {
public:
    // where names the source in messages about unreadable file lines and is unused for kept lines.
    CheckedLinesOutput(std::string_view program, std::string where, bool json, Output& out, Output& err)
        : program_(program), where_(std::move(where)), json_(json), out_(out), err_(err) {}

    void PutHead(const GameRow& game, const DrawResult& result) {
        if (json_) {
            // The JSON head opens the outer object and the "lines" array and leaves both open
            // until Close.
            json::Value head =
                json::Value::Object()
                    .Set("key", game.key)
                    .Set("title", std::string(game.country) + ": " + std::string(game.name))
                    .Set("date", result.date.empty() ? json::Value(nullptr) : json::Value(result.date))
                    .Set("main", NumbersArray(result.main.View()))
                    .Set("extra", NumbersArray(result.extra.View()))
                    .Set("bonus", result.bonus ? json::Value(*result.bonus) : json::Value(nullptr));
            std::string text = "{\n  \"result\": ";
            head.AppendText(text, 2);
            text.append(",\n  \"lines\": [");
            out_.Put(text);
        } else {
            out_.Put("Result: " + std::string(game.country) + ": " + std::string(game.name) + ": " +
                     (result.date.empty() ? std::string() : result.date + ": ") + ResultText(result) + "\n");
        }
    }

    // content is the line as read; read says whether it was read as a line, so
    // that it is safe to print as it stands.
    void Put(std::string_view content, bool read, const CheckReport& report, const LinePlace& place) {
        // An unreadable line is told on err as well as written as a verdict, and it marks the run
        // for a kUsageError status.
        if (report.outcome == CheckOutcome::Unreadable) {
            std::string message = place.drawnUtcMs ? "kept line drawn " + IsoUtcTime(*place.drawnUtcMs)
                                                   : where_ + ": line " + std::to_string(place.lineNumber);
            message.append(": ").append(Echoed(report.problem));
            PutMessage(err_, program_, message);
            unreadable_ = true;
        }
        // One text buffer is reused for every line, so a check of millions of lines does not
        // allocate a string per line.
        text_.clear();
        if (json_) {
            json::Value entry = json::Value::Object();
            if (place.drawnUtcMs) {
                entry.Set("drawn", IsoUtcTime(*place.drawnUtcMs));
            } else {
                entry.Set("line", static_cast<std::int64_t>(place.lineNumber));
            }
            entry.Set("text", content).Set("outcome", OutcomeName(report.outcome));
            if (report.outcome == CheckOutcome::Prize || report.outcome == CheckOutcome::NoPrize) {
                entry.Set("main_matched", NumbersArray(report.mainMatched.View()))
                    .Set("extra_matched", NumbersArray(report.extraMatched.View()))
                    .Set("bonus_matched", report.bonusMatched)
                    .Set("tier", report.tier ? json::Value(report.tierNumber) : json::Value(nullptr))
                    .Set("match", report.tier ? json::Value(report.tier->match) : json::Value(nullptr))
                    .Set("odds", report.tier ? json::Value(report.tier->odds) : json::Value(nullptr));
            } else if (report.outcome == CheckOutcome::Unreadable) {
                entry.Set("problem", report.problem);
            }
            // A comma goes before every entry but the first, so the array never ends with a
            // trailing comma.
            text_.append(count_ == 0 ? "\n    " : ",\n    ");
            entry.AppendText(text_, 4);
        } else {
            // A line that was read is a title and numbers, safe as it stands.
            if (read) {
                text_.append(content);
            } else {
                // Text that did not read as a line is passed through Echoed before it is printed.
                AppendEchoed(text_, content);
            }
            text_.append(": ");
            AppendVerdict(text_, report);
            text_.push_back('\n');
        }
        out_.Put(text_);
        ++count_;
    }

    void Close() {
        if (json_) {
            // With no entries the array closes straight after its bracket, as "[]".
            out_.Put(count_ == 0 ? "]\n}\n" : "\n  ]\n}\n");
        }
    }

    // Once the output fails, callers stop reading further lines.
    bool Stopped() const { return out_.Failed(); }
    std::size_t Count() const { return count_; }
    // Whether a line could not be read.
    bool Unreadable() const { return unreadable_; }

private:
    std::string_view program_;
    std::string where_;
    bool json_;
    Output& out_;
    Output& err_;
    std::string text_;
    std::size_t count_ = 0;
    bool unreadable_ = false;
};

// The lines of a file or of standard input, checked one at a time through a fixed buffer.
int CheckFileLines(std::string_view program, const std::string& file, const GameRow& game, const DrawResult& result,
                   bool json, Output& out, Output& err) {
    // "-" means standard input, which is read but never closed here.
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : OpenForReading(file);
    if (fd < 0) {
        PutMessage(err, program, "cannot open " + Echoed(file) + ": " + std::strerror(errno));
        return kFailure;
    }
    CheckedLinesOutput lines(program, standardInput ? std::string("standard input") : Echoed(file), json, out, err);
    lines.PutHead(game, result);
    const ResultChecker checker(result);
    LineReader reader(fd);
    std::size_t lineNumber = 0;
    bool tooLong = false;
    while (!lines.Stopped()) {
        const auto line = reader.Next(tooLong);
        if (!line) {
            break;
        }
        // Blank lines are counted too, so the reported numbers match the file's own lines.
        ++lineNumber;
        std::string_view content = *line;
        // A CRLF line ending loses its carriage return before the blank test and the parse.
        if (content.ends_with('\r')) {
            content.remove_suffix(1);
        }
        // Lines of only spaces and tabs produce no verdict at all.
        if (content.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        CheckReport report;
        std::optional<CheckedLine> checked;
        // A line is too long either because the reader cut it at 64 KiB or because it has more
        // than 4096 bytes. Only a cut line is shortened to 60 bytes for printing; a 5000-byte line
        // is printed whole.
        if (tooLong || content.size() > kMostLineBytes) {
            report.outcome = CheckOutcome::Unreadable;
            report.problem = "longer than " + std::to_string(kMostLineBytes) + " characters";
            if (tooLong) {
                content = content.substr(0, 60);
            }
        } else {
            checked = ReadLineText(content, report.problem);
            if (checked) {
                report = checker.Check(*checked);
            } else {
                report.outcome = CheckOutcome::Unreadable;
            }
        }
        lines.Put(content, checked.has_value(), report, LinePlace{lineNumber, std::nullopt});
    }
    lines.Close();
    // Any unreadable line gives kUsageError, and a read error then overrides it with kFailure.
    int status = lines.Unreadable() ? kUsageError : 0;
    if (reader.Error() != 0) {
        PutMessage(err, program,
                   "cannot read " + (standardInput ? std::string("standard input") : Echoed(file)) + ": " +
                       std::strerror(reader.Error()));
        status = kFailure;
    }
    if (!standardInput) {
        ::close(fd);
    }
    return status;
}

// The game's kept lines, oldest first, each checked as it is read: the memory of
// one line however many are kept.
int CheckKeptLines(std::string_view program, const GameRow& game, const DrawResult& result, bool json, Output& out,
                   Output& err) {
    const std::filesystem::path file = LinesDatabasePath();
    const KeptLinesToRead kept = OpenKeptLinesToRead(program, file, err);
    if (kept.failed) {
        return kFailure;
    }
    CreateLotteries(); // the titles of the lines
    CheckedLinesOutput lines(program, {}, json, out, err);
    lines.PutHead(game, result);
    const ResultChecker checker(result);
    ReadCounts counts;
    std::int64_t unknown = 0;
    StoreStatus status;
    // The database may be absent without a failure; no lines are then checked, and the "no line is
    // kept" hint follows.
    if (kept.database) {
        LineFilter filter;
        filter.game = std::string(game.key);
        // Only this game's lines are visited, and returning false from the callback ends the walk
        // once the output fails.
        status = kept.database->ForEachOldestFirst(filter, [&](const KeptLine& line) {
            const auto text = LineAsText(line);
            // A kept line that has no text form is counted as passed over rather than reported as
            // unreadable.
            if (!text) {
                ++unknown;
                return true;
            }
            CheckReport report;
            auto checked = ReadLineText(*text, report.problem);
            if (checked) {
                // A typed result has no date: every line is checked against it.
                if (!result.date.empty()) {
                    // The line's drawing date is its stored UTC time turned into a local date,
                    // which the checker compares with the result's date.
                    checked->drawnDate = LocalDate(line.drawnUtcMs);
                }
                report = checker.Check(*checked);
            } else {
                report.outcome = CheckOutcome::Unreadable;
            }
            lines.Put(*text, checked.has_value(), report, LinePlace{0, line.drawnUtcMs});
            return !lines.Stopped();
        }, counts);
    }
    lines.Close();
    // Told after Close, so that a JSON document on out is complete whatever err receives.
    PutPassedOver(err, program, counts.skipped + unknown);
    // A store fault fails the check even when some verdicts were already written.
    if (!status.Ok()) {
        PutMessage(err, program, Echoed(StoreFaultText(status, file)));
        return kFailure;
    }
    if (kept.movedAside) {
        return kFailure; // the lines asked for were set aside unchecked, as told
    }
    // The hint appears only when nothing at all was found, neither checked nor passed over.
    if (lines.Count() == 0 && counts.skipped + unknown == 0) {
        PutMessage(err, program,
                   "no line of " + std::string(game.country) + ": " + std::string(game.name) +
                       " is kept; '--draw " + std::string(game.key) + " --keep' keeps the lines it draws");
    }
    return lines.Unreadable() || counts.skipped + unknown > 0 ? kUsageError : 0;
}

} // namespace

int AnswerCheck(std::string_view program, const CheckLines& check, bool json, Output& out,
                Output& err) {
    // The key matches regardless of ASCII case, so "EuroMillions" finds the "euromillions" row.
    const GameRow* game = FindGameRowIgnoringCase(check.key);
    if (game == nullptr) {
        PutMessage(err, program,
                   "unknown lottery '" + Echoed(check.key) + "'; '" + std::string(program) +
                       " --list' shows every key");
        return kUsageError;
    }
    std::optional<DrawResult> result;
    // Without a typed result, resultFile is dereferenced, so a request must hold one of the two.
    if (check.result) {
        std::string problem;
        result = ReadResult(*game, "", *check.result, problem);
        if (!result) {
            PutMessage(err, program,
                       "the result '" + Echoed(*check.result) +
                           "' cannot be read: " + Echoed(problem));
            return kUsageError;
        }
    } else {
        int status = 0;
        // LatestResult sets the status that is returned when no result could be taken from the
        // file.
        result = LatestResult(program, *game, *check.resultFile, err, status);
        if (!result) {
            return status;
        }
    }
    // A lines file, which may be "-" for standard input, takes precedence; otherwise the kept
    // lines of the game are checked.
    return check.linesFile ? CheckFileLines(program, *check.linesFile, *game, *result, json, out, err)
                           : CheckKeptLines(program, *game, *result, json, out, err);
}

} // namespace numbrio
