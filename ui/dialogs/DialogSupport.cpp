/*
 * Helpers the dialogs call while building their controls: a fixed, modal, centred window; labels
 * placed in twips and grown to fit their text; leader dots between texts; and accessibility wiring
 * for lists, labels and option groups. Each filter installed here is a child of the widget it
 * watches, so it lives and dies with that widget. The focus filters defer their work with a
 * zero-delay timer, so that Qt's own focus handling has already run when it happens.
 */
#include "ui/dialogs/DialogSupport.h"

#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "ui/common/AccessibleControls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/common/modCommon_Internet.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace numbrio::dialogs {

// The frame comes first because UseOwnTitleBar needs the window's flags in place; the size is
// fixed before CentreOnScreen, which centres by the window's current size.
void SetUpDialogWindow(QDialog& dialog, const char* name, const QString& caption, int widthTwips,
                       int heightTwips) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(caption);
    UseDialogFrame(dialog);
    dialog.setModal(true);
    dialog.setFont(DefaultFont());
    dialog.setFixedSize(TwipsSize(widthTwips, heightTwips));
    CentreOnScreen(dialog);
}

QLabel* MakeLabelTwips(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height) {
    // Text hangs from the label's top, so neighbours of different heights line up.
    return MakeLabelPixels(parent, name, TwipsRect(left, top, width, height), text,
                           Qt::AlignLeft | Qt::AlignTop);
}

// Each side takes the larger of the current and the measured size, so a label never shrinks, and
// its position stays put: a 100×20 label whose text wants 130×18 becomes 130×20.
void GrowToText(QLabel* label) {
    const QSize wanted = SizeHintMeasuredOncePixels(*label);
    label->resize(std::max(label->width(), wanted.width()),
                  std::max(label->height(), wanted.height()));
}

void GrowToTextKeepingRight(QLabel* label) {
    const QRect before = label->geometry();
    GrowToText(label);
    // right() is the last pixel column, so right()+1 is the edge: a label spanning x 50..149 and
    // grown to 130 wide moves to x 20, keeping its edge at 150.
    label->move(before.right() + 1 - label->width(), before.top());
}

void GrowToTextStayingLeftOf(QWidget* widget, int rightPixels) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label is measured the same way GrowToText measures it; any other widget by its size hint.
    const QSize wanted = label != nullptr ? SizeHintMeasuredOncePixels(*label) : widget->sizeHint();
    widget->resize(std::max(widget->width(), wanted.width()),
                   std::max(widget->height(), wanted.height()));
    // A widget at x 200 grown to 120 wide ends at 320; with rightPixels 300 it moves to x 180.
    if (widget->geometry().right() + 1 > rightPixels) {
        widget->move(rightPixels - widget->width(), widget->y());
    }
}

void NameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    // Compiled once: every window names several fields at each opening.
    static const QRegularExpression accessKeyMarker(QStringLiteral("&(?!&)"));
    QString name = label->text();
    name.remove(accessKeyMarker);
    // A drop-down list gives the name to its popup view only and returns, so its own accessible
    // name stays unset.
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        // A drop-down list's name is its current entry, which a screen reader says as it
        // changes; the label reaches it as its label.
        box->view()->setAccessibleName(name);
        return;
    }
    field->setAccessibleName(name);
}

void MakeLeader(QLabel* label) {
    // A leader's dots only lead the eye.
    PassOverForScreenReaders(label);
    SetTextColour(label, LeaderColour());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFontMetrics metrics(label->font());
    const int dot = std::max(1, metrics.horizontalAdvance(QLatin1Char('.')));
    // At least one pixel per dot keeps the division defined; one dot fewer than fits leaves slack,
    // so a 100-pixel label with 4-pixel dots gets 24.
    label->setText(QString(std::max(0, label->width() / dot - 1), QLatin1Char('.')));
}

void LeadBetween(QLabel* leader, const QLabel* from, const QLabel* to) {
    const QFontMetrics metrics(leader->font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // With an empty from text the leader starts where from starts. Otherwise it starts one space
    // after from's right edge: from spanning 10..59 with a 4-pixel space gives 64, and to at x 200
    // gives right 196 and width 132.
    const int left = from->text().isEmpty() ? from->x() : from->geometry().right() + 1 + gap;
    const int right = to->x() - gap;
    // Overlapping texts give width 0 rather than a negative one.
    leader->setGeometry(left, leader->y(), std::max(0, right - left), leader->height());
    MakeLeader(leader);
}

namespace {

// The view told only of itself taking the focus: its current entry is told now.
void TellCurrentEntry(QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    // The call is deferred, so the focus may have moved on, or nothing may be current, by the time
    // it runs.
    if (!view->hasFocus() || !current.isValid()) {
        return;
    }
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = node != nullptr ? node->tableInterface() : nullptr;
    QAccessibleInterface* cell =
        table != nullptr ? table->cellAt(current.row(), current.column()) : nullptr;
    if (cell == nullptr) {
        return;
    }
    // The event names the current cell as the view's child, found through the view's table
    // interface.
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(node->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void SayCurrentEntry(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    // An empty model has no entry to say.
    if (!view->hasFocus() || model == nullptr || model->rowCount() == 0) {
        return;
    }
    if (!view->currentIndex().isValid()) {
        // The view tells a screen reader of a new current entry itself.
        view->selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
        return;
    }
    TellCurrentEntry(view);
}

// Waits for the view to take the focus, then has its current entry said once the
// view has done its own part.
class CurrentEntryOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* view = static_cast<QAbstractItemView*>(watched);
            // The view is the timer's context, so the call is dropped if the view is destroyed
            // before it runs.
            QTimer::singleShot(0, view, [view] { SayCurrentEntry(view); });
        }
        // The event is never consumed, so the view still handles the focus itself.
        return QObject::eventFilter(watched, event);
    }
};

// Runs before the list's own focus handling, which would otherwise make its first
// entry current without selecting it.
class SelectedEntryOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* list = static_cast<QListWidget*>(watched);
            TakeSelectedEntry(list, static_cast<QFocusEvent*>(event)->reason());
            // The same deferral as CurrentEntryOnFocus, but with no fallback to the first entry.
            QTimer::singleShot(0, list, [list] { TellCurrentEntry(list); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void TakeSelectedEntry(QListWidget* list, Qt::FocusReason reason) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty()) {
            // NoUpdate keeps the existing selection as it is, and only moves the current entry
            // onto it.
            list->setCurrentItem(selected.front(), QItemSelectionModel::NoUpdate);
            return;
        }
        const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
        if (byKeys && list->count() > 0) {
            // A currentRow of -1 (none) becomes row 0, which is then both current and the only
            // selected entry.
            list->setCurrentRow(std::max(0, list->currentRow()),
                                QItemSelectionModel::ClearAndSelect);
            return;
        }
        // Set through the view, so that it leaves the entry unset as it takes the focus.
        list->QAbstractItemView::setCurrentIndex(QModelIndex());
    }
};

} // namespace

bool AskBeforeDestroying(QWidget* parent, const char* boxName, const QString& title,
                         const QString& question, const QString& detail,
                         const QString& confirmText, const char* confirmName) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setObjectName(QLatin1String(boxName));
    box.setInformativeText(detail);
    QPushButton* confirm = box.addButton(confirmText, QMessageBox::DestructiveRole);
    confirm->setObjectName(QLatin1String(confirmName));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // The frame is set before exec shows the box, since setting window flags hides a widget.
    UseDialogFrame(box);
    box.exec();
    // Esc and Cancel both report the Cancel button, so only a click on confirm returns true.
    return box.clickedButton() == confirm;
}

void SayCurrentEntryOnFocus(QAbstractItemView* view) {
    // Each call installs another filter, so a view set up twice announces twice.
    view->installEventFilter(new CurrentEntryOnFocus(view));
}

void SelectCurrentEntryOnFocus(QListWidget* list) {
    list->installEventFilter(new SelectedEntryOnFocus(list));
}

namespace {

// Draws a frame over a label that has the keyboard once the label has painted itself:
// a frame of the label's own would take room from its text and move it.
class FrameWhileFocused : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            label->update();
        }
        // A focus change repaints the label, so the frame appears and disappears with the focus.
        if (event->type() != QEvent::Paint || !label->hasFocus()) {
            return false;
        }
        label->removeEventFilter(this);
        // The filter steps aside while the paint event is resent, so the label paints its text
        // without coming back here.
        QCoreApplication::sendEvent(label, event);
        label->installEventFilter(this);
        QPainter painter(label);
        painter.setPen(label->palette().color(QPalette::Highlight));
        // The rectangle is shrunk by one pixel at the right and bottom, so that its lines fall
        // inside the label.
        painter.drawRect(label->rect().adjusted(0, 0, -1, -1));
        // Returning true stops the label from painting a second time over the frame.
        return true;
    }
};

} // namespace

void ReadableByKeys(QLabel* label) {
    // Key-only selection lets the reading cursor move through the text without making it
    // clickable.
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new FrameWhileFocused(label));
}

void LeadsToLink(QLabel* label, QWidget* link) {
    // A label that names another control is not read out again with the window.
    label->setBuddy(link);
}

void TabStopsAtMarkedOption(QButtonGroup* group) {
    const auto update = [group] {
        for (QAbstractButton* option : group->buttons()) {
            // Unmarked options keep click focus, so a mouse still reaches them. With no option
            // marked, Tab passes over the whole group.
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    QObject::connect(group, &QButtonGroup::buttonToggled, group, update);
    // Run once now for the initial marks, then again on every toggle.
    update();
}

void InsertSorted(QComboBox* box, const QString& text, const QString& key) {
    // SortedRow places the new entry after any equal ones, so "alpha" goes after an existing
    // "Alpha". The key becomes the item's data under Qt::UserRole, which is kKeyRole.
    box->insertItem(SortedRow(
                        box->count(), [box](int row) { return box->itemText(row); }, text),
                    text, key);
}

void InsertSorted(QListWidget* list, const QString& text, const QString& key) {
    auto* item = new QListWidgetItem(text);
    item->setData(kKeyRole, key);
    list->insertItem(SortedRow(
                         list->count(), [list](int row) { return list->item(row)->text(); }, text),
                     item);
}

ClickableLabel* MakeCompanyLabelTwips(QWidget* parent, int left, int top) {
    ClickableLabel* label = MakePublisherLabel(parent);
    label->setObjectName(QStringLiteral("lblCompany"));
    // The twips offset is added to wherever MakePublisherLabel put the label, rather than
    // replacing that position.
    label->move(label->pos() + TwipsPoint(left, top));
    return label;
}

QString VersionForDisplay() {
    // Translations are looked up under the "numbrio::dialogs" context: with major 1, minor 0 and
    // revision 7 the text reads "Version 1.0 (build 7)".
    return QCoreApplication::translate("numbrio::dialogs", "Version %1.%2 (build %3)")
        .arg(info::kVersionMajor)
        .arg(info::kVersionMinor)
        .arg(info::kVersionRevision);
}

} // namespace numbrio::dialogs
