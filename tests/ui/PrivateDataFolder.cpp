// Linked into every window test: the lines a window keeps of its draws go into a
// data folder of the test's own, removed when it ends, never the user's.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void UsePrivateDataFolder() {
    static QTemporaryDir folder;
    if (folder.isValid()) {
        ::setenv("XDG_DATA_HOME", qPrintable(folder.path()), 1);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(UsePrivateDataFolder)
