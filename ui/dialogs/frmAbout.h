#pragma once

#include "ui/common/SystemMonitor.h"

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace numbrio {

// "About": name, version, comments and publisher; starts the system information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void ShowAboutInfo();
    // Starts the system monitor, or says that there is none.
    void LaunchSystemInfo();

    // Where "System Info..." looks for the monitor (the PATH when folders is empty) and
    // how it starts it; the window searches the PATH and starts it for real until told
    // otherwise.
    void UseSystemInfoServices(QStringList folders, ProgramStarter starter);

private:
    QLabel* lblVersion_ = nullptr;
    QGroupBox* fraComments_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    QLabel* lblCompany_ = nullptr;

    QStringList monitorFolders_;
    ProgramStarter startProgram_ = StartDetached;
};

} // namespace numbrio
