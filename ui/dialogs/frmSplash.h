#pragma once

#include "ui/common/Theme.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace numbrio {

class PictureLabel;

// The first window: the splash picture with the publisher's address and the
// version, shown while the program starts. Two seconds after it is made it asks
// for the program's next window (HandOverDue), then destroys itself.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    static constexpr int kHandOverMilliseconds = 2000;

signals:
    // The two seconds are up: whoever started the splash opens the next window now,
    // before the splash closes and the default pointer returns.
    void HandOverDue();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The busy pointer and the version text; runs once, when the window first paints.
    void Load();
    void HandOver();

    bool loaded_ = false;
    // From the load step until the splash hands over or goes.
    std::optional<BusyPointer> busy_;

    PictureLabel* picIcon_ = nullptr;
    QLabel* publisherAddress_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace numbrio
