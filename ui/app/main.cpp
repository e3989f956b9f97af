#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "ui/app/StartUp.h"
#include "ui/common/DisplayGuard.h"
#include "ui/common/ProgramStyle.h"

#include <QApplication>

#include <optional>

// The window program. The terminal front end (cli/) has read the command line and
// starts this in its own place, with the same arguments and name, when no terminal
// command was asked for.
int main(int argc, char* argv[]) {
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
