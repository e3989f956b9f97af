#pragma once

#include "ui/common/Controls.h"

#include <QPoint>

#include <memory>
#include <vector>

class QEvent;
class QLabel;

namespace numbrio {
class Lotto;
struct PanelRow;

// One game's panel on the main window: its logo, painted where it shows, with a row of
// ball labels on it. The panel owns its input and reports it: a mouse button released
// over the logo or a label (buttonReleased), Space (clicked), Shift+F10 and the Menu key
// (menuRequested); what a draw or the pop-up does is the window's business. It keeps the game's
// last draw so that labels made later show it.
class LotteryPanel : public ClickableLabel {
    Q_OBJECT

public:
    LotteryPanel(std::shared_ptr<Lotto> game, const PanelRow& row, QWidget* parent);

    // A copy of the handle: a command started from the panel may outlive the panel's
    // own reference otherwise.
    std::shared_ptr<Lotto> Game() const { return game_; }
    // The game has numbers of a draw to show.
    bool Drawn() const { return drawn_; }

    // Writes the game's current balls into the labels and the panel's description;
    // the labels' visibility stays as it is.
    void ShowBalls();
    // Shows or hides every ball label, also those not made yet.
    void SetBallsVisible(bool visible);

    // The ball labels are made the first time the panel is set visible: most games are
    // never played, and their labels would only take memory.
    void setVisible(bool visible) override;

signals:
    // A mouse button released over the logo or one of the labels.
    void buttonReleased(Qt::MouseButton button);
    // The pop-up asked for from the keyboard, to hang at place (screen pixels).
    void menuRequested(const QPoint& place);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBallLabels();
    // The input the panel and its labels share; true when it was taken.
    bool TakeInput(QEvent* event);

    std::shared_ptr<Lotto> game_;
    const PanelRow& row_;
    Painter paintLogo_;
    std::vector<QLabel*> balls_;
    qreal ballsRatio_ = 1.0; // the pixel ratio the balls' pieces were cut for
    bool drawn_ = false;
    bool ballsVisible_ = false;
};

} // namespace numbrio
