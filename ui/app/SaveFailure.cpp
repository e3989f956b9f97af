/*
 * Builds the warning shown when the choice of lotteries could not be saved. SaveFailureText wraps
 * a reason sentence picked by Reason from the WriteResult's failure kind. Every sentence is
 * translated under one context, with folder paths and the system's own error words filled in.
 */
#include "ui/app/SaveFailure.h"

#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "ui/common/QtText.h"

#include <QCoreApplication>

#include <cstring>

namespace numbrio {

namespace {

// Every sentence in this file is looked up under the "numbrio::SaveFailure" translation context.
QString Tr(const char* text) {
    return QCoreApplication::translate("numbrio::SaveFailure", text);
}

// The system's own words for an errno, as it gives them.
QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Reason(const WriteResult& result) {
    // Worked out before the switch, even for the kinds that never name the folder.
    const QString folder = ToQString(settings::SettingsFilePath().parent_path().string());
    switch (result.failure) {
    case WriteFailure::None:
        return {};
    case WriteFailure::FolderNotWritable:
        return Tr("The folder \"%1\" that holds the settings file cannot be written to.").arg(folder);
    case WriteFailure::FolderMissing:
        return Tr("The folder \"%1\" that should hold the settings file is missing.").arg(folder);
    case WriteFailure::DiskFull:
        return Tr("The disk is full.");
    case WriteFailure::FileTooLarge:
        return Tr("The settings file would be larger than this program may write.");
    case WriteFailure::FileReadOnly:
        return Tr("The settings file is read-only.");
    case WriteFailure::NotAFile:
        return Tr("Something other than a file stands where the settings file should be.");
    case WriteFailure::FileUnreadable:
        return Tr("The settings file cannot be read.");
    case WriteFailure::Busy:
        return Tr("Another program is using the settings file.");
    case WriteFailure::BusyOwnWriter:
        return Tr("Another copy of the program kept the settings file busy.");
    case WriteFailure::OutOfMemory:
        return Tr("There is not enough memory.");
    case WriteFailure::NoUserFolder: {
        QString folders;
        if (const settings::SettingsLocation* chosen = settings::ChosenSettingsLocation()) {
            for (const settings::UnusableFolder& unusable : chosen->unusable) {
                // Each unusable folder adds "; \"path\": reason". With two folders the sentence
                // reads "...for your settings; \"a\": r1; \"b\": r2." With no chosen location, or
                // none unusable, it ends at "settings.".
                folders += Tr("; \"%1\": %2")
                               .arg(ToQString(unusable.folder.string()), SystemReason(unusable.error));
            }
        }
        return Tr("No folder could be made for your settings%1.").arg(folders);
    }
    case WriteFailure::Other:
        // An error of 0 means no system reason is known, so the parentheses are left out.
        return result.error != 0
                   ? Tr("The system refused to write the settings file (%1).").arg(SystemReason(result.error))
                   : Tr("The system refused to write the settings file.");
    }
    // Reached only for a failure value outside the listed cases.
    return {};
}

} // namespace

QString SaveFailureText(const WriteResult& result) {
    if (result.Ok()) {
        return {};
    }
    // The reason fills %1 between the blank line and the closing sentence.
    return Tr("Your choice of lotteries could not be saved.\n\n%1\nThe main window shows the "
              "lotteries saved before.")
        .arg(Reason(result));
}

} // namespace numbrio
