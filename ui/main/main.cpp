#include "platform/CommandLine.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "ui/common/ProgramStyle.h"
#include "ui/main/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before any window: --version and --help need no display.
    if (const auto status = numbrio::HandleCommandLine(argc, argv)) {
        return *status;
    }
    numbrio::settings::DecideSettingsLocation();
    numbrio::settings::PrepareSettingsFile();

    QApplication app(argc, argv);
    numbrio::SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setStyle(new numbrio::ProgramStyle());

    numbrio::StartProgram();
    return QApplication::exec();
}
