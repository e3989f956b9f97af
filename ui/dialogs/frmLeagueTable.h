#pragma once

#include "model/Catalogue.h"

#include <QDialog>
#include <QFont>

#include <array>
#include <string_view>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace numbrio {

class Lotto;

// The table's two fixed orders, as game keys, row by row.
using LeagueOrderKeys = std::array<std::string_view, kGameCount>;
// Kept exactly as published, Colorado before Massachusetts included; never re-sorted
// from the odds texts.
inline constexpr LeagueOrderKeys kLeagueByOdds{
    "indiana",     "fantasy5",     "dailyplay",  "megamoney",    "hotlotto",      "thunderball",
    "missouri",    "megabucks",    "superlotto", "euromillions", "oregon",        "louisiana",
    "pick",        "bc49",         "illinois",   "colorado",     "massachusetts", "powerball",
    "connecticut", "megamillions", "newyork",    "michigan",     "649",           "newjersey",
    "quebec",      "washington",   "wisconsin",  "uklotto",      "floridalotto",  "texaslotto",
    "play4"};
// The titles' alphabetical order.
inline constexpr LeagueOrderKeys kLeagueByLottery{
    "649",          "bc49",          "quebec",       "euromillions", "dailyplay",   "uklotto",
    "thunderball",  "pick",          "superlotto",   "colorado",     "connecticut", "fantasy5",
    "floridalotto", "megamoney",     "play4",        "hotlotto",     "illinois",    "indiana",
    "louisiana",    "massachusetts", "megamillions", "michigan",     "missouri",    "newjersey",
    "newyork",      "oregon",        "powerball",    "texaslotto",   "megabucks",   "washington",
    "wisconsin"};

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
    void FillTable(const LeagueOrderKeys& order);
    void AppendRow(const QString& title, const QString& odds);
    // Keeps both columns inside the grid: the title column gives up the room of the
    // vertical bar while it shows.
    void FitColumns();
    int BarWidth() const;
    // Room for a cell's text in a column this wide.
    int TextRoom(int columnWidth) const;
    void FillInMarkedOrder();

    bool viewAll_ = false;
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
