#include "ui/app/StartUp.h"

#include "platform/ProgramInfo.h"
#include "ui/art/Artwork.h"
#include "ui/art/ProgramIcon.h"
#include "ui/common/QtText.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/frmNumbrio.h"

#include <QGuiApplication>
#include <QObject>

namespace numbrio {

void SetUpApplication() {
    QGuiApplication::setApplicationName(ToQString(info::kDesktopId));
    QGuiApplication::setDesktopFileName(ToQString(info::kDesktopId));
    QGuiApplication::setWindowIcon(art::ProgramIcon());
}

frmSplash* StartProgram() {
    auto* splash = new frmSplash();
    QObject::connect(splash, &frmSplash::HandOverDue, [] {
        // No owner: the main window outlives the splash and ends the program when closed.
        auto* main = new frmNumbrio();
        main->show();
    });
    splash->show();
    return splash;
}

} // namespace numbrio
