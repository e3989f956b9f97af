#include "ui/common/TitleBar.h"

#include "ui/common/WaylandDecorations.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace numbrio {

namespace {

constexpr int kButtonSide = 22; // px at 1x: a comfortable target for the pointer
constexpr int kGap = 6;

} // namespace

bool ProgramDrawsTitleBars() {
    static const bool draws = [] {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
            !qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
            return false;
        }
        // A compositor handed over as an open socket cannot be asked twice; the name
        // Qt connects to otherwise is the session's, or the first one.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
            return true;
        }
        const QByteArray display = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                       ? QByteArrayLiteral("wayland-0")
                                       : qgetenv("WAYLAND_DISPLAY");
        return !CompositorDrawsTitleBars(display.constData());
    }();
    return draws;
}

void UseOwnTitleBar(QWidget& window) {
    if (ProgramDrawsTitleBars() &&
        !window.findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool minimisable = window.windowFlags() & Qt::WindowMinimizeButtonHint;
        // Qt keeps no window frameless that still names parts of a title bar.
        window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) |
                              Qt::FramelessWindowHint);
        new TitleBar(window, minimisable);
    }
}

TitleBarButton::TitleBarButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
    // As on any title bar: the pointer's, while the keyboard stays in the window.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kButtonSide, kButtonSide);
    setAttribute(Qt::WA_Hover);
}

void TitleBarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || underMouse()) {
        QColor disc = palette().color(QPalette::WindowText);
        disc.setAlphaF(isDown() ? 0.25 : 0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(box);
    }
    QPen pen(palette().color(QPalette::WindowText), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre = box.center();
    const qreal arm = box.width() * 0.2;
    if (glyph_ == Glyph::Close) {
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    } else {
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, arm));
    }
}

TitleBar::TitleBar(QWidget& window, bool minimisable) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("TitleBar"));
    if (minimisable) {
        minimise_ = new TitleBarButton(TitleBarButton::Glyph::Minimise, this);
        minimise_->setObjectName(QStringLiteral("cmdTitleMinimise"));
        minimise_->setAccessibleName(tr("Minimise"));
        connect(minimise_, &QAbstractButton::clicked, &window, &QWidget::showMinimized);
    }
    close_ = new TitleBarButton(TitleBarButton::Glyph::Close, this);
    close_->setObjectName(QStringLiteral("cmdTitleClose"));
    close_->setAccessibleName(tr("Close"));
    connect(close_, &QAbstractButton::clicked, &window, &QWidget::close);

    // The key a window manager would give every window to close it.
    auto* closeKey = new QAction(this);
    closeKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, &window, &QWidget::close);
    window.addAction(closeKey);

    window.installEventFilter(this);
    // A window that arranges its controls by a layout makes room at once; one that
    // places them itself does when it is first shown, once they are all made.
    if (window.layout()) {
        MakeRoom();
    }
    Place();
}

int TitleBar::BarHeight() const {
    return std::max(kButtonSide, fontMetrics().height()) + 2 * kGap;
}

void TitleBar::MakeRoom() {
    roomMade_ = true;
    const int height = BarHeight();
    if (window_.layout()) {
        QMargins margins = window_.contentsMargins();
        margins.setTop(margins.top() + height);
        window_.setContentsMargins(margins);
        return;
    }
    // The controls move, as they are, onto a client area below the bar, so every
    // place given to them later is still taken from the client area's corner.
    const QSize clientSize = window_.size();
    auto* client = new QWidget(&window_);
    client->setObjectName(QStringLiteral("TitleBarClient"));
    std::vector<std::pair<QWidget*, bool>> controls;
    for (QObject* child : window_.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control != this && control != client && !control->isWindow()) {
            controls.emplace_back(control, control->isVisibleTo(&window_));
        }
    }
    // A control that moves loses the focus; the window gives it back to the same one.
    QPointer<QWidget> focus = window_.focusWidget();
    for (const auto& [control, shown] : controls) {
        control->setParent(client);
        control->setVisible(shown);
    }
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    client->setGeometry(0, height, clientSize.width(), clientSize.height());
    client->show();
    const QSize size(clientSize.width(), clientSize.height() + height);
    if (window_.minimumSize() == window_.maximumSize()) {
        window_.setFixedSize(size);
    } else {
        window_.resize(size);
    }
    raise();
}

void TitleBar::Place() {
    setGeometry(0, 0, window_.width(), BarHeight());
    const int top = (BarHeight() - kButtonSide) / 2;
    int right = width() - kGap;
    for (TitleBarButton* button : {close_, minimise_}) {
        if (button) {
            right -= kButtonSide;
            button->move(right, top);
            right -= kGap / 2;
        }
    }
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            if (!roomMade_) {
                MakeRoom();
            }
            break;
        case QEvent::Resize:
            Place();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    return false;
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window_.windowHandle()) {
        window_.windowHandle()->startSystemMove();
    }
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette colours = palette();
    painter.fillRect(rect(),
                     colours.color(QPalette::Window).darker(window_.isActiveWindow() ? 112 : 104));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    int left = kGap;
    const QIcon icon = window_.windowIcon();
    if (!icon.isNull()) {
        const int side = 16;
        icon.paint(&painter, QRect(left, (height() - side) / 2, side, side));
        left += side + kGap;
    }
    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    QColor text = colours.color(QPalette::WindowText);
    if (!window_.isActiveWindow()) {
        text.setAlphaF(0.7);
    }
    painter.setPen(text);
    const int right = (minimise_ ? minimise_->x() : close_->x()) - kGap;
    const QRect room(left, 0, std::max(0, right - left), height());
    painter.drawText(
        room, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(font).elidedText(window_.windowTitle(), Qt::ElideRight, room.width()));
}

} // namespace numbrio
