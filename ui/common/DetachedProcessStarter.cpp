#include "ui/common/DetachedProcessStarter.h"

#include <QProcess>
#include <QString>

namespace numbrio {

bool DetachedProcessStarter::StartDetached(const std::string& program) {
    return QProcess::startDetached(QString::fromStdString(program), {});
}

} // namespace numbrio
