#include "settings/SettingsLayout.h"
#include "ui/dialogs/frmSplash.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    numbrio::settings::PrepareSettingsFile();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numbrio"));
    QApplication::setQuitOnLastWindowClosed(true);

    auto* splash = new numbrio::frmSplash();
    splash->show();
    return QApplication::exec();
}
