#include "ui/common/Controls.h"

#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/common/TaskBar.h"
#include "ui/common/Theme.h"
#include "ui/common/TitleBar.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace numbrio {

namespace {

// A screen reader meets a text label as a link and one without text (a picture) as a
// button, either one pressed from the reader as by a click. The role follows the text,
// which may come after the label was made.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return static_cast<const QLabel*>(widget())->text().isEmpty() ? QAccessible::Button
                                                                      : QAccessible::Link;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit static_cast<ClickableLabel*>(widget())->clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A read-only text whose lines, as a screen reader reads them, are its paragraphs:
// Qt's own text gives the lines as they wrap on screen, and a reader that says the
// line at the caret cuts a sentence where the box happens to break it, with a full
// stop of its own. Words, sentences and characters keep Qt's default boundaries.
class AccessibleParagraphText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleParagraphText(ParagraphText* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = edit()->textCursor();
        const bool has = index == 0 && cursor.hasSelection();
        *start = has ? cursor.selectionStart() : 0;
        *end = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            QTextCursor cursor = edit()->textCursor();
            cursor.clearSelection();
            edit()->setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            edit()->setTextCursor(CursorAt(start, end));
        }
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        edit()->setTextCursor(CursorAt(position, position));
    }
    QString text(int start, int end) const override {
        return edit()->toPlainText().mid(start, end - start);
    }
    using QAccessibleWidget::text;
    int characterCount() const override { return edit()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        const QRect caret = edit()->cursorRect(CursorAt(offset, offset));
        const QString character = text(offset, offset + 1);
        const int width = character.isEmpty() || character == QLatin1String("\n")
                              ? 1
                              : edit()->fontMetrics().horizontalAdvance(character);
        return QRect(edit()->viewport()->mapToGlobal(caret.topLeft()),
                     QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setTextCursor(CursorAt(start, end));
        edit()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    ParagraphText* edit() const { return static_cast<ParagraphText*>(widget()); }
    QTextCursor CursorAt(int anchor, int position) const {
        const int last = characterCount();
        QTextCursor cursor(edit()->document());
        cursor.setPosition(std::clamp(anchor, 0, last));
        cursor.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
        return cursor;
    }
};

const char* const kPassedOverProperty = "numbrioPassedOver";

QAccessibleInterface* MakeAccessibleControl(const QString& className, QObject* object) {
    if (className == QLatin1String(ParagraphText::staticMetaObject.className())) {
        return new AccessibleParagraphText(static_cast<ParagraphText*>(object));
    }
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className())) {
        return new AccessibleClickableLabel(static_cast<ClickableLabel*>(object));
    }
    if (object->isWidgetType() && object->property(kPassedOverProperty).toBool()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    }
    // A painted picture without text is the ground other controls stand on: a screen
    // reader passes over it rather than call it a label.
    if (className == QLatin1String(PaintedLabel::staticMetaObject.className()) &&
        static_cast<QLabel*>(object)->text().isEmpty()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    }
    return nullptr;
}

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void PassOverForScreenReaders(QWidget* control) {
    InstallAccessibleControls();
    control->setProperty(kPassedOverProperty, true);
}

ParagraphText::ParagraphText(QWidget* parent) : QPlainTextEdit(parent) {
    InstallAccessibleControls();
    setReadOnly(true);
}

PictureLabel::PictureLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {}

void PictureLabel::EnsurePicture() {
    if (painter_) {
        // Once only: the painter goes with its first use.
        const Painter paint = std::exchange(painter_, nullptr);
        setPixmap(paint(size()));
    }
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    EnsurePicture();
    QLabel::paintEvent(event);
}

PaintedLabel::PaintedLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {
    InstallAccessibleControls();
}

void PaintedLabel::SetPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

void PaintedLabel::paintEvent(QPaintEvent* event) {
    if (painter_) {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter_(painter);
    }
    QLabel::paintEvent(event);
}

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : PaintedLabel({}, parent) {
    setText(text);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Space || (enter && enterActivates_)) {
            event->accept();
            emit clicked();
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::MakeRoomForRing() {
    MakeRoomForRingAround(geometry().marginsRemoved(contentsMargins()));
}

void ClickableLabel::MakeRoomForRingAround(const QRect& area) {
    const QMargins ring(kFocusRingWidth, kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
    const QRect text = geometry().marginsRemoved(contentsMargins());
    const QRect outer = text.united(area).marginsAdded(ring);
    setContentsMargins(text.left() - outer.left(), text.top() - outer.top(),
                       outer.right() - text.right(), outer.bottom() - text.bottom());
    setGeometry(outer);
}

QRect ClickableLabel::FocusRingRect() const {
    if (!wordWrap() || text().isEmpty()) {
        return rect();
    }
    // A wrapped text can be much shorter than its label: the ring goes round the lines.
    const QRect lines =
        fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
    const int ring = kFocusRingWidth + 1;
    return lines.adjusted(-ring, -ring, ring, ring).intersected(rect());
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    PaintedLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusRing(painter, FocusRingRect(), palette());
    }
}

void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The highlight colour carries the ring on light ground, the white line inside it
    // on dark ground.
    QPen outer(palette.color(QPalette::Active, QPalette::Highlight), kFocusRingWidth - 1);
    outer.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outer);
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    const double inner = kFocusRingWidth - 0.5;
    painter.drawRect(QRectF(rect).adjusted(inner, inner, -inner, -inner));
    painter.restore();
}

ClickableLabel* MakePublisherLabel(QWidget* parent) {
    // Format and font come before the text, so that the text is laid out once, in its
    // own font: a label that takes the focus lays its text out again at every change.
    auto* label = new ClickableLabel(parent);
    label->setTextFormat(Qt::PlainText);
    StyleAsLink(label, 8.25);
    label->setText(ToQString(kPublisherDisplayAddress));
    ResizeToTextMeasuredOnce(label);
    label->MakeRoomForRing();
    label->setAccessibleDescription(
        QCoreApplication::translate("numbrio::Controls", "Opens the publisher's web page"));
    QObject::connect(label, &ClickableLabel::clicked,
                     [] { OpenDocument(LinkAddress(Link::Publisher), kNormalWindow); });
    return label;
}

QString InternetTip() {
    return QCoreApplication::translate("numbrio::Controls", "Internet connection required...");
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

void UseDialogFrame(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint);
    UseOwnTitleBar(window);
    KeepOffTaskBar(window);
}

namespace {

// Centres a top-level window by the size it takes on screen: its frame when a window
// manager has drawn one, its client area before that. A dialog goes on the screen its
// main window is on, whichever monitor that is.
void MoveToCentre(QWidget& window) {
    QScreen* screen = window.parentWidget() != nullptr ? window.parentWidget()->window()->screen()
                                                       : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        if (!window.isVisible()) {
            window.setScreen(screen);
        }
        QRect frame(window.pos(), window.frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

// Before the first show only the client area's size is known; once a window manager
// has put its frame around the window, it is centred once more, frame included.
class CentreWithFrame : public QObject {
public:
    explicit CentreWithFrame(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Move &&
            window_.frameGeometry().size() != window_.size()) {
            window_.removeEventFilter(this);
            MoveToCentre(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void CentreOnScreen(QWidget& window) {
    MoveToCentre(window);
    if (!window.isVisible()) {
        new CentreWithFrame(window);
    }
}

} // namespace numbrio
