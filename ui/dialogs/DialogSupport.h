#pragma once

#include <QLabel>
#include <QString>

#include <string_view>

class QComboBox;
class QDialog;
class QFont;
class QKeyEvent;
class QListWidget;
class QMouseEvent;
class QPainter;
class QPaintEvent;
class QPalette;
class QWidget;

// Pieces the Odds, League Table, Options and About windows share.
namespace numbrio::dialogs {

// A fixed dialog frame without minimise and maximise buttons, client area in twips,
// modal and centred on the screen. Being a dialog-type window it stays off the task bar.
void SetUpDialogWindow(QDialog& dialog, const char* name, const QString& caption, int widthTwips,
                       int heightTwips);

// A label placed in twips. Labels that a foreign font makes wider than their box
// grow to fit their text rather than lose its end.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height);
void FitToText(QLabel* label);
// The same for a label that leads into the control on its right: it grows leftwards.
void FitToTextKeepingRight(QLabel* label);
// Grows the widget to its text; if it would then pass right (pixels, in its
// parent), it moves left just as far as needed.
void FitInside(QWidget* widget, int right);

// The label names the field on its right or below it: it becomes the field's buddy,
// and its text the name a screen reader says for the field (lists and grids take no
// name from a buddy by themselves).
void NameByLabel(QLabel* label, QWidget* field);

// A row of full stops filling the label's width, in the leader grey.
void MakeLeader(QLabel* label);

// The row at which text keeps a list in alphabetical order, ignoring case; an equal
// entry already there stays in front.
template <typename TextAt> int SortedRow(int count, TextAt textAt, const QString& text) {
    int row = 0;
    while (row < count && QString::compare(textAt(row), text, Qt::CaseInsensitive) <= 0) {
        ++row;
    }
    return row;
}
void InsertSorted(QComboBox* box, const QString& text);
void InsertSorted(QListWidget* list, const QString& text);

// A label that acts as a link or a button. The left button released over it reports a
// click; the keyboard reaches it by Tab (a click of the mouse leaves the focus where it
// was), shows a ring while it has the focus, and Space, or Enter where the window leaves
// Enter to the focused control, activates it like a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // Off in a window whose Enter belongs to one command wherever the focus is.
    void SetEnterActivates(bool activates) { enterActivates_ = activates; }
    // Grows a text label by the ring's width on every side, its text staying where it
    // was, so that the ring never crosses the text.
    void MakeRoomForRing();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool enterActivates_ = true;
};

// Width of the focus ring, in pixels.
inline constexpr int kFocusRingWidth = 3;
// A focus ring inside rect that shows on light and dark pictures alike.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette);

// The publisher's address at its left and top in twips, sized to its text; a click
// opens the publisher's page.
ClickableLabel* MakePublisherLabel(QWidget* parent, int left, int top);

QString ToQString(std::string_view text);

} // namespace numbrio::dialogs
