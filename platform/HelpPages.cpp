#include "platform/HelpPages.h"

#include "platform/ProgramFolder.h"

#include <string>
#include <system_error>

namespace numbrio {

namespace {

bool IsBarePageName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::optional<std::filesystem::path> HelpPageFile(std::string_view name) {
    if (!IsBarePageName(name)) {
        return std::nullopt;
    }
    std::filesystem::path page = ProgramFolder() / std::filesystem::path(std::string(name));
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        return std::nullopt;
    }
    return page;
}

} // namespace numbrio
