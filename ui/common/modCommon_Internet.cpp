#include "ui/common/modCommon_Internet.h"

#include "ui/common/QtText.h"

#include <QDesktopServices>
#include <QUrl>

#include <string>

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
    // A page may name a section of itself after '#': "lines.html#check".
    const std::size_t hash = target.find('#');
    const auto page = HelpPageFile(target.substr(0, hash));
    std::string address = page ? FileAddress(*page) : std::string();
    if (page && hash != std::string_view::npos) {
        const QByteArray section =
            QUrl::toPercentEncoding(ToQString(target.substr(hash + 1)));
        address.append("#").append(section.constData(), static_cast<std::size_t>(section.size()));
    }
    return page && QDesktopServices::openUrl(
                       QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode));
}

} // namespace numbrio
