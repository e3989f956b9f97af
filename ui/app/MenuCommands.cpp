#include "ui/main/frmNumbrio.h"

#include "ui/app/SaveFailure.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/WindowPlacement.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"

#include <QAction>
#include <QMessageBox>

namespace numbrio {

// Each window is built afresh for one opening and shown modally; the command goes on
// when it has closed, whichever way. The main window is its parent, so that window
// managers and compositors keep it above the main window and never minimise it
// alone. A panel's pop-up menu is the Lottery menu itself, so its two entries
// arrive here as well.
void frmNumbrio::ConnectWindowCommands() {
    auto entry = [this](const char* name) {
        return findChild<QAction*>(QLatin1String(name));
    };
    connect(entry("mnuOdds"), &QAction::triggered, this, [this] {
        frmOdds window(this);
        window.exec();
    });
    connect(entry("mnuLeagueTable"), &QAction::triggered, this, [this] {
        frmLeagueTable window(this);
        window.exec();
    });
    // The panels follow the settings file again however the window was closed;
    // a choice that could not be stored is told once they show what the file holds.
    connect(entry("mnuOptions"), &QAction::triggered, this, [this] {
        WriteResult saved;
        {
            frmOptions window(this);
            window.exec();
            saved = window.SaveResult();
        }
        ArrangePanels();
        if (!saved.Ok()) {
            QMessageBox message(QMessageBox::Warning, tr("Numbrio"),
                                SaveFailureText(saved), QMessageBox::Ok,
                                this);
            message.setObjectName(QStringLiteral("msgSaveFailed"));
            UseDialogFrame(message);
            message.exec();
        }
    });
    connect(entry("mnuAbout"), &QAction::triggered, this, [this] {
        frmAbout window(this);
        window.exec();
    });
}

} // namespace numbrio
