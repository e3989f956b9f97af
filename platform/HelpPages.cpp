#include "platform/HelpPages.h"

#include "platform/ProgramFolder.h"

#include <string>
#include <system_error>

namespace numbrio {

namespace {

// A name with no slash, backslash or NUL, and not "." or "..", cannot reach outside the program's
// folder.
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
    // The error-code form never throws, so a missing page, or one that cannot be checked, gives
    // nothing.
    if (!std::filesystem::is_regular_file(page, error)) {
        return std::nullopt;
    }
    return page;
}

std::string FileAddress(const std::filesystem::path& file) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char c : file.native()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            address.push_back(c);
        } else {
            // Any other byte becomes %XY in upper-case hex: a space (0x20) gives %20.
            address.push_back('%');
            address.push_back(kHex[byte >> 4]);
            address.push_back(kHex[byte & 0x0F]);
        }
    }
    return address;
}

} // namespace numbrio
