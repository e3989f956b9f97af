#pragma once

#include "ui/main/PanelTable.h"
#include "ui/main/Promotions.h"
#include "model/MyNumbers.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <map>
#include <set>
#include <string>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;

namespace numbrio {
class Announcer;
struct WriteResult;
class NumberRule;
class ClickableLabel;
class LotteryPanel;
class LineKeeper;
class Lotto;

// The main window: one panel per lottery on the background picture, the generate
// button, the promotion line and the menus.
class frmNumbrio : public QMainWindow {
    Q_OBJECT

public:
    explicit frmNumbrio(QWidget* parent = nullptr);
    ~frmNumbrio() override;

    // Panels from the settings file: which are shown, and in which slot.
    void ArrangePanels();
    std::int16_t CountPlayedLotteries() const;
    void ApplyPanelVisibility(const Lotto& game);
    // The hint to choose lotteries, shown while there is nothing to draw.
    bool ChoiceHintShown() const;
    void PositionPanel(const Lotto& game);

    // Results display.
    void ShowBalls(const Lotto& game);
    void SetBallsVisible(const Lotto& game, bool visible);
    void SetAllBallsVisible(bool visible);

    // Draw commands.
    void ReleaseAllBalls();
    void LotteryClicked(Lotto& game, Qt::MouseButton button);
    void Generate();
    // The game's pop-up menu at place (screen pixels), gSelectedLottery naming the
    // game while it is open; opened by keys, its first entry is current.
    void ShowLotteryMenu(const Lotto& game, const QPoint& place, bool byKeys = false);
    // The shown panels' numbers as text, one line a game from the top; nothing
    // before a draw.
    void CopyNumbers() const;

    // The player's numbers of every game, read afresh: the draws follow them and the
    // panels say so. A stored entry a game cannot take is told once a run.
    void LoadMyNumbers();

    // Promotion line.
    void ShowPromotion();
    std::int16_t PromoCurrent() const { return currentPromotion_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void BuildMenus();
    // The entries that open the Odds, League Table, Options and About windows.
    void ConnectWindowCommands();
    // A choice a window could not store, told over the main window.
    void TellSaveFailure(const WriteResult& saved);
    void BuildPanels();
    void BuildPromotions();
    void InitialiseDisplay();
    void ShowChoiceHint(bool shown);
    // PositionPanel with the count of played games already known.
    void PlacePanel(const Lotto& game, std::int16_t played);
    // The game's panel, found by its Name; nullptr for a game without one.
    LotteryPanel* PanelOf(const Lotto& game) const;
    void OpenCurrentPromotion();
    // Tab goes from cmdGenerate_ down the panels as they stand, then to the links.
    void UpdateTabOrder();
    // F10: the menu bar takes the keyboard and opens its first menu.
    void EnterMenuBar();
    // A screen reader hears the menu's name each time it opens.
    void AnnounceWhenOpened(QMenu* menu);
    // The game's draw, under the player's numbers when it has some.
    void Draw(Lotto& game) const;
    // The shown panels that have numbers, top to bottom.
    std::vector<const LotteryPanel*> ShownPanels() const;

    QLabel* background_ = nullptr;
    QLabel* lblSelect_ = nullptr;
    ClickableLabel* lblDYK_ = nullptr;
    ClickableLabel* lblMoreInfo_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
    QLabel* lblThinkLucky_ = nullptr;
    QLabel* publisherSentence_ = nullptr;
    ClickableLabel* publisherAddress_ = nullptr;
    QMenu* mnuLottery_ = nullptr;
    QString popupFor_; // the game whose pop-up the Lottery menu is, while it is open
    std::string popupKey_; // and its key
    Announcer* announcer_ = nullptr;
    LineKeeper* keeper_ = nullptr; // each draw's lines, kept

    std::vector<LotteryPanel*> panels_; // catalogue order
    std::map<std::string, NumberRule> rules_; // by game Key, games with numbers only
    std::set<std::string> toldIgnored_;

    std::array<QString, kPromoLast + 1> promotionTexts_; // indices 1 to 27
    std::array<QString, kPromoLast + 1> promotionLinks_;
    std::int16_t firstPromotion_ = 0;
    std::int16_t lastPromotion_ = 0;
    std::int16_t currentPromotion_ = 0;
};

} // namespace numbrio
