#pragma once

#include <QString>
#include <QWidget>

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

    // Says message; the same message twice is said twice.
    void Announce(const QString& message);
    // The last message said.
    const QString& Message() const { return message_; }

private:
    QWidget* shown_; // appears with each message
    QString message_;
};

} // namespace numbrio
