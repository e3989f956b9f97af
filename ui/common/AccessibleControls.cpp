#include "ui/common/AccessibleControls.h"

#include "ui/common/Controls.h"

#include <QAccessibleWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

} // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

void PassOverForScreenReaders(QWidget* control) {
    InstallAccessibleControls();
    control->setProperty(kPassedOverProperty, true);
}

} // namespace numbrio
