// Linked into every window test. A pop-up menu or modal window runs an event loop of
// its own: a step that opens one by mistake, or fails before the code that should
// close it runs, would stop the test there until ctest kills it, with no word of why.
// The guard closes such a window once it has stayed open longer than any step of a
// test keeps one, and fails the running test with the window's name.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Every test closes what it opens within milliseconds; a busy machine with a
// sanitizer build stretches that to a second or two, far below this.
constexpr qint64 kLongestOpenMs = 15000;

QString Describe(const QWidget* window) {
    const char* kind = qobject_cast<const QMenu*>(window) ? "pop-up menu" : "modal window";
    QString name = window->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(window->metaObject()->className());
    }
    QString title = window->windowTitle();
    if (title.isEmpty()) {
        if (const auto* menu = qobject_cast<const QMenu*>(window)) {
            title = menu->title();
        }
    }
    return QStringLiteral("%1 %2%3")
        .arg(QLatin1String(kind), name,
             title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(title));
}

QWidget* OpenWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    return QApplication::activeModalWidget();
}

// Closes every pop-up and modal window, the innermost first, as Escape would; a
// dialog is rejected, so that its exec() returns. Returns what it closed.
QStringList CloseAll() {
    QStringList closed;
    // A window that refuses to close must not keep this loop going.
    for (int i = 0; i < 20; ++i) {
        QWidget* open = OpenWindow();
        if (open == nullptr) {
            break;
        }
        closed << Describe(open);
        if (auto* dialog = qobject_cast<QDialog*>(open)) {
            dialog->reject();
        } else {
            open->close();
        }
    }
    return closed;
}

QString RunningTest() {
    const char* function = QTest::currentTestFunction();
    if (function == nullptr) {
        return {};
    }
    QString name = QLatin1String(function) + QStringLiteral("()");
    if (const char* tag = QTest::currentDataTag(); tag != nullptr && *tag != '\0') {
        name += QStringLiteral(" [%1]").arg(QLatin1String(tag));
    }
    return name;
}

class StrayWindowGuard : public QObject {
public:
    explicit StrayWindowGuard(QObject* parent) : QObject(parent) {
        // The timer fires inside the nested event loop of the window it watches.
        connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_.start(100);
    }

private:
    void Check() {
        QWidget* open = OpenWindow();
        const QString test = RunningTest();
        if (open != seen_ || open == nullptr) {
            seen_ = open;
            seenIn_ = test;
            since_.start();
            return;
        }
        if (test != seenIn_) {
            // Left behind by a test that has ended: the test now running did not open it.
            const QStringList closed = CloseAll();
            qWarning("closed what %s left open: %s", qPrintable(seenIn_),
                     qPrintable(closed.join(QStringLiteral(", "))));
            seen_ = nullptr;
            return;
        }
        if (since_.elapsed() < kLongestOpenMs) {
            return;
        }
        const QString what = Describe(open);
        const QStringList closed = CloseAll();
        seen_ = nullptr;
        const QString message =
            QStringLiteral("the %1 stayed open %2 s, so the step that opened it waited on it: "
                           "closed %3")
                .arg(what)
                .arg(kLongestOpenMs / 1000)
                .arg(closed.join(QStringLiteral(", ")));
        if (test.isEmpty()) {
            qWarning("%s", qPrintable(message));
        } else {
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        }
    }

    QTimer timer_;
    QPointer<QWidget> seen_;
    QString seenIn_;
    QElapsedTimer since_;
};

void InstallStrayWindowGuard() {
    new StrayWindowGuard(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallStrayWindowGuard)
