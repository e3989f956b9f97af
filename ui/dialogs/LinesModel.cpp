#include "ui/dialogs/LinesModel.h"

#include "model/modNumbrio.h"
#include "ui/common/QtText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string_view>

namespace numbrio {

namespace {

QStringList Numbers(const std::string& numbers) {
    return ToQString(numbers).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "3 and 8", "1, 2 and 3".
QString JoinedWithAnd(const QStringList& words) {
    if (words.size() < 2) {
        return words.join(QString());
    }
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           words.back();
}

// What the game calls its extra balls, as its prize tiers name them ("5 Main Balls
// + 2 Lucky Stars", "4 Main Balls + Thunderball"), in lower case: "lucky stars".
QString ExtraBallsName(const Lotto& game) {
    const QString count = QString::number(game.ExtraBalls()) + QLatin1Char(' ');
    for (int tier = 1; tier <= Lotto::kTierCount; ++tier) {
        const QString match = ToQString(game.Match(tier));
        const int plus = match.indexOf(QStringLiteral(" + "));
        if (plus < 0) {
            continue;
        }
        QString extra = match.mid(plus + 3);
        if (game.ExtraBalls() == 1 && !extra.isEmpty() && !extra.front().isDigit()) {
            return extra.toLower();
        }
        if (extra.startsWith(count)) {
            return extra.mid(count.size()).toLower();
        }
    }
    return QStringLiteral("bonus");
}

QString OriginShown(LineOrigin origin) {
    return origin == LineOrigin::Terminal
               ? QCoreApplication::translate("numbrio::LinesModel", "Terminal")
               : QCoreApplication::translate("numbrio::LinesModel", "Window");
}

QDateTime LocalTime(const KeptLine& line) {
    return QDateTime::fromMSecsSinceEpoch(line.drawnUtcMs, Qt::UTC).toLocalTime();
}

} // namespace

QString NumbersShown(const KeptLine& line) {
    QString shown = ToQString(line.main);
    if (!line.extra.empty()) {
        shown += QStringLiteral(" + ") + ToQString(line.extra);
    }
    return shown;
}

QString DrawnShown(const KeptLine& line) {
    return LocalTime(line).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString LineAsSaid(const KeptLine& line, const QDateTime& now) {
    const std::shared_ptr<Lotto> game = gLotto(line.game);
    QStringList words{game ? ToQString(game->Name()) : ToQString(line.game)};
    words << Numbers(line.main);
    const QStringList extra = Numbers(line.extra);
    if (!extra.isEmpty()) {
        words << (game ? ExtraBallsName(*game) : QStringLiteral("bonus")) + QLatin1Char(' ') +
                     JoinedWithAnd(extra);
    }
    const QDateTime drawn = LocalTime(line);
    const qint64 daysAgo = drawn.date().daysTo(now.toLocalTime().date());
    const QString day =
        daysAgo == 0 ? QStringLiteral("today")
        : daysAgo == 1
            ? QStringLiteral("yesterday")
            : QStringLiteral("on ") +
                  QLocale(QLocale::English).toString(drawn.date(), QStringLiteral("d MMMM yyyy"));
    words << QStringLiteral("drawn %1 at %2 in the %3")
                 .arg(day, drawn.toString(QStringLiteral("HH:mm")),
                      line.origin == LineOrigin::Terminal ? QStringLiteral("terminal")
                                                          : QStringLiteral("window"));
    return words.join(QStringLiteral(", "));
}

LinesModel::LinesModel(LinesDatabase* database, QObject* parent)
    : QAbstractTableModel(parent), database_(database) {}

void LinesModel::SetFilter(const LineFilter& filter) {
    beginResetModel();
    filter_ = filter;
    lines_.clear();
    mark_.reset();
    exhausted_ = false;
    skipped_ = 0;
    endResetModel();
}

void LinesModel::RemoveRows(std::vector<int> rows) {
    // From the bottom up, one block of neighbouring rows at a time.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::size_t i = 0;
    while (i < rows.size()) {
        const int last = rows[i];
        int first = last;
        while (i + 1 < rows.size() && rows[i + 1] == first - 1) {
            first = rows[++i];
        }
        ++i;
        if (first < 0 || last >= rowCount()) {
            continue;
        }
        beginRemoveRows({}, first, last);
        lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
        endRemoveRows();
    }
}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int LinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const KeptLine& line = Line(index.row());
    if (role == Qt::AccessibleTextRole && index.column() == kGameColumn) {
        // The row's first cell is the one the keyboard stands on: it says the whole line.
        return LineAsSaid(line, QDateTime::currentDateTime());
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    switch (index.column()) {
    case kGameColumn: {
        const std::shared_ptr<Lotto> game = gLotto(line.game);
        return game ? ToQString(game->Title()) : ToQString(line.game);
    }
    case kNumbersColumn:
        return NumbersShown(line);
    case kDrawnColumn:
        return DrawnShown(line);
    case kFromColumn:
        return OriginShown(line.origin);
    default:
        return {};
    }
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case kGameColumn:
        return tr("Lottery");
    case kNumbersColumn:
        return tr("Numbers");
    case kDrawnColumn:
        return tr("Drawn");
    case kFromColumn:
        return tr("From");
    default:
        return {};
    }
}

bool LinesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && database_ != nullptr && !exhausted_;
}

void LinesModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    std::vector<KeptLine> page;
    ReadCounts counts;
    const StoreStatus status = database_->ReadPage(filter_, mark_, kPageSize, page, counts);
    skipped_ += counts.skipped;
    if (!status.Ok()) {
        exhausted_ = true;
        emit ReadFailed(status);
        return;
    }
    // Rows passed over fill a page too; a page with no line to go on from ends it.
    exhausted_ = page.empty() || counts.read + counts.skipped < kPageSize;
    if (page.empty()) {
        return;
    }
    mark_ = PageMark{page.back().drawnUtcMs, page.back().id};
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(lines_));
    endInsertRows();
}

} // namespace numbrio
