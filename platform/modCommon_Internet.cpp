#include "platform/modCommon_Internet.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <string>
#include <system_error>

namespace numbrio {

namespace {

bool IsBarePageName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool OpenWebAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

// Only the program's own pages are opened from disk: a name with a folder in it
// could reach any file the user can read.
bool OpenHelpPage(std::string_view name) {
    if (!IsBarePageName(name)) {
        return false;
    }
    const std::filesystem::path page = ProgramFolder() / std::filesystem::path(std::string(name));
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

} // namespace

// The desktop service decides how the opened program's window appears, so the
// window mode has nothing to steer here.
bool OpenDocument(std::string_view target, int /*windowMode*/) {
    const QString text = QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size()));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.scheme().isEmpty()) {
        return OpenWebAddress(url);
    }
    return OpenHelpPage(target);
}

} // namespace numbrio
