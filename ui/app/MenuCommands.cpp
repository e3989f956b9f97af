#include "ui/main/frmNumbrio.h"

#include "ui/app/SaveFailure.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/WindowPlacement.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmLeagueTable.h"
#include "ui/dialogs/frmLines.h"
#include "ui/dialogs/frmNumbers.h"
#include "ui/dialogs/frmOdds.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/main/LineKeeper.h"
#include "ui/main/LotteryPanel.h"
#include "model/modNumbrio.h"

#include <QAction>
#include <QMessageBox>

#include <algorithm>

namespace numbrio {

// Each window is built afresh for one opening and shown modally; the command goes on
// when it has closed, whichever way. The main window is its parent, so that window
// managers and compositors keep it above the main window and never minimise it
// alone. A panel's pop-up menu is the Lottery menu itself, so its entries arrive
// here as well.
void frmNumbrio::TellSaveFailure(const WriteResult& saved) {
    if (saved.Ok()) {
        return;
    }
    QMessageBox message(QMessageBox::Warning, tr("Numbrio"), SaveFailureText(saved), QMessageBox::Ok, this);
    message.setObjectName(QStringLiteral("msgSaveFailed"));
    UseDialogFrame(message);
    message.exec();
}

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
    // From a panel's pop-up, the lines of that panel's game; the lines of a draw just
    // made are on disk first, so that the window shows them.
    connect(entry("mnuLines"), &QAction::triggered, this, [this] {
        keeper_->WaitUntilKept();
        frmLines window(this, popupKey_);
        window.exec();
    });
    // From a panel's pop-up the window opens on that panel's game; the draws and the
    // panels' marks follow what it stored however it was closed.
    // From the menu bar, where the selected lottery may be the syndicate, it opens on
    // the top panel's game rather than the first of the alphabet.
    connect(entry("mnuNumbers"), &QAction::triggered, this, [this] {
        std::string title = gSelectedLottery;
        const bool aGame = std::any_of(gLotteries.begin(), gLotteries.end(),
                                       [&title](const auto& game) { return game->Title() == title; });
        const LotteryPanel* top = nullptr;
        for (const LotteryPanel* panel : panels_) {
            if (panel->isVisibleTo(background_) && (top == nullptr || panel->y() < top->y())) {
                top = panel;
            }
        }
        if (!aGame && top != nullptr) {
            title = top->Game()->Title();
        }
        WriteResult saved;
        {
            frmNumbers window(this, title);
            window.exec();
            saved = window.SaveResult();
        }
        LoadMyNumbers();
        TellSaveFailure(saved);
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
        TellSaveFailure(saved);
    });
    connect(entry("mnuAbout"), &QAction::triggered, this, [this] {
        frmAbout window(this);
        window.exec();
    });
}

} // namespace numbrio
