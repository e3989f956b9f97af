#pragma once

#include "store/LinesDatabase.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace numbrio {

class Announcer;
class LinesModel;

// "My Lines": the lines kept of every draw, newest first, to find by lottery and
// day, copy, export and delete, with the choice of keeping them at all and how many.
class frmLines : public QDialog {
    Q_OBJECT
public:
    // Opens on the lines of the game with this key, or of every game.
    explicit frmLines(QWidget* parent = nullptr, const std::string& gameKey = {});
    ~frmLines() override;

    // The database's file, as the window opens it.
    static std::filesystem::path DatabaseFile();

    // The selected lines as --draw prints them, one a line, top to bottom.
    QString SelectedText() const;
    void CopySelected();
    void DeleteSelected();
    // Asks first, saying how many lines there are.
    void ClearAll();
    // Asks for a file and writes the shown lines into it.
    void Export();
    // Writes the lines of the shown filter into file, as CSV or as JSON.
    enum class ExportForm { Csv, Json };
    bool ExportTo(const QString& file, ExportForm form, QString& failure);
    // Opens "Check a Result" on the game shown, and checks the lines against what it keeps.
    void CheckResult();
    // Asks for a results file (and its lottery, when every lottery is shown) and imports it.
    void ImportResults();
    // Imports the results of the game from file, saying what was skipped and asking
    // before a changed result replaces the kept one; all are kept or none.
    void ImportResultsFrom(const QString& file, const std::string& gameKey);

private:
    void BuildControls();
    void ConnectControls();
    void OpenDatabase();
    void LoadChoice();
    void ApplyFilter();
    void UpdateCount();
    // The check's column as wide as its longest text shown, and filling the table.
    void FitCheckColumn();
    void UpdateButtons();
    void ChooseRetention(int index);
    // Says a fault of the database once in the window's life; the window goes on.
    void TellFault(const StoreStatus& status);
    void Tell(const QString& message, const char* name);
    std::vector<int> SelectedRows() const;

    std::unique_ptr<LinesDatabase> database_;
    LinesModel* model_ = nullptr;
    QComboBox* cboLottery_ = nullptr;
    QDateEdit* dtpFrom_ = nullptr;
    QDateEdit* dtpTo_ = nullptr;
    QTableView* grdLines_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QPushButton* cmdCopy_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdResult_ = nullptr;
    QPushButton* cmdImport_ = nullptr;
    QCheckBox* chkWinning_ = nullptr;
    QCheckBox* chkKeep_ = nullptr;
    QComboBox* cboRetention_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    Announcer* announcer_ = nullptr;
    QString fault_; // the fault said, shown below the table from then on
    int retentionIndex_ = 0;
    std::array<int, 5> columnWidths_{}; // of the table's columns, for their longest texts
};

} // namespace numbrio
