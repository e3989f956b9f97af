#pragma once

#include <QDialog>
#include <QFont>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void LoadChoice();
    void FillTable(bool byOdds);
    void AppendRow(const QString& title, const QString& odds);
    // Keeps both columns inside the grid: the title column gives up the room of the
    // vertical bar while it shows.
    void FitColumns();
    int BarWidth() const;
    // Room for a cell's text in a column this wide.
    int TextRoom(int columnWidth) const;
    void FillInMarkedOrder();

    bool blnViewAll_ = false;
    QTableWidget* grdTable_ = nullptr;
    QRadioButton* optSortByOdds_ = nullptr;    // optSortBy_0
    QRadioButton* optSortByLottery_ = nullptr; // optSortBy_1
    QCheckBox* chkViewAll_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QFont titleFont_;
    int titleRoom_ = 0;
};

} // namespace numbrio
