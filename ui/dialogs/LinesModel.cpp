/*
 * Turns kept lines and their prize checks into table text and into sentences for a screen reader,
 * and LinesModel serves these as a five-column table. The model reads every catalogue game's kept
 * results when it is built and in ReloadResults, and it checks a line each time a cell needs the
 * verdict rather than storing one. Rows come from the database a page at a time through
 * canFetchMore and fetchMore, each read going on after mark_, the drawn time and id of the last
 * line read. SetFilter, SetWinningOnly and ReloadResults reset the model and forget the pages, so
 * the next fetch starts over. RemoveRows drops only rows already held and leaves mark_ alone, so
 * paging carries on past them.
 */
#include "ui/dialogs/LinesModel.h"

#include "model/modNumbrio.h"
#include "store/KeptCheck.h"
#include "ui/common/QtText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string_view>

namespace numbrio {

namespace {

// Splits on spaces and drops empty pieces, so "5  12" gives two words and an empty string gives
// none.
QStringList Numbers(const std::string& numbers) {
    return ToQString(numbers).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "3 and 8", "1, 2 and 3".
QString JoinedWithAnd(const QStringList& words) {
    // No words join to an empty string and one word comes back as it is, with no "and".
    if (words.size() < 2) {
        return words.join(QString());
    }
    // Example: ["1","2","3"] gives "1, 2" from the leading words, then " and 3".
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           words.back();
}

// Any origin other than Terminal is shown as Window.
QString OriginShown(LineOrigin origin) {
    return origin == LineOrigin::Terminal
               ? QCoreApplication::translate("numbrio::LinesModel", "Terminal")
               : QCoreApplication::translate("numbrio::LinesModel", "Window");
}

QDateTime LocalTime(const KeptLine& line) {
    // drawnUtcMs is read as milliseconds since the epoch in UTC; turning it to local time makes
    // the date and clock agree with this computer.
    return QDateTime::fromMSecsSinceEpoch(line.drawnUtcMs, Qt::UTC).toLocalTime();
}

QString Tr(const char* text) {
    // Uses the same translation context as the model's own strings, so a translator finds them
    // together.
    return QCoreApplication::translate("numbrio::LinesModel", text);
}

QStringList Words(const BallSet& numbers) {
    // One decimal word per number, in the order View() gives them.
    QStringList words;
    for (const std::int16_t number : numbers.View()) {
        words << QString::number(number);
    }
    return words;
}

// "lucky star" for one, "lucky stars" for more.
QString ExtraNamed(const KeptLine& line, std::size_t count) {
    // An unknown game key falls back to "bonus". The trailing 's' is chopped only when the game
    // has more than one extra ball and exactly one matched: "lucky stars" with count 1 gives
    // "lucky star".
    const std::shared_ptr<Lotto> game = gLotto(line.game);
    QString name = game ? ExtraBallsName(*game) : QStringLiteral("bonus");
    if (count == 1 && game && game->ExtraBalls() > 1 && name.endsWith(QLatin1Char('s'))) {
        name.chop(1);
    }
    return name;
}

// Callers dereference result after this returns true, so a null result always counts as not yet
// checked, whatever the outcome.
bool Checked(const CheckReport& report, const DrawResult* result) {
    return result != nullptr &&
           (report.outcome == CheckOutcome::Prize || report.outcome == CheckOutcome::NoPrize);
}

} // namespace

// Takes the name from the tiers' match texts: the first tier whose text holds " + " and whose part
// after it fits gives the name. With one extra ball, a part that does not start with a digit is
// the name itself, "Thunderball" giving "thunderball". Otherwise the part must start with the ball
// count and a space. With two balls, "2 Lucky Stars" gives "lucky stars", while "1 Lucky Star" is
// passed over. When no tier fits, the name is "bonus".
QString ExtraBallsName(const Lotto& game) {
    const QString count = QString::number(game.ExtraBalls()) + QLatin1Char(' ');
    for (int tier = 1; tier <= Lotto::kTierCount; ++tier) {
        const QString match = ToQString(game.Match(tier));
        const int plus = match.indexOf(QStringLiteral(" + "));
        if (plus < 0) {
            continue;
        }
        // plus + 3 steps over the three characters of " + ".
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

QString NumbersShown(const KeptLine& line) {
    // The kept texts are shown as stored; " + " and the extras are added only when there are
    // extras.
    QString shown = ToQString(line.main);
    if (!line.extra.empty()) {
        shown += QStringLiteral(" + ") + ToQString(line.extra);
    }
    return shown;
}

QString DrawnShown(const KeptLine& line) {
    // The local time to the minute on a 24-hour clock.
    return LocalTime(line).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString LineAsSaid(const KeptLine& line, const QDateTime& now) {
    const std::shared_ptr<Lotto> game = gLotto(line.game);
    // A game key the catalogue does not know is said as the raw key. Each main number is its own
    // word, so joining with ", " makes a reader pause between them.
    QStringList words{game ? ToQString(game->Name()) : ToQString(line.game)};
    words << Numbers(line.main);
    const QStringList extra = Numbers(line.extra);
    if (!extra.isEmpty()) {
        words << (game ? ExtraBallsName(*game) : QStringLiteral("bonus")) + QLatin1Char(' ') +
                     JoinedWithAnd(extra);
    }
    const QDateTime drawn = LocalTime(line);
    // Counts calendar days between local dates, not 24-hour spans. Drawn at 23:50 and asked at
    // 00:10 gives 1, so the line was drawn "yesterday". Any other count, including a negative one,
    // falls to the full date.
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

// The cases run in order: unreadable with its problem, then not yet checked, then the result's
// date with what matched. Main matches are space-separated, followed by "+ " and the extra
// matches. Example: main {12,19,33} and extra {8} give "matched 12 19 33 + 8". With no main match
// the leading space is left off, giving "+ 8".
QString CheckShown(const KeptLine& /*line*/, const CheckReport& report, const DrawResult* result) {
    if (report.outcome == CheckOutcome::Unreadable) {
        return Tr("cannot be checked: %1").arg(ToQString(report.problem));
    }
    if (!Checked(report, result)) {
        return Tr("no result kept yet");
    }
    QString matched = Words(report.mainMatched).join(QLatin1Char(' '));
    if (!report.extraMatched.Empty()) {
        matched += (matched.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("+ ") +
                   Words(report.extraMatched).join(QLatin1Char(' '));
    }
    // bonusMatched is not enough on its own; the result's optional bonus must hold a value to be
    // printed.
    if (report.bonusMatched && result->bonus) {
        matched += Tr(", bonus %1").arg(*result->bonus);
    }
    QString shown = ToQString(result->date) + QStringLiteral(": ") +
                    (matched.isEmpty() ? Tr("nothing matched") : Tr("matched %1").arg(matched));
    // The tier's match and odds are added only when the outcome is Prize and the report names a
    // tier; otherwise "no prize" follows.
    if (report.outcome == CheckOutcome::Prize && report.tier != nullptr) {
        return shown + QStringLiteral("; ") + ToQString(report.tier->match) + QStringLiteral(", ") +
               ToQString(report.tier->odds);
    }
    return shown + QStringLiteral("; ") + Tr("no prize");
}

// Takes the same cases in the same order as CheckShown, but as a sentence. Main matches are joined
// with "and", and extras are named by ExtraNamed for the count matched. All the parts are then
// joined with " and ".
QString CheckAsSaid(const KeptLine& line, const CheckReport& report, const DrawResult* result) {
    if (report.outcome == CheckOutcome::Unreadable) {
        return Tr("cannot be checked: %1").arg(ToQString(report.problem));
    }
    if (!Checked(report, result)) {
        return Tr("no result kept for its draw yet");
    }
    QStringList parts;
    if (!report.mainMatched.Empty()) {
        parts << JoinedWithAnd(Words(report.mainMatched));
    }
    if (!report.extraMatched.Empty()) {
        parts << ExtraNamed(line, report.extraMatched.Size()) + QLatin1Char(' ') +
                     JoinedWithAnd(Words(report.extraMatched));
    }
    if (report.bonusMatched && result->bonus) {
        parts << Tr("bonus number %1").arg(*result->bonus);
    }
    // The result's date text is read as an ISO date, so it can be said as day, English month name
    // and year.
    const QDate day = QDate::fromString(ToQString(result->date), Qt::ISODate);
    QString said = Tr("draw of %1 matches %2")
                       .arg(QLocale(QLocale::English).toString(day, QStringLiteral("d MMMM yyyy")),
                            parts.isEmpty() ? Tr("nothing") : parts.join(QStringLiteral(" and ")));
    if (report.outcome == CheckOutcome::Prize && report.tier != nullptr) {
        return said + Tr(": prize tier %1, %2")
                          .arg(ToQString(report.tier->match), ToQString(report.tier->odds));
    }
    return said + Tr(": no prize");
}

LinesModel::LinesModel(LinesDatabase* database, QObject* parent)
    : QAbstractTableModel(parent), database_(database) {
    // Results are loaded before any page is fetched, so the first rows can already be checked.
    ReloadResults();
}

// A game whose results cannot be read gets no entry, and its lines then check against no result.
// Results that AsDrawResult cannot turn into a checkable form are left out. Paging is forgotten
// inside the reset, so views drop all their rows.
void LinesModel::ReloadResults() {
    beginResetModel();
    results_.clear();
    if (database_ != nullptr) {
        for (const GameRow& game : kCatalogue) {
            std::vector<KeptResult> kept;
            if (!database_->ReadResults(game.key, kept).Ok()) {
                continue;
            }
            std::vector<DrawResult>& results = results_[std::string(game.key)];
            // Newest first as read: turned round, oldest first.
            for (auto result = kept.rbegin(); result != kept.rend(); ++result) {
                if (auto checkable = AsDrawResult(*result)) {
                    results.push_back(std::move(*checkable));
                }
            }
        }
    }
    ForgetPages();
    endResetModel();
}

// Empties the rows and the counters. Callers wrap this in beginResetModel and endResetModel.
void LinesModel::ForgetPages() {
    lines_.clear();
    mark_.reset();
    exhausted_ = false;
    skipped_ = 0;
    read_ = 0;
}

void LinesModel::SetWinningOnly(bool winningOnly) {
    // Whether a line won is decided while pages are fetched, so the filter is applied again to
    // reset and read from the start.
    winningOnly_ = winningOnly;
    SetFilter(filter_);
}

// result may be null. against stays null when the game has no results; CheckLine is called with it
// either way. The day used is the local date of the drawn time.
CheckReport LinesModel::Check(const KeptLine& line, const DrawResult** result) const {
    const DrawResult* against = nullptr;
    if (const auto found = results_.find(line.game); found != results_.end()) {
        against = ResultForDay(found->second, LocalDate(line.drawnUtcMs));
    }
    if (result != nullptr) {
        *result = against;
    }
    return CheckLine(AsCheckedLine(line), against);
}

void LinesModel::SetFilter(const LineFilter& filter) {
    beginResetModel();
    filter_ = filter;
    ForgetPages();
    endResetModel();
}

// Example: rows {4,2,9,3,3} are sorted and deduplicated to 9,4,3,2, which gives blocks [9,9] and
// then [2,4]. Removing the bottom block first keeps the row numbers of the blocks above it valid.
void LinesModel::RemoveRows(std::vector<int> rows) {
    // From the bottom up, one block of neighbouring rows at a time.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::size_t i = 0;
    while (i < rows.size()) {
        const int last = rows[i];
        int first = last;
        // The block grows downward while the next row is one less than its top.
        while (i + 1 < rows.size() && rows[i + 1] == first - 1) {
            first = rows[++i];
        }
        ++i;
        // A block lying partly or wholly outside the held rows is passed over whole.
        if (first < 0 || last >= rowCount()) {
            continue;
        }
        beginRemoveRows({}, first, last);
        lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
        endRemoveRows();
    }
}

int LinesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int LinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// On the game column, the accessible text is the whole spoken line and check. Other columns answer
// the display and accessible-text roles with the same cell text, and the check column also answers
// tool tips; other roles are empty.
QVariant LinesModel::data(const QModelIndex& index, int role) const {
    // Line indexes lines_ without a check, so rows past the end are refused here.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const KeptLine& line = Line(index.row());
    if (role == Qt::AccessibleTextRole && index.column() == kGameColumn) {
        // The row's first cell is the one the keyboard stands on: it says the whole
        // line, and what it won.
        const DrawResult* result = nullptr;
        const CheckReport report = Check(line, &result);
        return LineAsSaid(line, QDateTime::currentDateTime()) + QStringLiteral(", ") +
               CheckAsSaid(line, report, result);
    }
    // A check longer than its column is shown whole where the pointer rests.
    const bool checkTip = role == Qt::ToolTipRole && index.column() == kCheckColumn;
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && !checkTip) {
        return {};
    }
    switch (index.column()) {
    case kGameColumn: {
        const std::shared_ptr<Lotto> game = gLotto(line.game);
        // A game key the catalogue does not know is shown as the raw key.
        return game ? ToQString(game->Title()) : ToQString(line.game);
    }
    case kNumbersColumn:
        return NumbersShown(line);
    case kDrawnColumn:
        return DrawnShown(line);
    case kFromColumn:
        return OriginShown(line.origin);
    case kCheckColumn: {
        const DrawResult* result = nullptr;
        // The check is worked out again on each call; it is not cached.
        const CheckReport report = Check(line, &result);
        return CheckShown(line, report, result);
    }
    default:
        return {};
    }
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal display role is answered here; everything else goes to the base class.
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
    case kCheckColumn:
        return tr("Check");
    default:
        return {};
    }
}

bool LinesModel::canFetchMore(const QModelIndex& parent) const {
    // Only the top level has more, and only while a database is open and the last read left lines
    // to go on.
    return !parent.isValid() && database_ != nullptr && !exhausted_;
}

void LinesModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    std::vector<KeptLine> page;
    // Winning lines only: pages are read until one holds a line that won.
    do {
        std::vector<KeptLine> read;
        ReadCounts counts;
        // An empty mark_ reads from the newest line. The counts are added even when the read
        // fails.
        const StoreStatus status = database_->ReadPage(filter_, mark_, kPageSize, read, counts);
        skipped_ += counts.skipped;
        read_ += counts.read;
        if (!status.Ok()) {
            exhausted_ = true;
            emit ReadFailed(status);
            break;
        }
        // Rows passed over fill a page too; a page with no line to go on from ends it.
        exhausted_ = read.empty() || counts.read + counts.skipped < kPageSize;
        if (read.empty()) {
            break;
        }
        // The mark moves before the filtering, so lines that did not win are not read again.
        mark_ = PageMark{read.back().drawnUtcMs, read.back().id};
        for (KeptLine& line : read) {
            if (!winningOnly_ || Check(line).outcome == CheckOutcome::Prize) {
                page.push_back(std::move(line));
            }
        }
    } while (winningOnly_ && page.empty() && !exhausted_);
    if (page.empty()) {
        // Nothing is inserted for an empty page, since the row range would end before it begins.
        return;
    }
    const int first = rowCount();
    // For n new lines the rows run from the old count to old count + n - 1.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(lines_));
    endInsertRows();
}

} // namespace numbrio
