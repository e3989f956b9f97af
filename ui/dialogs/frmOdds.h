#pragma once

#include "model/Lotto.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace numbrio {
class Announcer;
}

namespace numbrio {

// "Odds Of Winning": the prize tiers of one chosen lottery, or the syndicate's panel.
class frmOdds : public QDialog {
    Q_OBJECT
public:
    explicit frmOdds(QWidget* parent = nullptr);

    // A game of the syndicate panel: the heading that names it and its overall odds.
    struct SyndicateOdds {
        QLabel* heading = nullptr;
        QLabel* odds = nullptr;
    };
    using SyndicateOddsLabels = std::array<SyndicateOdds, 2>;

    // Rebuilds the selector and selects the entry named by gSelectedLottery.
    void FillLotteryList(bool viewAll);
    // Offers the game when it is played or every game is to be listed. False, and
    // nothing added, when the game's played entry cannot be read.
    bool AddLotteryToList(const Lotto& game, bool viewAll);
    // Fills the lottery panel from the game and brings it to the front.
    void ShowLotteryOdds(const Lotto& game);

private:
    void BuildControls();
    void ConnectControls();
    void LoadChoice();
    void BuildSyndicatePanel();
    void BuildLotteryPanel();
    void ApplySelection();
    void AnnounceOverallOdds();
    void SelectSyndicate();

    QComboBox* cboSelect_ = nullptr;
    QCheckBox* chkViewAll_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QGroupBox* fraSyndira_ = nullptr;
    SyndicateOddsLabels syndicateOdds_{}; // what a screen reader hears of the panel
    QGroupBox* fraLottery_ = nullptr;
    QLabel* picLottery_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* lblOddsOverall_ = nullptr;
    QLabel* lblMatchOverall_ = nullptr;
    QTableWidget* grdTiers_ = nullptr; // the tiers for the keyboard and a screen reader
    std::array<QLabel*, Lotto::kTierCount> lblMatch_{};
    std::array<QLabel*, Lotto::kTierCount> lblOdds_{};
    std::array<QLabel*, Lotto::kTierCount> lblLine_{};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    Announcer* announcer_ = nullptr;
};

} // namespace numbrio
