#pragma once

// Shared fixture pieces of the window tests: a temporary program folder with its
// own settings file, and a catcher for every page the program asks to open.

#include "TemporaryFolder.h"

#include "platform/ProgramFolder.h"

#include <QColor>
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace numbrio::testing {

// The window's control of this objectName; a test cannot go on without it.
template <typename T> T* Control(QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control) {
        qFatal("no control %s", qPrintable(name));
    }
    return control;
}

// Points the program folder at a fresh temporary folder for the life of the object.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder() { SetProgramFolderOverride(Path()); }
    ~TemporaryProgramFolder() { SetProgramFolderOverride({}); }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }
    QString SettingsFile() const {
        return QString::fromStdString((Path() / "Numbrio.ini").string());
    }

    void WriteSettings(const QByteArray& content) const {
        WriteBytes(Path() / "Numbrio.ini", std::string_view(content.constData(), content.size()));
    }
    QByteArray ReadSettings() const {
        return QByteArray::fromStdString(ReadBytes(Path() / "Numbrio.ini"));
    }

private:
    TemporaryFolder folder_;
};

// Catches every address handed to the desktop instead of starting a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "Catch");
        }
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> urls;

public slots:
    void Catch(const QUrl& url) { urls.append(url); }
};

// The relative luminance of a colour and the contrast ratio of two, as readability
// is judged for text on its ground.
inline double Luminance(QColor colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace numbrio::testing
