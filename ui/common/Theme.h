#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class QLabel;

// Fonts and colours named by the window designs, in one place.
namespace numbrio {

enum class FontStyle { Regular = 0, Bold = 1, Underline = 2, BoldUnderline = 3 };

// The desktop's sans-serif face at a point size (the designs' "MS Sans Serif").
QFont SansFont(double pointSize, FontStyle style = FontStyle::Regular);
// 8.25 pt regular: the default font of every window.
QFont DefaultFont();

QColor LinkColour();          // blue of the clickable addresses
QColor LeaderColour();        // button-shadow grey of the dotted leaders
QColor PromotionTextColour(); // white on the background picture

// Colour of a widget's text.
void SetTextColour(QWidget* widget, const QColor& colour);
// The window's colours stay as they are while another window has the keyboard, so
// that a dialog opening or closing over it leaves it unpainted.
void KeepColoursWhenInactive(QWidget* window);

// A label that reads as a link: blue, underlined, pointing-hand pointer (tool tips differ per
// label).
void StyleAsLink(QLabel* label, double pointSize, bool bold = false);
// Lets the parent's picture show through a label.
void MakeTransparent(QWidget* widget);

// The desktop's sans-serif face runs wider than the face the window sizes were made
// for, so text kept to those widths is narrowed first, then made smaller, never below a legible
// floor. The font in which every text fits room pixels:
QFont FontFittingWidth(QFont font, const QStringList& texts, int room);
// The same for a one-line label, whose geometry does not change.
void ShrinkFontToFit(QLabel* label);

// The size a label asks for (its sizeHint), worked out once in the run for each text,
// font and frame: windows built afresh at every opening show the same texts again.
QSize SizeHintMeasuredOncePixels(const QLabel& label);
// The label resized to that size, as adjustSize would.
void ResizeToTextMeasuredOnce(QLabel* label);

// The busy pointer for the whole screen while the object lives; whatever pointer was
// there before comes back when it goes, and no other.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The busy pointer from the moment a save starts to wait for another writer of
// the settings file until this object goes.
class BusyWhileWaiting {
public:
    BusyWhileWaiting() = default;
    BusyWhileWaiting(const BusyWhileWaiting&) = delete;
    BusyWhileWaiting& operator=(const BusyWhileWaiting&) = delete;

    // What the save calls when it starts to wait.
    std::function<void()> Notice();

private:
    std::optional<BusyPointer> busy_;
};

} // namespace numbrio
