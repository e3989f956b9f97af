#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A read-only registry of named values under key paths, in the shape the About
// window's system information lookup expects, and what this platform puts in it.
namespace numbrio {

enum class RegistryRoot { LocalMachine };

// Value types a query reports.
inline constexpr std::uint32_t kRegistryText = 1;
inline constexpr std::uint32_t kRegistryNumber = 4; // 32 bits
// Read control with query value, set value, create subkey, enumerate subkeys,
// notify and create link: what the lookup has always asked for.
inline constexpr std::uint32_t kRegistryAccess = 0x2003F;
inline constexpr std::size_t kRegistryBufferSize = 1024;

class Registry {
public:
    using Handle = std::uintptr_t; // 0 names no key

    virtual ~Registry() = default;
    // Opens path under root; on failure returns false and leaves handle at 0.
    virtual bool Open(RegistryRoot root, std::string_view path, std::uint32_t access,
                      Handle& handle) = 0;
    // Copies the named value of an open key into buffer. size holds the buffer's
    // capacity on entry and the value's length in bytes on return; a value longer
    // than the buffer fails (size then tells the length it would need).
    virtual bool QueryValue(Handle handle, std::string_view name, std::span<std::uint8_t> buffer,
                            std::uint32_t& size, std::uint32_t& type) = 0;
    // Called for every Open, also one that failed (with handle 0).
    virtual void Close(Handle handle) = 0;
};

struct RegistryText {
    bool ok = false;
    std::string text;
};

// A text value through one open, one query into a 1024-byte buffer, and one close.
// A value that is not text, or has no bytes at all, reads ok with an empty text:
// it names no program, so nothing can be started from it.
RegistryText ReadRegistryText(Registry& registry, RegistryRoot root, std::string_view path,
                              std::string_view valueName);

// Where the system information tool is registered.
inline constexpr std::string_view kMsInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kMsInfoValue = "PATH";
inline constexpr std::string_view kSharedToolsKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view kSharedToolsValue = "MSINFO";
inline constexpr std::string_view kMsInfoProgram = "\\MSINFO32.EXE";

using FileExists = std::function<bool(const std::string& file)>;

// The program to start as the system information tool: the registered path as it
// stands, else the shared tools folder's program when that file exists; nothing
// when neither leads anywhere.
std::optional<std::string> FindSystemInfoTool(Registry& registry, const FileExists& fileExists);

// This platform has no registry of its own. It answers the one value the lookup
// asks first, "PATH" under kMsInfoKey, with the first well-known system information
// program found in the given folders, and nothing else.
class SystemRegistry final : public Registry {
public:
    static std::vector<std::filesystem::path> DefaultFolders();
    // In order of preference.
    static const std::vector<std::string_view>& ToolNames();

    explicit SystemRegistry(std::vector<std::filesystem::path> folders = DefaultFolders());

    bool Open(RegistryRoot root, std::string_view path, std::uint32_t access,
              Handle& handle) override;
    bool QueryValue(Handle handle, std::string_view name, std::span<std::uint8_t> buffer,
                    std::uint32_t& size, std::uint32_t& type) override;
    void Close(Handle handle) override;

    // The tool the value "PATH" names, or an empty path when none is installed.
    std::filesystem::path FindTool() const;

private:
    std::vector<std::filesystem::path> folders_;
};

} // namespace numbrio
