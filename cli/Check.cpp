#include "cli/Check.h"

#include "platform/Json.h"
#include "model/ResultsCsv.h"
#include "platform/ExitStatus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

namespace numbrio {

namespace {

constexpr std::size_t kMostLineBytes = 4096;

void PutMessage(Output& err, std::string_view program, std::string_view message) {
    err.Put(std::string(program) + ": " + std::string(message) + "\n");
}

const GameRow* FindGameRowIgnoringCase(std::string_view key) {
    for (const GameRow& row : kCatalogue) {
        if (row.key.size() == key.size() &&
            std::equal(row.key.begin(), row.key.end(), key.begin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
            })) {
            return &row;
        }
    }
    return nullptr;
}

// Reads a file's lines one at a time through a fixed buffer, so that a file of
// any length takes the same memory. A line longer than the buffer is cut there
// and reported as too long.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // The next line without its end, or nothing at the end of the file (or on a
    // read error, then Error() is set).
    std::optional<std::string_view> Next(bool& tooLong) {
        tooLong = false;
        for (;;) {
            if (const auto end =
                    std::string_view(buffer_.data() + start_, used_ - start_).find('\n');
                end != std::string_view::npos) {
                const std::string_view line(buffer_.data() + start_, end);
                start_ += end + 1;
                return line;
            }
            if (done_) {
                if (start_ == used_) {
                    return std::nullopt;
                }
                const std::string_view line(buffer_.data() + start_, used_ - start_);
                start_ = used_;
                return line;
            }
            std::memmove(buffer_.data(), buffer_.data() + start_, used_ - start_);
            used_ -= start_;
            start_ = 0;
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
            if (got < 0) {
                error_ = errno;
            }
            if (got <= 0) {
                done_ = true;
                continue;
            }
            used_ += static_cast<std::size_t>(got);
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
    std::array<char, 64 * 1024> buffer_{};
    std::size_t start_ = 0;
    std::size_t used_ = 0;
    bool done_ = false;
    bool skipping_ = false;
    int error_ = 0;
};

// Digits straight into the text: a check may write millions of lines.
void AppendJoined(std::string& text, std::span<const std::int16_t> numbers) {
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
    return "";
}

// "matches 12 19 33 + 8: prize tier 3 Main Balls + 1 Lucky Star, 1 in 550"
void AppendVerdict(std::string& text, const CheckReport& report) {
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
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

// The latest result of a CSV file; skipped rows are told on err.
std::optional<DrawResult> LatestResult(std::string_view program, const GameRow& game,
                                       const std::string& path, Output& err, int& status) {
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
    const DrawResult* latest = &file.results.front();
    for (const DrawResult& result : file.results) {
        if (result.date > latest->date) {
            latest = &result;
        }
    }
    return *latest;
}

} // namespace

int AnswerCheck(std::string_view program, const CheckLines& check, bool json, Output& out,
                Output& err) {
    const GameRow* game = FindGameRowIgnoringCase(check.key);
    if (game == nullptr) {
        PutMessage(err, program,
                   "unknown lottery '" + Echoed(check.key) + "'; '" + std::string(program) +
                       " --list' shows every key");
        return kUsageError;
    }
    int status = 0;
    std::optional<DrawResult> result;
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
        result = LatestResult(program, *game, *check.resultFile, err, status);
        if (!result) {
            return status;
        }
    }
    if (!check.linesFile) {
        PutMessage(err, program, "--check needs a file of lines, or '-' for standard input");
        return kUsageError;
    }
    const bool standardInput = *check.linesFile == "-";
    const int fd = standardInput ? STDIN_FILENO : OpenForReading(*check.linesFile);
    if (fd < 0) {
        PutMessage(err, program,
                   "cannot open " + Echoed(*check.linesFile) + ": " + std::strerror(errno));
        return kFailure;
    }
    const std::string where =
        standardInput ? std::string("standard input") : Echoed(*check.linesFile);

    if (json) {
        json::Value head =
            json::Value::Object()
                .Set("key", game->key)
                .Set("title", std::string(game->country) + ": " + std::string(game->name))
                .Set("date",
                     result->date.empty() ? json::Value(nullptr) : json::Value(result->date))
                .Set("main", NumbersArray(result->main.View()))
                .Set("extra", NumbersArray(result->extra.View()))
                .Set("bonus", result->bonus ? json::Value(*result->bonus) : json::Value(nullptr));
        std::string text = "{\n  \"result\": ";
        head.AppendText(text, 2);
        text.append(",\n  \"lines\": [");
        out.Put(text);
    } else {
        out.Put("Result: " + std::string(game->country) + ": " + std::string(game->name) + ": " +
                (result->date.empty() ? std::string() : result->date + ": ") + ResultText(*result) +
                "\n");
    }

    LineReader reader(fd);
    std::size_t lineNumber = 0;
    bool first = true;
    bool tooLong = false;
    std::string text;
    while (!out.Failed()) {
        const auto line = reader.Next(tooLong);
        if (!line) {
            break;
        }
        ++lineNumber;
        std::string_view content = *line;
        if (content.ends_with('\r')) {
            content.remove_suffix(1);
        }
        if (content.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        CheckReport report;
        std::optional<CheckedLine> checked;
        if (tooLong) {
            report.outcome = CheckOutcome::Unreadable;
            report.problem = "longer than " + std::to_string(kMostLineBytes) + " characters";
            content = content.substr(0, 60);
        } else if (content.size() > kMostLineBytes) {
            report.outcome = CheckOutcome::Unreadable;
            report.problem = "longer than " + std::to_string(kMostLineBytes) + " characters";
        } else {
            checked = ReadLineText(content, report.problem);
            if (checked) {
                report = CheckLine(*checked, &*result);
            } else {
                report.outcome = CheckOutcome::Unreadable;
            }
        }
        if (report.outcome == CheckOutcome::Unreadable) {
            PutMessage(err, program,
                       where + ": line " + std::to_string(lineNumber) + ": " +
                           Echoed(report.problem));
            status = kUsageError;
        }
        text.clear();
        if (json) {
            json::Value entry = json::Value::Object()
                                    .Set("line", static_cast<std::int64_t>(lineNumber))
                                    .Set("text", content)
                                    .Set("outcome", OutcomeName(report.outcome));
            if (report.outcome == CheckOutcome::Prize || report.outcome == CheckOutcome::NoPrize) {
                entry.Set("main_matched", NumbersArray(report.mainMatched.View()))
                    .Set("extra_matched", NumbersArray(report.extraMatched.View()))
                    .Set("bonus_matched", report.bonusMatched)
                    .Set("tier",
                         report.tier ? json::Value(report.tierNumber) : json::Value(nullptr))
                    .Set("match",
                         report.tier ? json::Value(report.tier->match) : json::Value(nullptr))
                    .Set("odds",
                         report.tier ? json::Value(report.tier->odds) : json::Value(nullptr));
            } else if (report.outcome == CheckOutcome::Unreadable) {
                entry.Set("problem", report.problem);
            }
            text.append(first ? "\n    " : ",\n    ");
            entry.AppendText(text, 4);
        } else {
            // A line that was read is a title and numbers, safe as it stands.
            if (checked) {
                text.append(content);
            } else {
                AppendEchoed(text, content);
            }
            text.append(": ");
            AppendVerdict(text, report);
            text.push_back('\n');
        }
        out.Put(text);
        first = false;
    }
    if (reader.Error() != 0) {
        PutMessage(err, program, "cannot read " + where + ": " + std::strerror(reader.Error()));
        status = kFailure;
    }
    if (!standardInput) {
        ::close(fd);
    }
    if (json) {
        out.Put(first ? "]\n}\n" : "\n  ]\n}\n");
    }
    return status;
}

} // namespace numbrio
