#pragma once

#include "model/PrizeCheck.h"
#include "store/LinesDatabase.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace numbrio {

// "Check a Result": a draw's result typed in by hand (the game, the day, and one
// field per group of numbers the game draws) and kept beside the lines, which are
// then checked against it. OK is offered once every field keeps the game's rules;
// what breaks them is said in words beside the field.
class frmResult : public QDialog {
    Q_OBJECT
public:
    // Opens on the game with this key, or the first game when it names none.
    frmResult(LinesDatabase& database, const std::string& gameKey, QWidget* parent = nullptr);

    // The result kept once OK was chosen.
    const std::optional<KeptResult>& Kept() const { return kept_; }

private:
    struct GroupField {
        NumberGroup group;
        QLabel* caption = nullptr;
        QLineEdit* field = nullptr;
        QLabel* fault = nullptr; // the group's rule, or what breaks it
    };

    void BuildControls();
    void ShowGame();
    void Validate();
    void Keep();
    const GameRow& Game() const;
    // The result the fields give; none while a field breaks the game's rules.
    std::optional<DrawResult> Typed() const;

    LinesDatabase& database_;
    QComboBox* cboGame_ = nullptr;
    QDateEdit* dtpDate_ = nullptr;
    std::array<GroupField, 3> groups_{};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    std::optional<KeptResult> kept_;
};

// What is wrong with a group's numbers as typed, in words for the field's label;
// empty when nothing is. main is the main numbers typed, which a bonus may not be.
QString TypedGroupProblem(const GameRow& game, NumberGroup group, const QString& text,
                          const BallSet& main);

} // namespace numbrio
