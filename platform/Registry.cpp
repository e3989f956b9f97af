/*
 * Reads text values through the abstract Registry, always as open, query and close.
 * FindSystemInfoTool uses this to try the registered tool path first, then the shared tools
 * folder. SystemRegistry answers only Open on kMsInfoKey under LocalMachine, so the second lookup
 * fails with it. Its query of PATH searches the configured folders for a known tool each time it
 * is asked. Apart from its folders it keeps no state.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace numbrio {

namespace {

// The only handle SystemRegistry hands out. It is not 0, because 0 names no key.
constexpr Registry::Handle kMsInfoHandle = 1;

// Key paths and value names match ignoring case, as the registry does.
bool SameName(std::string_view a, std::string_view b) {
    // Comparing sizes first keeps a prefix from counting as a match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsExecutableFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return false;
    }
    using std::filesystem::perms;
    // A file counts as executable when any execute bit is set, whoever owns it. status follows
    // symlinks, so a link to such a file also counts.
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
           perms::none;
}

} // namespace

RegistryText ReadRegistryText(Registry& registry, RegistryRoot root, std::string_view path,
                              std::string_view valueName) {
    RegistryText result;
    Registry::Handle handle = 0;
    // Close runs whether or not Open succeeded, as the interface asks.
    if (registry.Open(root, path, kRegistryAccess, handle)) {
        std::array<std::uint8_t, kRegistryBufferSize> buffer{};
        std::uint32_t size = kRegistryBufferSize;
        std::uint32_t type = 0;
        // Checking size against the buffer keeps the length used below within it.
        if (registry.QueryValue(handle, valueName, buffer, size, type) &&
            size <= kRegistryBufferSize) {
            std::size_t length = size;
            // One trailing zero byte is dropped, so a value "ab" stored with its zero byte as 3
            // bytes reads as "ab".
            if (length > 0 && buffer[length - 1] == 0) {
                --length;
            }
            // A value of another type still reads ok with empty text, and that empty text stops
            // the fallback in FindSystemInfoTool.
            if (type == kRegistryText) {
                result.text.assign(reinterpret_cast<const char*>(buffer.data()), length);
            }
            result.ok = true;
        }
    }
    registry.Close(handle);
    return result;
}

std::optional<std::string> FindSystemInfoTool(Registry& registry, const FileExists& fileExists) {
    const RegistryText registered =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kMsInfoKey, kMsInfoValue);
    if (registered.ok) {
        // Used as it stands, with no second lookup; an empty one names nothing to start.
        if (registered.text.empty()) {
            return std::nullopt;
        }
        return registered.text;
    }
    const RegistryText folder =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kSharedToolsKey, kSharedToolsValue);
    if (folder.ok) {
        // The folder text is joined directly with kMsInfoProgram. With an empty fileExists
        // function the result is nothing.
        std::string program = folder.text + std::string(kMsInfoProgram);
        if (fileExists && fileExists(program)) {
            return program;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> SystemRegistry::DefaultFolders() {
    return {"/usr/local/bin", "/usr/bin"};
}

const std::vector<std::string_view>& SystemRegistry::ToolNames() {
    static const std::vector<std::string_view> names{
        "hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor", "mate-system-monitor",
    };
    return names;
}

SystemRegistry::SystemRegistry(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

bool SystemRegistry::Open(RegistryRoot root, std::string_view path, std::uint32_t /*access*/,
                          Handle& handle) {
    handle = 0;
    // Only the key path is matched; the access mask is ignored.
    if (root != RegistryRoot::LocalMachine || !SameName(path, kMsInfoKey)) {
        return false;
    }
    handle = kMsInfoHandle;
    return true;
}

bool SystemRegistry::QueryValue(Handle handle, std::string_view name,
                                std::span<std::uint8_t> buffer, std::uint32_t& size,
                                std::uint32_t& type) {
    if (handle != kMsInfoHandle || !SameName(name, kMsInfoValue)) {
        return false;
    }
    const std::filesystem::path tool = FindTool();
    if (tool.empty()) {
        return false;
    }
    // Stored as text values are: the characters and a closing zero byte.
    const std::string text = tool.string();
    const std::size_t needed = text.size() + 1;
    // The capacity is the smaller of the stated size and the span. For /usr/bin/hardinfo, needed
    // is 18, and size reports 18 even when the copy fails.
    const std::size_t capacity = std::min<std::size_t>(size, buffer.size());
    size = static_cast<std::uint32_t>(needed);
    if (needed > capacity) {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;
    type = kRegistryText;
    return true;
}

void SystemRegistry::Close(Handle /*handle*/) {}

std::filesystem::path SystemRegistry::FindTool() const {
    // Tool names form the outer loop, so hardinfo in /usr/bin wins over kinfocenter in
    // /usr/local/bin.
    for (std::string_view name : ToolNames()) {
        for (const std::filesystem::path& folder : folders_) {
            std::filesystem::path candidate = folder / name;
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

} // namespace numbrio
