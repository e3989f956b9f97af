/*
 * Finds the first installed program among a fixed list of system monitors, searching the given
 * folders or else the PATH, and starts one detached with no arguments.
 */
#include "ui/common/SystemMonitor.h"

#include <QProcess>
#include <QStandardPaths>

namespace numbrio {

const QStringList& SystemMonitorNames() {
    static const QStringList names{
        QStringLiteral("hardinfo2"),           QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),         QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
    };
    return names;
}

QString FindSystemMonitor(const QStringList& folders) {
    // The list's order decides: the first name found wins even when later ones are installed.
    for (const QString& name : SystemMonitorNames()) {
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

bool StartDetached(const QString& program) {
    return QProcess::startDetached(program, {});
}

} // namespace numbrio
