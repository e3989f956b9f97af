/*
 * Opens a modal dialog whose QTableView is fed by LinesModel, a read-only table model over the
 * lines table in the database file that DatabaseFile names. The model opens its own read-only
 * SQLite handle when it is built and closes it when it is destroyed. The view drives reading
 * through canFetchMore and fetchMore; each call appends up to 200 rows that continue from the last
 * row already held, so rows_ only grows and stays newest first. OpenLines keeps one model on its
 * stack for a single opening, so every opening starts again from the first page.
 */
#pragma once

// The yardsticks' "My Lines": a plain Qt dialog that reads the kept lines from the
// same database with SQLite's C interface straight into a QTableView, newest first, a
// page of 200 at a time as the view asks for them. With every control, it also builds
// the program's filters, buttons and keeping choices in the same layout.

#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>
#include <vector>

namespace plain {

// Follows the XDG base-directory rule: XDG_DATA_HOME counts only when it is set and absolute, and
// otherwise HOME's .local/share is used. With XDG_DATA_HOME=/data the result is
// /data/numbrio/numbrio.db; with it unset and HOME=/home/u it is
// /home/u/.local/share/numbrio/numbrio.db.
inline std::string DatabaseFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string folder = data != nullptr && data[0] == '/'
                                   ? std::string(data)
                                   : std::string(std::getenv("HOME")) + "/.local/share";
    return folder + "/numbrio/numbrio.db";
}

class LinesModel : public QAbstractTableModel {
public:
    // sqlite3_open_v2 can hand back a handle even when opening fails, so that handle is closed and
    // db_ is left null. canFetchMore then reports nothing to fetch and the table stays empty.
    // SQLITE_OPEN_READONLY also means a missing file is not created.
    LinesModel() {
        if (sqlite3_open_v2(DatabaseFile().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    // sqlite3_close does nothing for a null handle, so this also covers a failed open.
    ~LinesModel() override { sqlite3_close(db_); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    // Four columns, matching the four cases in data and the four headings in headerData.
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 4;
    }
    // Only the display role is answered. Column 1 joins the main and extra numbers with " + " and
    // shows main alone when extra is empty. Column 2 turns the stored UTC milliseconds into local
    // time. Every column past 2 shows origin.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        const Row& row = rows_[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case 0:
            return row.game;
        case 1:
            return row.extra.isEmpty() ? row.main : row.main + QStringLiteral(" + ") + row.extra;
        case 2:
            return QDateTime::fromMSecsSinceEpoch(row.drawn).toString(
                QStringLiteral("yyyy-MM-dd HH:mm"));
        default:
            return row.origin;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const kHeadings[] = {"Lottery", "Numbers", "Drawn", "From"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < 4) {
            return QString::fromLatin1(kHeadings[section]);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Fetching stops for good once done_ is set, or when the database did not open.
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && db_ != nullptr && !done_;
    }
    // Keyset paging. The first call takes the newest 200 rows; each later call binds the drawn
    // time and id of the last row held and asks for rows that sort strictly after it in the same
    // order. With the last row at drawn 1000 and id 7, the next page starts with drawn 1000 and id
    // below 7, then moves on to drawn below 1000. Rows that share a drawn time are therefore
    // neither skipped nor repeated.
    void fetchMore(const QModelIndex&) override {
        sqlite3_stmt* page = nullptr;
        sqlite3_prepare_v2(db_,
                           rows_.empty()
                               ? "SELECT id, game, main, extra, drawn_utc_ms, origin FROM lines "
                                 "ORDER BY drawn_utc_ms DESC, id DESC LIMIT 200"
                               : "SELECT id, game, main, extra, drawn_utc_ms, origin FROM lines "
                                 "WHERE (drawn_utc_ms, id) < (?, ?) "
                                 "ORDER BY drawn_utc_ms DESC, id DESC LIMIT 200",
                           -1, &page, nullptr);
        if (!rows_.empty()) {
            sqlite3_bind_int64(page, 1, rows_.back().drawn);
            sqlite3_bind_int64(page, 2, rows_.back().id);
        }
        std::vector<Row> read;
        // Each text column is copied into a QString at once, because sqlite3_column_text's pointer
        // is only good until the next step.
        while (sqlite3_step(page) == SQLITE_ROW) {
            const auto text = [page](int column) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(page, column)));
            };
            read.push_back({sqlite3_column_int64(page, 0), text(1), text(2), text(3),
                            sqlite3_column_int64(page, 4), text(5)});
        }
        sqlite3_finalize(page);
        // A short page means the end. A page of exactly 200 leaves done_ false, so one more call
        // finds nothing and sets it then.
        done_ = read.size() < 200;
        // Returning here keeps beginInsertRows from being called with an empty range, where last
        // would be below first.
        if (read.empty()) {
            return;
        }
        // Rows are announced at the end of the table: with 200 held and 150 read, rows 200 to 349
        // are inserted.
        beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(read.size()) - 1);
        rows_.insert(rows_.end(), read.begin(), read.end());
        endInsertRows();
    }

private:
    // One row as read. id and drawn keep their 64-bit values because they bound the next page; the
    // texts are shown as they stand.
    struct Row {
        qint64 id;
        QString game;
        QString main;
        QString extra;
        qint64 drawn;
        QString origin;
    };
    sqlite3* db_ = nullptr;
    std::vector<Row> rows_;
    // Set once a page comes back short and never cleared, since each opening builds a new model.
    bool done_ = false;
};

// One opening, modal: the table alone, or (allControls) with the program's other
// controls around it.
inline void OpenLines(QWidget* owner, QSize size, bool allControls) {
    // The dialog and the model live on this stack frame, so both go when exec returns; the view
    // and the layouts are owned by the dialog.
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("My Lines"));
    dialog.setModal(true);
    dialog.setFont(owner->font());
    LinesModel model;
    auto* table = new QTableView(&dialog);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // Rows arrive as the view calls canFetchMore and fetchMore on this model.
    table->setModel(&model);
    auto* layout = new QVBoxLayout(&dialog);
    // Without allControls, the table fills the dialog above a right-aligned Close button.
    if (!allControls) {
        layout->addWidget(table);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(close, 0, Qt::AlignRight);
    } else {
        auto* filters = new QHBoxLayout;
        auto* lottery = new QComboBox(&dialog);
        lottery->addItem(QStringLiteral("All lotteries"));
        // The list holds All lotteries plus 31 numbered entries, 32 in all.
        for (int i = 0; i < 31; ++i) {
            lottery->addItem(QStringLiteral("Lottery %1").arg(i));
        }
        filters->addWidget(new QLabel(QStringLiteral("&Lottery:"), &dialog));
        filters->addWidget(lottery, 1);
        for (const char* caption : {"&From:", "&To:"}) {
            filters->addWidget(new QLabel(QString::fromLatin1(caption), &dialog));
            auto* date = new QDateEdit(QDate::currentDate(), &dialog);
            date->setCalendarPopup(true);
            date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            filters->addWidget(date);
        }
        auto* commands = new QVBoxLayout;
        for (const char* caption : {"&Copy", "&Export...", "&Delete", "Clear &All..."}) {
            commands->addWidget(new QPushButton(QString::fromLatin1(caption), &dialog));
        }
        commands->addStretch(1);
        // The grid puts the table to the left of the command column in row 0 and spreads the count
        // label over both columns in row 1.
        auto* middle = new QGridLayout;
        middle->addWidget(table, 0, 0);
        middle->addLayout(commands, 0, 1);
        middle->addWidget(new QLabel(QStringLiteral("100,000 lines"), &dialog), 1, 0, 1, 2);
        auto* foot = new QHBoxLayout;
        auto* keep = new QCheckBox(QStringLiteral("&Keep my lines"), &dialog);
        keep->setChecked(true);
        foot->addWidget(keep);
        foot->addWidget(new QLabel(QStringLiteral("Lines to kee&p:"), &dialog));
        auto* retention = new QComboBox(&dialog);
        retention->addItems(
            {QStringLiteral("All"), QStringLiteral("Last 1,000"), QStringLiteral("Last 10,000")});
        foot->addWidget(retention);
        foot->addStretch(1);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
        close->setDefault(true);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        foot->addWidget(close);
        foot->addWidget(new QPushButton(QStringLiteral("&Help"), &dialog));
        layout->addLayout(filters);
        // Stretch 1 gives the middle row all the spare height, so the filter and foot rows keep
        // their natural height.
        layout->addLayout(middle, 1);
        layout->addLayout(foot);
    }
    // The size is fixed after the layout is built, so the layout fits into this size rather than
    // choosing it.
    dialog.setFixedSize(size);
    table->setFocus();
    // exec blocks in its own event loop until Close accepts or the dialog is closed.
    dialog.exec();
}

} // namespace plain
