/*
 * Gives each test a private folder under the system temporary directory, plus helpers to list,
 * write and read files there. The constructor builds a unique name and creates the folder. The
 * destructor restores owner permissions and deletes the whole tree, with errors ignored so that it
 * never throws. Copying is deleted, so one object owns and removes each folder.
 */
#pragma once

#include "platform/FileSystem.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace numbrio::testing {

// A fresh folder of the test's own, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<unsigned> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The name joins the process id, a per-process counter and a steady-clock tick count. Two
        // folders made in one tick still differ by counter, and parallel test processes differ by
        // pid.
        path_ = std::filesystem::temp_directory_path() /
                ("numbrio-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                 "-" + std::to_string(stamp));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // A test may have taken the write permission away.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The names of the entries of folder.
inline std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // trunc drops any earlier content, and binary writes the bytes unchanged.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace numbrio::testing
