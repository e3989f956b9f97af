#pragma once

#include "settings/SettingsLayout.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QRect;
class QTabWidget;

namespace numbrio {

class Announcer;
class Lotto;

// "Options": which lotteries are played, at most five, and the order of their panels.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Enables the arrow buttons and the Not Played list by what the lists allow now.
    void CheckButtons();
    // How the last OK's save went; a success when OK was not pressed.
    const WriteResult& SaveResult() const { return saveResult_; }

protected:
    // Esc is not tied to Cancel here: only the buttons and the frame close the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QListWidget* MakeList(const char* name, const QRect& geometry);
    void ConnectControls();
    void LoadChoice();

    void ListLottery(const Lotto& game);
    void PlaceInOrder(int position, const Lotto& game);
    static void SavePlayed(const Lotto& game, int position, settings::PlayedSelection& selection);
    static void SaveNotPlayed(const Lotto& game, settings::PlayedSelection& selection);

    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int step);
    // After Add, Remove or a move: where the keyboard goes, and what a screen reader hears.
    void ChangeDone(QPushButton* pressed, QListWidget* list, const QString& said);
    // Whether the button can be pressed with the lists as they stand now.
    bool CanPress(const QPushButton* button) const;
    void SaveAndClose();

    QTabWidget* tabs_ = nullptr;
    QLabel* lblPlayed_ = nullptr;
    QListWidget* lstPlayed_ = nullptr;
    QListWidget* lstNotPlayed_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdDown_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    Announcer* announcer_ = nullptr;
    WriteResult saveResult_;
};

} // namespace numbrio
