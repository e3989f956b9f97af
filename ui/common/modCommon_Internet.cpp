#include "ui/common/modCommon_Internet.h"

#include "ui/common/QtText.h"

#include <QDesktopServices>
#include <QUrl>

namespace numbrio {

namespace {

bool OpenWebAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace

// The desktop service decides how the opened program's window appears, so the
// window mode has nothing to steer here.
bool OpenDocument(std::string_view target, int /*windowMode*/) {
    const QUrl url(ToQString(target), QUrl::StrictMode);
    if (!url.scheme().isEmpty()) {
        return OpenWebAddress(url);
    }
    const auto page = HelpPageFile(target);
    return page && QDesktopServices::openUrl(QUrl::fromEncoded(
                       QByteArray::fromStdString(FileAddress(*page)), QUrl::StrictMode));
}

} // namespace numbrio
