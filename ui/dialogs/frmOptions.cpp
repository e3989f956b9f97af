#include "ui/dialogs/frmOptions.h"

#include "model/Catalogue.h"
#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "ui/common/Announcer.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"

#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>

#include <array>
#include <memory>

namespace numbrio {

namespace {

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

int RowOfKey(const QListWidget* list, const QString& key) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(dialogs::kKeyRole).toString() == key) {
            return row;
        }
    }
    return -1;
}

// The two rows trade their games; selection and focus stay with the rows.
void SwapRows(QListWidget* list, int row, int other) {
    QListWidgetItem* first = list->item(row);
    QListWidgetItem* second = list->item(other);
    const QString text = first->text();
    const QVariant key = first->data(dialogs::kKeyRole);
    first->setText(second->text());
    first->setData(dialogs::kKeyRole, second->data(dialogs::kKeyRole));
    second->setText(text);
    second->setData(dialogs::kKeyRole, key);
}

// "2 of 5": where an entry stands in its list.
QString PlaceInList(const QListWidget* list, int row) {
    return frmOptions::tr("%1 of %2").arg(row + 1).arg(list->count());
}

std::shared_ptr<Lotto> GameOf(const QListWidgetItem* item) {
    return gLotto(item->data(dialogs::kKeyRole).toString().toStdString());
}

// The style's arrows, loaded once for the run: a new icon at every opening would
// read its pictures again and leave another copy of them in the pixmap cache.
QIcon ArrowIcon(const QStyle& style, QStyle::StandardPixmap which) {
    static QHash<QString, QIcon> icons;
    const QString key = style.name() + QLatin1Char('/') + QString::number(which);
    auto found = icons.constFind(key);
    if (found == icons.constEnd()) {
        found = icons.insert(key, style.standardIcon(which));
    }
    return *found;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    BuildControls();
    ConnectControls();
    LoadChoice();
}

void frmOptions::BuildControls() {
    dialogs::SetUpDialogWindow(*this, "frmOptions", tr("Options"), 6600, 4215);

    cmdOK_ = MakeButton(this, "cmdOK", tr("OK"), 2640, 3720, 1215, 375);
    cmdOK_->setDefault(true);
    cmdCancel_ = MakeButton(this, "cmdCancel", tr("Cancel"), 3960, 3720, 1215, 375);
    cmdHelp_ = MakeButton(this, "cmdHelp", tr("&Help"), 5280, 3720, 1215, 375);

    // The tab's controls are placed in the whole tab control's coordinates.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->setGeometry(TwipsRect(120, 240, 6375, 3255));
    tabs_->addTab(new QWidget, tr("View"));

    lblPlayed_ =
        dialogs::MakeLabelTwips(tabs_, "lblPlayed", tr("Played (5 max.)"), 120, 600, 1080, 195);
    QLabel* notPlayedCaption =
        dialogs::MakeLabelTwips(tabs_, "Label2", tr("Not Played"), 3480, 600, 975, 255);
    dialogs::GrowToText(notPlayedCaption);

    lstPlayed_ = MakeList("lstPlayed", TwipsRect(120, 840, 2775, 1620));
    lstNotPlayed_ = MakeList("lstNotPlayed", TwipsRect(3480, 840, 2775, 2205));

    // Picture buttons: the name a screen reader says is also the pointer's tool tip.
    const auto arrow = [this](const char* name, QStyle::StandardPixmap picture, int left, int top,
                              const QString& purpose) {
        QPushButton* button = MakeButton(tabs_, name, QString(), left, top, 375, 375);
        button->setIcon(ArrowIcon(*style(), picture));
        button->setIconSize(QSize(16, 16));
        button->setAccessibleName(purpose);
        button->setToolTip(purpose);
        return button;
    };
    cmdAdd_ = arrow("cmdAdd", QStyle::SP_ArrowLeft, 3000, 1080, tr("Add to played"));
    cmdRemove_ = arrow("cmdRemove", QStyle::SP_ArrowRight, 3000, 1560, tr("Remove from played"));
    // "Order by..." leads into the up and down arrows.
    QLabel* orderCaption =
        dialogs::MakeLabelTwips(tabs_, "Label3", tr("Order by..."), 1200, 2760, 735, 255);
    dialogs::GrowToTextKeepingRight(orderCaption);
    cmdUp_ = arrow("cmdUp", QStyle::SP_ArrowUp, 2040, 2640, tr("Move up"));
    cmdDown_ = arrow("cmdDown", QStyle::SP_ArrowDown, 2520, 2640, tr("Move down"));
    dialogs::NameByLabel(lblPlayed_, lstPlayed_);
    dialogs::NameByLabel(notPlayedCaption, lstNotPlayed_);
    // The one tab names the tab control as well.
    tabs_->setAccessibleName(tabs_->tabText(0));

    const std::array<QWidget*, 10> chain{cmdOK_,        cmdCancel_, cmdHelp_,   tabs_, lstPlayed_,
                                         lstNotPlayed_, cmdAdd_,    cmdRemove_, cmdUp_,  cmdDown_};
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    cmdOK_->setFocus();
    announcer_ = new Announcer(this);
}

QListWidget* frmOptions::MakeList(const char* name, const QRect& geometry) {
    auto* list = new QListWidget(tabs_);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setTextElideMode(Qt::ElideNone);
    // Every entry is one title in the list's one font: one entry measured stands for
    // all, where each would otherwise be laid out at every showing and painting.
    list->setUniformItemSizes(true);
    // Every title fits on one line, whichever list it stands in: a wrapped title
    // would read as two entries.
    QStringList titles;
    for (const auto& game : gLotteries) {
        titles.append(ToQString(game->Title()));
    }
    const int room = list->width() - 2 * list->frameWidth() -
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) -
                     kListTextMargins;
    list->setFont(FontFittingWidth(list->font(), titles, room));
    dialogs::SelectCurrentEntryOnFocus(list);
    return list;
}

void frmOptions::ConnectControls() {
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(cmdRemove_, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(cmdUp_, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { SaveAndClose(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this,
            [] { OpenDocument(kHelpOptions, kNormalWindow); });
    for (QListWidget* list : {lstPlayed_, lstNotPlayed_}) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { CheckButtons(); });
    }
}

// Played titles in catalogue order, then into their saved places.
void frmOptions::LoadChoice() {
    const settings::SettingsReadScope readsShareOneParse;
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

bool frmOptions::CanPress(const QPushButton* button) const {
    const int played = lstPlayed_->count();
    const int playedRow = SelectedRow(lstPlayed_);
    if (button == cmdRemove_) {
        return playedRow >= 0;
    }
    if (button == cmdAdd_) {
        return SelectedRow(lstNotPlayed_) >= 0 && played < kMostPlayed;
    }
    if (button == cmdUp_) {
        return played >= 2 && playedRow > 0;
    }
    if (button == cmdDown_) {
        return played >= 2 && playedRow >= 0 && playedRow < played - 1;
    }
    return button->isEnabled();
}

void frmOptions::CheckButtons() {
    const int played = lstPlayed_->count();
    for (QPushButton* button : {cmdRemove_, cmdAdd_, cmdUp_, cmdDown_}) {
        button->setEnabled(CanPress(button));
    }
    lstNotPlayed_->setEnabled(played < kMostPlayed);
    // The buttons that act on the selected played entry name it: the entry a screen
    // reader spoke last may be another, as after Add, which keeps the selection.
    const int row = SelectedRow(lstPlayed_);
    const QString title = row < 0 ? QString() : lstPlayed_->item(row)->text();
    cmdRemove_->setAccessibleName(row < 0 ? tr("Remove from played") : tr("Remove %1 from played").arg(title));
    cmdUp_->setAccessibleName(row < 0 ? tr("Move up") : tr("Move %1 up").arg(title));
    cmdDown_->setAccessibleName(row < 0 ? tr("Move down") : tr("Move %1 down").arg(title));
    QFont font = lblPlayed_->font();
    font.setBold(played >= kMostPlayed);
    lblPlayed_->setFont(font);
    dialogs::GrowToText(lblPlayed_);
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
    const QString key = ToQString(game.Key());
    if (settings::ReadPlayedFlag(game.Key())) {
        auto* item = new QListWidgetItem(title, lstPlayed_);
        item->setData(dialogs::kKeyRole, key);
    } else {
        dialogs::InsertSorted(lstNotPlayed_, title, key);
    }
}

// A game whose saved place is this row takes it. The entry it displaces moves to
// the row the game leaves, so that a file in which two games claim one place
// still lists every played game exactly once (the later claim shows in the row).
void frmOptions::PlaceInOrder(int position, const Lotto& game) {
    if (settings::ReadPlace(game.Key()) != position) {
        return;
    }
    const int row = RowOfKey(lstPlayed_, ToQString(game.Key()));
    if (row >= 0) {
        SwapRows(lstPlayed_, row, position);
    }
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
    const QString title = lstNotPlayed_->item(row)->text();
    {
        const QSignalBlocker quietPlayed(lstPlayed_);
        const QSignalBlocker quietNotPlayed(lstNotPlayed_);
        lstPlayed_->addItem(lstNotPlayed_->item(row)->clone());
        delete lstNotPlayed_->takeItem(row);
        SelectNothing(lstNotPlayed_);
    }
    const int added = lstPlayed_->count() - 1;
    ChangeDone(cmdAdd_, lstPlayed_,
               tr("%1 added to Played, %2").arg(title, PlaceInList(lstPlayed_, added)));
}

void frmOptions::RemoveSelected() {
    const int row = SelectedRow(lstPlayed_);
    if (row < 0) {
        return;
    }
    const QString title = lstPlayed_->item(row)->text();
    const QString key = lstPlayed_->item(row)->data(dialogs::kKeyRole).toString();
    {
        const QSignalBlocker quietPlayed(lstPlayed_);
        const QSignalBlocker quietNotPlayed(lstNotPlayed_);
        dialogs::InsertSorted(lstNotPlayed_, title, key);
        delete lstPlayed_->takeItem(row);
        SelectNothing(lstPlayed_);
    }
    // Greyed while five were played, the list can take the focus again.
    lstNotPlayed_->setEnabled(true);
    const int placed = RowOfKey(lstNotPlayed_, key);
    ChangeDone(cmdRemove_, lstNotPlayed_,
               tr("%1 moved to Not Played, %2")
                   .arg(title, PlaceInList(lstNotPlayed_, placed)));
}

void frmOptions::MoveSelected(int step) {
    const int row = SelectedRow(lstPlayed_);
    const int other = row + step;
    if (row < 0 || other < 0 || other >= lstPlayed_->count()) {
        return;
    }
    {
        const QSignalBlocker quiet(lstPlayed_);
        SwapRows(lstPlayed_, row, other);
        // The selection and the current entry follow the moved title. A list tells a
        // screen reader of its new current entry even without the focus, which would
        // take the reader away from the button the keyboard is on: then it is not told.
        const QModelIndex moved = lstPlayed_->model()->index(other, 0);
        lstPlayed_->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
        const QuietScreenReader quietReader(!lstPlayed_->hasFocus());
        lstPlayed_->selectionModel()->setCurrentIndex(moved, QItemSelectionModel::NoUpdate);
    }
    ChangeDone(step < 0 ? cmdUp_ : cmdDown_, lstPlayed_,
               (step < 0 ? tr("moved up, %1") : tr("moved down, %1")).arg(PlaceInList(lstPlayed_, other)));
}

// The keyboard stays on the pressed button while it can be pressed again, and goes to
// the list the entry moved into when it cannot: never on to another button. There it
// stands on the selected entry, the one the buttons act on, or on none. The focus
// moves before the button is greyed, which would push it on by itself.
void frmOptions::ChangeDone(QPushButton* pressed, QListWidget* list, const QString& said) {
    if (pressed->hasFocus() && !CanPress(pressed)) {
        list->setFocus(Qt::OtherFocusReason);
    }
    CheckButtons();
    announcer_->Announce(said);
}

// The whole choice reaches the file in one write, or none of it does; the window
// closes either way and the main window tells why it did not.
void frmOptions::SaveAndClose() {
    settings::PlayedSelection selection;
    for (int position = 0; position < lstPlayed_->count(); ++position) {
        if (const auto game = GameOf(lstPlayed_->item(position))) {
            SavePlayed(*game, position, selection);
        }
    }
    for (int row = 0; row < lstNotPlayed_->count(); ++row) {
        if (const auto game = GameOf(lstNotPlayed_->item(row))) {
            SaveNotPlayed(*game, selection);
        }
    }
    BusyWhileWaiting busy;
    saveResult_ = selection.Save(busy.Notice());
    accept();
}

} // namespace numbrio
