#include "ui/dialogs/frmOptions.h"

#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <string>

namespace numbrio {

namespace {

constexpr int kMostPlayed = 5;
// Room the style keeps on either side of an entry's text.
constexpr int kListTextMargins = 8;

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void SelectNothing(QListWidget* list) {
    list->clearSelection();
    list->setCurrentRow(-1);
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpDialogWindow(*this, "frmOptions", QStringLiteral("Options"), 6600, 4215);

    QPushButton* cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), 2640, 3720, 1215, 375);
    cmdOK->setDefault(true);
    QPushButton* cmdCancel =
        MakeButton(this, "cmdCancel", QStringLiteral("Cancel"), 3960, 3720, 1215, 375);
    QPushButton* cmdHelp =
        MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 5280, 3720, 1215, 375);

    // The tab's controls are placed in the whole tab control's coordinates.
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setGeometry(TwipsRect(120, 240, 6375, 3255));
    SSTab1_->addTab(new QWidget, QStringLiteral("View"));

    lblPlayed_ = dialogs::MakeLabel(SSTab1_, "lblPlayed", QStringLiteral("Played (5 max.)"), 120,
                                    600, 1080, 195);
    QLabel* label2 =
        dialogs::MakeLabel(SSTab1_, "Label2", QStringLiteral("Not Played"), 3480, 600, 975, 255);
    dialogs::FitToText(label2);

    lstPlayed_ = new QListWidget(SSTab1_);
    lstPlayed_->setObjectName(QStringLiteral("lstPlayed"));
    lstPlayed_->setGeometry(TwipsRect(120, 840, 2775, 1620));
    lstNotPlayed_ = new QListWidget(SSTab1_);
    lstNotPlayed_->setObjectName(QStringLiteral("lstNotPlayed"));
    lstNotPlayed_->setGeometry(TwipsRect(3480, 840, 2775, 2205));
    // Every title fits on one line, whichever list it stands in: a wrapped title
    // would read as two entries.
    QStringList titles;
    for (const auto& game : gLotteries) {
        titles.append(ToQString(game->Title()));
    }
    for (QListWidget* list : {lstPlayed_, lstNotPlayed_}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setTextElideMode(Qt::ElideNone);
        const int room = list->width() - 2 * list->frameWidth() -
                         list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) -
                         kListTextMargins;
        list->setFont(FontFittingWidth(list->font(), titles, room));
    }

    // Picture buttons: the name a screen reader says is also the pointer's tool tip.
    auto arrow = [this](const char* name, QStyle::StandardPixmap picture, int left, int top,
                        const QString& purpose) {
        QPushButton* created = MakeButton(SSTab1_, name, QString(), left, top, 375, 375);
        created->setIcon(style()->standardIcon(picture, nullptr, created));
        created->setIconSize(QSize(16, 16));
        created->setAccessibleName(purpose);
        created->setToolTip(purpose);
        return created;
    };
    cmdAdd_ = arrow("cmdAdd", QStyle::SP_ArrowLeft, 3000, 1080, QStringLiteral("Add to played"));
    cmdRemove_ =
        arrow("cmdRemove", QStyle::SP_ArrowRight, 3000, 1560, QStringLiteral("Remove from played"));
    QLabel* label3 =
        dialogs::MakeLabel(SSTab1_, "Label3", QStringLiteral("Order by..."), 1200, 2760, 735, 255);
    dialogs::FitToTextKeepingRight(label3);
    cmdUp_ = arrow("cmdUp", QStyle::SP_ArrowUp, 2040, 2640, QStringLiteral("Move up"));
    cmdDown_ = arrow("cmdDown", QStyle::SP_ArrowDown, 2520, 2640, QStringLiteral("Move down"));
    dialogs::NameByLabel(lblPlayed_, lstPlayed_);
    dialogs::NameByLabel(label2, lstNotPlayed_);
    // The one tab names the tab control as well.
    SSTab1_->setAccessibleName(SSTab1_->tabText(0));

    QWidget::setTabOrder(cmdOK, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdHelp);
    QWidget::setTabOrder(cmdHelp, SSTab1_);
    QWidget::setTabOrder(SSTab1_, lstPlayed_);
    QWidget::setTabOrder(lstPlayed_, lstNotPlayed_);
    QWidget::setTabOrder(lstNotPlayed_, cmdAdd_);
    QWidget::setTabOrder(cmdAdd_, cmdRemove_);
    QWidget::setTabOrder(cmdRemove_, cmdUp_);
    QWidget::setTabOrder(cmdUp_, cmdDown_);
    cmdOK->setFocus();

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(cmdRemove_, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(cmdUp_, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { SaveAndClose(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { OpenDocument(kHelpOptions, kNormalWindow); });
    for (QListWidget* list : {lstPlayed_, lstNotPlayed_}) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { CheckButtons(); });
    }

    // Loading: played titles in catalogue order, then into their saved places.
    const settings::SettingsSnapshot snapshot;
    for (const auto& game : gLotteries) {
        if (game) {
            ListLottery(*game);
        }
    }
    if (lstPlayed_->count() > 1) {
        for (int position = 0; position < lstPlayed_->count(); ++position) {
            for (const auto& game : gLotteries) {
                if (game) {
                    PlaceInOrder(position, *game);
                }
            }
        }
    }
    SelectNothing(lstPlayed_);
    SelectNothing(lstNotPlayed_);
    CheckButtons();
}

void frmOptions::CheckButtons() {
    const int played = lstPlayed_->count();
    const int playedRow = SelectedRow(lstPlayed_);
    cmdRemove_->setEnabled(playedRow >= 0);
    cmdAdd_->setEnabled(SelectedRow(lstNotPlayed_) >= 0 && played < kMostPlayed);
    cmdUp_->setEnabled(played >= 2 && playedRow > 0);
    cmdDown_->setEnabled(played >= 2 && playedRow >= 0 && playedRow < played - 1);
    lstNotPlayed_->setEnabled(played < kMostPlayed);
    QFont font = lblPlayed_->font();
    font.setBold(played >= kMostPlayed);
    lblPlayed_->setFont(font);
    dialogs::FitToText(lblPlayed_);
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::ListLottery(const Lotto& game) {
    const QString title = ToQString(game.Title());
    if (settings::ReadPlayedFlag(game.Key())) {
        lstPlayed_->addItem(title);
    } else {
        dialogs::InsertSorted(lstNotPlayed_, title);
    }
}

// A game whose saved place is this row takes it. The title it displaces moves to
// the row the game leaves, so that a file in which two games claim one place
// still lists every played title exactly once (the later claim shows in the row).
void frmOptions::PlaceInOrder(int position, const Lotto& game) {
    if (settings::ReadPlace(game.Key()) != position) {
        return;
    }
    const QString title = ToQString(game.Title());
    const QList<QListWidgetItem*> found =
        lstPlayed_->findItems(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        return;
    }
    QListWidgetItem* place = lstPlayed_->item(position);
    found.front()->setText(place->text());
    place->setText(title);
}

void frmOptions::SavePlayed(const Lotto& game, int position, settings::PlayedSelection& selection) {
    selection.AddPlayed(game.Key(), position);
}

void frmOptions::SaveNotPlayed(const Lotto& game, settings::PlayedSelection& selection) {
    selection.AddNotPlayed(game.Key());
}

void frmOptions::AddSelected() {
    const int row = SelectedRow(lstNotPlayed_);
    if (row < 0 || lstPlayed_->count() >= kMostPlayed) {
        return;
    }
    lstPlayed_->addItem(lstNotPlayed_->item(row)->text());
    delete lstNotPlayed_->takeItem(row);
    SelectNothing(lstNotPlayed_);
    CheckButtons();
}

void frmOptions::RemoveSelected() {
    const int row = SelectedRow(lstPlayed_);
    if (row < 0) {
        return;
    }
    dialogs::InsertSorted(lstNotPlayed_, lstPlayed_->item(row)->text());
    delete lstPlayed_->takeItem(row);
    SelectNothing(lstPlayed_);
    CheckButtons();
}

void frmOptions::MoveSelected(int step) {
    const int row = SelectedRow(lstPlayed_);
    const int other = row + step;
    if (row < 0 || other < 0 || other >= lstPlayed_->count()) {
        return;
    }
    const QString moved = lstPlayed_->item(row)->text();
    lstPlayed_->item(row)->setText(lstPlayed_->item(other)->text());
    lstPlayed_->item(other)->setText(moved);
    lstPlayed_->setCurrentRow(other);
    CheckButtons();
}

// The whole choice reaches the file in one write, or none of it does; the window
// closes either way and the main window tells why it did not.
void frmOptions::SaveAndClose() {
    settings::PlayedSelection selection;
    for (int position = 0; position < lstPlayed_->count(); ++position) {
        const QString title = lstPlayed_->item(position)->text();
        for (const auto& game : gLotteries) {
            if (game && ToQString(game->Title()) == title) {
                SavePlayed(*game, position, selection);
            }
        }
    }
    for (int row = 0; row < lstNotPlayed_->count(); ++row) {
        const QString title = lstNotPlayed_->item(row)->text();
        for (const auto& game : gLotteries) {
            if (game && ToQString(game->Title()) == title) {
                SaveNotPlayed(*game, selection);
            }
        }
    }
    BusyWhileWaiting busy;
    saveResult_ = selection.Save(busy.Notice());
    accept();
}

} // namespace numbrio
