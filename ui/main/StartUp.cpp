#include "ui/main/StartUp.h"

#include "ui/dialogs/frmSplash.h"
#include "ui/main/frmNumbrio.h"

#include <QObject>

namespace numbrio {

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
