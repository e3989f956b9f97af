#pragma once

#include <QString>
#include <QWidget>

class QAccessibleEvent;

// What a screen reader should say although the focus has not moved: a draw's new
// numbers, what a button did, a copy made.
namespace numbrio {

// A status line that only a screen reader meets: each message appears in it as a
// notification, which is spoken wherever the focus is. It paints nothing and takes no
// input, so nothing changes on screen when it speaks.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Says message once the events of the moment are handled; the same message twice
    // is said twice, two messages at one moment only the last.
    void Announce(const QString& message);
    // The last message said.
    const QString& Message() const { return message_; }

private:
    QWidget* shown_; // appears with each message
    QString message_;
    bool pending_ = false;
};

// While it lives (and quiet is true), nothing the widgets do is told to a screen reader.
class QuietScreenReader {
public:
    explicit QuietScreenReader(bool quiet);
    ~QuietScreenReader();
    QuietScreenReader(const QuietScreenReader&) = delete;
    QuietScreenReader& operator=(const QuietScreenReader&) = delete;

private:
    bool quiet_;
    void (*previous_)(QAccessibleEvent*) = nullptr;
};

} // namespace numbrio
