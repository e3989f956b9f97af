#pragma once

#include "model/Lotto.h"
#include "model/PrizeCheck.h"
#include "store/LinesDatabase.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace numbrio {

// The kept lines of one filter, newest first, read from the database a page at a
// time as the view shows them: opening on 100,000 lines reads one page, and
// scrolling down reads the next after the last line read. Each line is checked
// against the kept result of its draw; with winning lines only, a page keeps the
// lines that won and reading goes on until one did or the lines end.
class LinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGameColumn, kNumbersColumn, kDrawnColumn, kFromColumn, kCheckColumn, kColumnCount };
    // Lines read at a time.
    static constexpr int kPageSize = 200;

    // database may be null (it could not be opened): the model then holds no line.
    explicit LinesModel(LinesDatabase* database, QObject* parent = nullptr);

    // Starts again from the newest line of the filter.
    void SetFilter(const LineFilter& filter);
    const LineFilter& Filter() const { return filter_; }
    // Reads the kept results again (after one was typed or imported) and starts again.
    void ReloadResults();
    // Shows only the lines that won a prize, and starts again.
    void SetWinningOnly(bool winningOnly);
    bool WinningOnly() const { return winningOnly_; }
    // The line's check: against the first kept result of its game on or after the
    // day it was drawn; NoResult when there is none.
    CheckReport Check(const KeptLine& line, const DrawResult** result = nullptr) const;
    // Lines read from the database so far, winning or not.
    std::int64_t Read() const { return read_; }

    const KeptLine& Line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    // Takes the lines with these rows out of the model (after they were deleted).
    void RemoveRows(std::vector<int> rows);
    // Rows the database passed over because it could not read them, so far.
    std::int64_t Skipped() const { return skipped_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A page could not be read; no more are asked for until the filter changes.
    void ReadFailed(const numbrio::StoreStatus& status);

private:
    // The pages read so far are dropped: the next fetch starts from the newest line.
    void ForgetPages();
    LinesDatabase* database_;
    LineFilter filter_;
    std::vector<KeptLine> lines_;
    std::optional<PageMark> mark_; // of the last line read, kept when lines are removed
    bool exhausted_ = false;
    std::int64_t skipped_ = 0;
    std::int64_t read_ = 0;
    bool winningOnly_ = false;
    // Per game, its kept results oldest first.
    std::unordered_map<std::string, std::vector<DrawResult>> results_;
};

// The line's numbers as shown: "5 12 19 33 41 + 3 8".
QString NumbersShown(const KeptLine& line);
// The time of the line on this computer's clock, as the table shows it.
QString DrawnShown(const KeptLine& line);
// The line as a screen reader says its row, one sentence: "EuroMillions, 5, 12, 19,
// 33, 41, lucky stars 3 and 8, drawn today at 21:04 in the window". now decides
// "today" and "yesterday".
QString LineAsSaid(const KeptLine& line, const QDateTime& now);
// The check as the table shows it: "2026-12-11: matched 12 19 33 + 8; 3 Main Balls +
// 1 Lucky Star, 1 in 550", "2026-12-11: nothing matched; no prize", "no result kept yet".
QString CheckShown(const KeptLine& line, const CheckReport& report, const DrawResult* result);
// The check as a screen reader says it after the line: "draw of 11 December 2026
// matches 12, 19 and 33 and lucky star 8: prize tier 3 Main Balls + 1 Lucky Star,
// 1 in 550".
QString CheckAsSaid(const KeptLine& line, const CheckReport& report, const DrawResult* result);
// What the game calls its extra balls, in lower case: "lucky stars", "thunderball".
QString ExtraBallsName(const Lotto& game);

} // namespace numbrio
