#pragma once

#include "platform/ProcessStart.h"
#include "platform/Registry.h"
#include "ui/common/DetachedProcessStarter.h"

#include <QDialog>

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
    // Starts the system information tool, or says that there is none.
    void LaunchSystemInfo();

    // Where "System Info..." looks for the tool and how it starts it; the window
    // uses this platform's registry and starter until told otherwise.
    void UseSystemInfoServices(Registry& registry, ProcessStarter& starter, FileExists fileExists);

private:
    QLabel* lblVersion_ = nullptr;
    QGroupBox* fraComments_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    QLabel* lblCompany_ = nullptr;

    SystemRegistry systemRegistry_;
    DetachedProcessStarter detachedStarter_;
    Registry* registry_ = &systemRegistry_;
    ProcessStarter* starter_ = &detachedStarter_;
    FileExists fileExists_ = FileExistsOnDisk;
};

} // namespace numbrio
