#include "ui/common/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QTimer>

namespace numbrio {

namespace {

// Screen readers present a notification when it starts showing, by its name; a
// changed name or description alone reaches them only for the focused control.
// Inside a status bar the notification is said without its role's name.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && role() == QAccessible::Notification) {
            return static_cast<const Announcer*>(widget()->parentWidget())->Message();
        }
        return QAccessibleWidget::text(kind);
    }
    // The status line speaks for the program, not for the window it sits in: a screen
    // reader would otherwise read out the whole window before each message.
    QAccessibleInterface* parent() const override {
        if (role() == QAccessible::StatusBar) {
            return QAccessible::queryAccessibleInterface(qApp);
        }
        return QAccessibleWidget::parent();
    }
};

QAccessibleInterface* MakeAccessibleAnnouncer(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AccessibleAnnouncer(static_cast<Announcer*>(object), QAccessible::StatusBar);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && className == QLatin1String("QWidget") &&
        qobject_cast<Announcer*>(widget->parentWidget()) != nullptr) {
        return new AccessibleAnnouncer(widget, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), shown_(new QWidget(this)) {
    setObjectName(QStringLiteral("announcer"));
    shown_->setObjectName(QStringLiteral("announcement"));
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleAnnouncer);
        return true;
    }();
    Q_UNUSED(installed);
    for (QWidget* part : {static_cast<QWidget*>(this), shown_}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setFocusPolicy(Qt::NoFocus);
    }
    // One pixel in the corner, painted by nobody: what lies below shows through.
    setGeometry(0, 0, 1, 1);
    // The pixel beside it, outside the status line: it lies on no part of the window,
    // so its appearing and going ask nothing of the window to be painted again.
    shown_->setGeometry(1, 0, 1, 1);
    shown_->hide();
}

void Announcer::Announce(const QString& message) {
    message_ = message;
    if (pending_) {
        return;
    }
    pending_ = true;
    // Said once what the command did has settled, the focus included: a screen reader
    // cuts short what it was saying for a new focus, and the message is what matters.
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        // Appearing is what is announced: hidden first, so that every message appears anew.
        shown_->hide();
        shown_->show();
    });
}

QuietScreenReader::QuietScreenReader(bool quiet) : quiet_(quiet) {
    if (quiet_) {
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    }
}

QuietScreenReader::~QuietScreenReader() {
    if (quiet_) {
        QAccessible::installUpdateHandler(previous_);
    }
}

} // namespace numbrio
