#include "platform/ProcessStart.h"

#include "platform/ProgramInfo.h"

#include <QMessageBox>
#include <QProcess>
#include <QString>

#include <exception>
#include <filesystem>

namespace numbrio {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowUnavailable(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(info::kTitle), ToQString(kSystemInfoUnavailable),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("msgSystemInfo"));
    box.exec();
}

} // namespace

bool DetachedProcessStarter::StartDetached(const std::string& program) {
    return QProcess::startDetached(QString::fromStdString(program), {});
}

bool FileExistsOnDisk(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

void LaunchSystemInfo(Registry& registry, ProcessStarter& starter, const FileExists& fileExists,
                      QWidget* parent) {
    bool started = false;
    try {
        const std::optional<std::string> program = FindSystemInfoTool(registry, fileExists);
        started = program && starter.StartDetached(*program);
    } catch (const std::exception&) {
        started = false;
    }
    if (!started) {
        ShowUnavailable(parent);
    }
}

} // namespace numbrio
