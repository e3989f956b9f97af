#pragma once

#include "ui/common/Controls.h"

#include <QDateEdit>
#include <QLabel>
#include <QString>

class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QDialog;
class QFont;
class QListWidget;
class QWidget;

// Pieces the Odds, League Table, Options and About windows share.
namespace numbrio::dialogs {

// A fixed dialog frame without minimise and maximise buttons, client area in twips,
// modal and centred on the screen. Being a dialog-type window it stays off the task bar.
void SetUpDialogWindow(QDialog& dialog, const char* name, const QString& caption, int widthTwips,
                       int heightTwips);

// A plain-text label placed in twips, its text hanging from its top-left corner.
QLabel* MakeLabelTwips(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height);
// Labels that a foreign font makes wider than their box grow to fit their text rather
// than lose its end: rightwards and downwards, never smaller.
void GrowToText(QLabel* label);
// The same for a label that leads into the control on its right: it grows leftwards.
void GrowToTextKeepingRight(QLabel* label);
// Grows the widget to its text; if it would then pass rightPixels (in its parent), it
// moves left just as far as needed.
void GrowToTextStayingLeftOf(QWidget* widget, int rightPixels);

// The label names the field on its right or below it: it becomes the field's buddy,
// and its text the name a screen reader says for the field (lists and grids take no
// name from a buddy by themselves).
void NameByLabel(QLabel* label, QWidget* field);

// A row of full stops filling the label's width, in the leader grey.
void MakeLeader(QLabel* label);
// Places the leader on its row from the end of one text to the start of the next and
// fills it: the dots fill the gap without running under either text, so neither text
// needs a background of its own to hide them.
void LeadBetween(QLabel* leader, const QLabel* from, const QLabel* to);

// A list or grid taking the focus has a current entry (the first, when none was), and a
// screen reader hears it: the first arrow key then moves on from an entry it has said.
void SayCurrentEntryOnFocus(QAbstractItemView* view);

// A list whose entry a screen reader names is the entry the window's commands act on:
// taking the focus, the list makes its selected entry current; reached by keys with
// none selected, it selects its current (or first) entry; reached otherwise with none
// selected, it names no entry until an arrow key selects one.
void SelectCurrentEntryOnFocus(QListWidget* list);

// A text a keyboard user reaches by Tab, where a screen reader reads it: it can be
// selected by keys, and a frame shows round it while it has the focus.
void ReadableByKeys(QLabel* label);

// The label names the link after it: a screen reader says them together, once.
void LeadsToLink(QLabel* label, QWidget* link);

// Tab stops at the marked option of the group only, as it does on other desktops; the
// arrows still move between the options.
void TabStopsAtMarkedOption(QButtonGroup* group);

// The row at which text keeps a list in alphabetical order, ignoring case; an equal
// entry already there stays in front.
template <typename TextAt> int SortedRow(int count, TextAt textAt, const QString& text) {
    int row = 0;
    while (row < count && QString::compare(textAt(row), text, Qt::CaseInsensitive) <= 0) {
        ++row;
    }
    return row;
}
// A date field Tab leaves for the next control, as everywhere else, rather than
// going to the date's next part; the arrows Left and Right move between the parts.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Asks before what cannot be undone (deleting lines, replacing a result): Cancel is
// the default and the Esc key's button, so only choosing confirm goes ahead. The
// box is named boxName, its confirming button confirmName. Returns whether confirm
// was chosen.
bool AskBeforeDestroying(QWidget* parent, const char* boxName, const QString& title,
                         const QString& question, const QString& detail,
                         const QString& confirmText, const char* confirmName);

// Entries of lists and drop-down lists carry their game's Key under this role; they
// are found by it, never by the title they show.
inline constexpr int kKeyRole = Qt::UserRole;
// "Version 1.0 (build 7)" in the user's language, as the splash and About show it.
QString VersionForDisplay();

void InsertSorted(QComboBox* box, const QString& text, const QString& key);
void InsertSorted(QListWidget* list, const QString& text, const QString& key);

// "lblCompany", the publisher's address, at its left and top in twips, sized to its
// text; a click opens the publisher's page.
ClickableLabel* MakeCompanyLabelTwips(QWidget* parent, int left, int top);

} // namespace numbrio::dialogs
