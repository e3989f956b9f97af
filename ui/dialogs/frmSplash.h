#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace numbrio {

// The first window: the splash picture with the publisher's address and the
// version, shown while the program starts. Two seconds after it is made it opens
// the main window and destroys itself.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    static constexpr int kHandOverMilliseconds = 2000;

private:
    void HandOver();

    QLabel* picIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* timer = nullptr;
};

} // namespace numbrio
