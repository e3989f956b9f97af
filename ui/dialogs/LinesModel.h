#pragma once

#include "store/LinesDatabase.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace numbrio {

// The kept lines of one filter, newest first, read from the database a page at a
// time as the view shows them: opening on 100,000 lines reads one page, and
// scrolling down reads the next after the last line read.
class LinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGameColumn, kNumbersColumn, kDrawnColumn, kFromColumn, kColumnCount };
    // Lines read at a time.
    static constexpr int kPageSize = 200;

    // database may be null (it could not be opened): the model then holds no line.
    explicit LinesModel(LinesDatabase* database, QObject* parent = nullptr);

    // Starts again from the newest line of the filter.
    void SetFilter(const LineFilter& filter);
    const LineFilter& Filter() const { return filter_; }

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
    LinesDatabase* database_;
    LineFilter filter_;
    std::vector<KeptLine> lines_;
    std::optional<PageMark> mark_; // of the last line read, kept when lines are removed
    bool exhausted_ = false;
    std::int64_t skipped_ = 0;
};

// The line's numbers as shown: "5 12 19 33 41 + 3 8".
QString NumbersShown(const KeptLine& line);
// The time of the line on this computer's clock, as the table shows it.
QString DrawnShown(const KeptLine& line);
// The line as a screen reader says its row, one sentence: "EuroMillions, 5, 12, 19,
// 33, 41, lucky stars 3 and 8, drawn today at 21:04 in the window". now decides
// "today" and "yesterday".
QString LineAsSaid(const KeptLine& line, const QDateTime& now);

} // namespace numbrio
