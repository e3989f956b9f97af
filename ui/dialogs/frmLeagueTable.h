#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace numbrio {

class Lotto;

// "League Table": every lottery's overall odds, in the odds order or the title order.
class frmLeagueTable : public QDialog {
    Q_OBJECT
public:
    explicit frmLeagueTable(QWidget* parent = nullptr);

    void FillByOdds();
    void FillByLottery();
    // Appends the game's row when it is played or every game is to be listed.
    void AddLeagueRow(const Lotto& game);

private:
    void FillTable(bool byOdds);
    void FillInMarkedOrder();

    bool blnViewAll_ = false;
    QTableWidget* grdTable_ = nullptr;
    QRadioButton* optSortByOdds_ = nullptr;    // optSortBy_0
    QRadioButton* optSortByLottery_ = nullptr; // optSortBy_1
    QCheckBox* chkViewAll_ = nullptr;
};

} // namespace numbrio
