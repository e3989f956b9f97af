#pragma once

#include "cli/Output.h"
#include "store/LinesDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

// The kept lines' database as the terminal commands open it: every fault told on
// err in one line, a damaged file set aside told too.
namespace numbrio {

// The database at file, made when missing (for keeping); null once the fault is
// told. movedAside, when given, is set when a damaged file was set aside.
std::unique_ptr<LinesDatabase> OpenKeptLines(std::string_view program, const std::filesystem::path& file,
                                             Output& err, bool* movedAside = nullptr);

// The database at file for reading what is kept. Nothing kept yet is no fault and no
// reason to make a database: then database is null and failed is false.
struct KeptLinesToRead {
    std::unique_ptr<LinesDatabase> database;
    bool failed = false;
    bool movedAside = false; // a damaged file was set aside (and told): what it held is not read
};
KeptLinesToRead OpenKeptLinesToRead(std::string_view program, const std::filesystem::path& file, Output& err);

// "3 kept lines could not be read and were passed over", when any were.
void PutPassedOver(Output& err, std::string_view program, std::int64_t passed);

} // namespace numbrio
