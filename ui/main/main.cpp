#include "cli/CommandLine.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "ui/common/DisplayGuard.h"
#include "ui/common/ProgramStyle.h"
#include "ui/main/StartUp.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[]) {
    // Before any window: no option needs a display.
    if (const auto status = numbrio::HandleCommandLine(argc, argv)) {
        return *status;
    }

    // The display first: a start that cannot show a window changes nothing on disk.
    std::optional<numbrio::DisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();

    numbrio::settings::DecideSettingsLocation();
    numbrio::settings::PrepareSettingsFile();

    numbrio::SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setStyle(new numbrio::ProgramStyle());

    numbrio::StartProgram();
    return QApplication::exec();
}
