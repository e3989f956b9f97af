#pragma once

// Shared fixture pieces of the window tests: a temporary program folder with its
// own settings file, and a catcher for every page the program asks to open.

#include "TemporaryFolder.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWidget>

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

} // namespace numbrio::testing
