#include "ui/dialogs/DialogSupport.h"

#include "platform/Links.h"
#include "platform/Theme.h"
#include "platform/Twips.h"
#include "platform/modCommon_Internet.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

namespace numbrio::dialogs {

void SetUpDialogWindow(QDialog& dialog, const char* name, const QString& caption, int widthTwips,
                       int heightTwips) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint);
    dialog.setModal(true);
    dialog.setFont(DefaultFont());
    dialog.setFixedSize(TwipsSize(widthTwips, heightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(TwipsRect(left, top, width, height));
    label->setTextFormat(Qt::PlainText);
    // Text hangs from the label's top, so neighbours of different heights line up.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void FitToText(QLabel* label) {
    const QSize wanted = label->sizeHint();
    label->resize(std::max(label->width(), wanted.width()),
                  std::max(label->height(), wanted.height()));
}

void FitToTextKeepingRight(QLabel* label) {
    const QRect before = label->geometry();
    FitToText(label);
    label->move(before.right() + 1 - label->width(), before.top());
}

void FitInside(QWidget* widget, int right) {
    const QSize wanted = widget->sizeHint();
    widget->resize(std::max(widget->width(), wanted.width()),
                   std::max(widget->height(), wanted.height()));
    if (widget->geometry().right() + 1 > right) {
        widget->move(right - widget->width(), widget->y());
    }
}

void NameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    QString name = label->text();
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    field->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        box->view()->setAccessibleName(name);
    }
}

void MakeLeader(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LeaderColour());
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFontMetrics metrics(label->font());
    const int dot = std::max(1, metrics.horizontalAdvance(QLatin1Char('.')));
    label->setText(QString(std::max(0, label->width() / dot - 1), QLatin1Char('.')));
}

void InsertSorted(QComboBox* box, const QString& text) {
    box->insertItem(SortedRow(
                        box->count(), [box](int row) { return box->itemText(row); }, text),
                    text);
}

void InsertSorted(QListWidget* list, const QString& text) {
    list->insertItem(SortedRow(
                         list->count(), [list](int row) { return list->item(row)->text(); }, text),
                     text);
}

namespace {

// A screen reader meets a text label as a link and a picture label as a button, either
// one pressed from the reader as by a click.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel* label)
        : QAccessibleWidget(label,
                            label->pixmap().isNull() ? QAccessible::Link : QAccessible::Button) {}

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

QAccessibleInterface* MakeAccessibleClickableLabel(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className())) {
        return new AccessibleClickableLabel(static_cast<ClickableLabel*>(object));
    }
    return nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFocusPolicy(Qt::TabFocus);
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleClickableLabel);
        return true;
    }();
    Q_UNUSED(installed);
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
    const QMargins ring(kFocusRingWidth, kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
    const QRect text = geometry().marginsRemoved(contentsMargins());
    setContentsMargins(ring);
    setGeometry(text.marginsAdded(ring));
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusRing(painter, rect(), palette());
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

ClickableLabel* MakePublisherLabel(QWidget* parent, int left, int top) {
    auto* label = new ClickableLabel(ToQString(kPublisherDisplayAddress), parent);
    label->setObjectName(QStringLiteral("lblCompany"));
    label->setTextFormat(Qt::PlainText);
    StyleAsLink(label, 8.25);
    label->move(TwipsPoint(left, top));
    label->adjustSize();
    label->MakeRoomForRing();
    label->setAccessibleDescription(QStringLiteral("Opens the publisher's web page"));
    QObject::connect(label, &ClickableLabel::clicked,
                     [] { OpenDocument(LinkAddress(Link::Publisher), kNormalWindow); });
    return label;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace numbrio::dialogs
