#pragma once

#include "model/MyNumbers.h"
#include "settings/SettingsLayout.h"

#include <QDialog>
#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace numbrio {
class Announcer;

// "My Numbers": the player's favourite and excluded numbers of each game, as a grid
// of buttons a pool, each allowed, a favourite or excluded. OK stores every game's
// numbers in one save; Cancel stores nothing.
class frmNumbers : public QDialog {
    Q_OBJECT
public:
    // Opens on the game with this Title, or on the first game when none matches.
    explicit frmNumbers(QWidget* parent = nullptr, std::string_view title = {});

    // The game shown, by Key.
    std::string GameKey() const;
    // What came of OK's save (nothing to save is a success).
    const WriteResult& SaveResult() const { return saveResult_; }

    // What the window holds for the game shown.
    const MyNumbers& Numbers() const;

    // The state's mark and word, as the buttons show and say them.
    static QString StateWord(NumberState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Pool { Main, Extra };
    struct Cell {
        QPushButton* button;
        Pool pool;
        std::int16_t number;
    };

    void BuildControls();
    void ConnectControls();
    void LoadNumbers();
    void ShowGame();
    void BuildGrid(Pool pool, std::int16_t lower, std::int16_t upper, bool offered);
    NumberState StateOf(Pool pool, std::int16_t number) const;
    // Allowed, favourite, excluded and round again; a step the game refuses is passed
    // over, and its reason shown.
    void Cycle(const Cell& cell);
    void ShowCell(const Cell& cell);
    void ShowCounts();
    void Save();
    const Lotto& Game() const;

    QComboBox* cboGame_ = nullptr;
    QLabel* lblMain_ = nullptr;
    QLabel* lblExtra_ = nullptr;
    QWidget* grdMain_ = nullptr;
    QWidget* grdExtra_ = nullptr;
    QLabel* lblOdds_ = nullptr;
    QLabel* lblRefusal_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    Announcer* announcer_ = nullptr;
    WriteResult saveResult_;
    std::vector<Cell> cells_;
    std::map<std::string, MyNumbers> numbers_; // by game Key, as edited
    std::map<std::string, MyNumbers> stored_;  // by game Key, as read
    std::map<std::string, QString> ignored_; // by game Key, why its stored entry was ignored
};

} // namespace numbrio
