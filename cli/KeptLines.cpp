/*
 * Opens the kept lines' database for the terminal commands and turns each outcome of the opening
 * into one-line messages on err. OpenKeptLinesToRead first checks whether the file exists, so that
 * reading never creates one, and otherwise defers to OpenKeptLines. PutPassedOver reports lines
 * counted as unreadable by others.
 */
#include "cli/KeptLines.h"

#include <string>
#include <system_error>

namespace numbrio {

std::unique_ptr<LinesDatabase> OpenKeptLines(std::string_view program, const std::filesystem::path& file,
                                             Output& err, bool* movedAside) {
    auto opening = LinesDatabase::Open(file);
    if (movedAside != nullptr) {
        *movedAside = opening.movedAside.has_value();
    }
    // A file set aside and a failed opening can both be told for one call, the aside message
    // first.
    if (opening.movedAside) {
        PutMessage(err, program,
                   "the kept lines were damaged: they were moved to " + Echoed(opening.movedAside->string()) +
                       " and a new file was started");
    }
    if (!opening.database) {
        PutMessage(err, program, Echoed(StoreFaultText(opening.status, file)));
    }
    return std::move(opening.database);
}

KeptLinesToRead OpenKeptLinesToRead(std::string_view program, const std::filesystem::path& file, Output& err) {
    KeptLinesToRead reading;
    // symlink_status does not follow a link, so only a truly absent path skips the opening; a
    // dangling link or a status that could not be read goes on to Open, which tells its own fault.
    if (std::error_code ignored;
        std::filesystem::symlink_status(file, ignored).type() == std::filesystem::file_type::not_found) {
        return reading;
    }
    reading.database = OpenKeptLines(program, file, err, &reading.movedAside);
    reading.failed = reading.database == nullptr;
    return reading;
}

void PutPassedOver(Output& err, std::string_view program, std::int64_t passed) {
    // Zero or a negative count prints nothing.
    if (passed <= 0) {
        return;
    }
    PutMessage(err, program,
               std::to_string(passed) +
                   (passed == 1 ? " kept line could not be read and was" : " kept lines could not be read and were") +
                   " passed over");
}

} // namespace numbrio
