/*
 * Starts the program detached, with no arguments, returning whether QProcess could start it.
 */
#include "ui/common/DetachedProcessStarter.h"

#include "ui/common/QtText.h"

#include <QProcess>
#include <QString>

namespace numbrio {

bool DetachedProcessStarter::StartDetached(const std::string& program) {
    return QProcess::startDetached(ToQString(program), {});
}

} // namespace numbrio
