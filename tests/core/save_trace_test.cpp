// The system calls of a real save, as the kernel sees them (strace): the new file is
// flushed to the disk before it replaces the old one, under the writers' lock, and a
// save that fails on the way tells so and leaves no temporary file behind.

#include "settings/modCommon_INI.h"

#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

constexpr int kSecondsAllowed = 120;
constexpr int kTimedOut = 124; // timeout(1)'s status

const std::string kOldText = "[lotteryvisible]\nuklotto=1\n[lotteryorder]\nuklotto=0\n";
const std::string kNewText = "[lotteryvisible]\nuklotto=0\n[lotteryorder]\nuklotto=-1\n";

struct TracedSave {
    int status = -1; // the probe's exit status
    std::vector<std::string> calls;
};

// Runs one save of file under strace, with its extra options (fault injection).
TracedSave TraceSave(const std::filesystem::path& file, const std::string& options) {
    const std::filesystem::path trace = file.parent_path().parent_path() / "trace.txt";
    // LeakSanitizer cannot work under ptrace: a sanitized probe would end in its error.
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout " +
        std::to_string(kSecondsAllowed) + " strace -f -qq -y -o '" + trace.string() +
        "'" +
        " -e trace=openat,flock,write,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,"
        "close " +
        options + " '" NUMBRIO_SAVE_PROBE "' '" + file.string() + "'";
    TracedSave result;
    const int status = std::system(command.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        result.calls.push_back(line);
    }
    return result;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first call at or after from that holds every part; none when there is none.
std::optional<std::size_t> Find(const TracedSave& save, const std::vector<std::string>& parts,
                                std::size_t from = 0) {
    for (std::size_t i = from; i < save.calls.size(); ++i) {
        bool all = true;
        for (const std::string& part : parts) {
            all = all && Contains(save.calls[i], part);
        }
        if (all) {
            return i;
        }
    }
    return std::nullopt;
}

std::string Shown(const TracedSave& save) {
    std::string shown;
    for (const std::string& call : save.calls) {
        shown += call + "\n";
    }
    return shown;
}

// The descriptor a traced call works on: "flock(4</path>, ..." gives "4<".
std::string DescriptorOf(const std::string& call) {
    const auto open = call.find('(');
    return call.substr(open + 1, call.find('<', open) - open);
}

class SaveTrace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v strace >/dev/null 2>&1"), 0)
            << "strace is needed to see a save's system calls (scripts/common.sh installs it)";
        std::filesystem::create_directory(folder_ / "settings");
        WriteBytes(file_, kOldText);
    }

    void ExpectNoTemporaryFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
            EXPECT_EQ(entry.path().filename(), "Numbrio.ini") << "left behind";
        }
    }

    TemporaryFolder folder_;
    std::filesystem::path file_ = folder_ / "settings" / "Numbrio.ini";
    const std::string temporary_ = "/.Numbrio.ini.tmp-";
};

TEST_F(SaveTrace, TheNewFileReachesTheDiskBeforeItReplacesTheOldUnderTheLock) {
    const TracedSave save = TraceSave(file_, "");
    ASSERT_NE(save.status, kTimedOut) << "the save did not end within " << kSecondsAllowed << " s";
    ASSERT_EQ(save.status, 0) << Shown(save);
    EXPECT_EQ(ReadBytes(file_), kNewText);

    const auto lock = Find(save, {"flock(", "/Numbrio.ini>", "LOCK_EX", ") = 0"});
    ASSERT_TRUE(lock) << "no lock taken on the settings file:\n" << Shown(save);
    const auto made = Find(save, {"openat(", temporary_, "O_CREAT"});
    ASSERT_TRUE(made) << Shown(save);
    EXPECT_LT(*lock, *made) << "the temporary file was made before the lock was held";

    const auto flush = [&](const char* call) {
        return Find(save, {call, temporary_, ") = 0"}, *made);
    };
    std::optional<std::size_t> flushed = flush("fsync(");
    if (!flushed) {
        flushed = flush("fdatasync(");
    }
    ASSERT_TRUE(flushed) << "the new file was never flushed to the disk:\n" << Shown(save);
    const auto replaced = Find(save, {"rename", temporary_, "/Numbrio.ini\"", ") = 0"});
    ASSERT_TRUE(replaced) << Shown(save);
    EXPECT_LT(*flushed, *replaced) << "the file replaced the old one before it was flushed";

    // The rename itself reaches the disk through the folder.
    const std::string folder = file_.parent_path().string() + ">";
    EXPECT_TRUE(Find(save, {"fsync(", folder, ") = 0"}, *replaced))
        << "the folder was not flushed after the rename:\n"
        << Shown(save);

    const auto unlocked = Find(save, {"close(" + DescriptorOf(save.calls[*lock])}, *lock + 1);
    ASSERT_TRUE(unlocked) << Shown(save);
    EXPECT_GT(*unlocked, *replaced) << "the lock was let go before the file was in place";
}

// A flush, a write or a rename the kernel refuses: the save fails, says so, keeps the
// old file byte for byte and removes its temporary file.
struct Refusal {
    const char* name;
    const char* options;
    WriteFailure failure;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class SaveRefused : public SaveTrace, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveRefused, FailsAndLeavesTheOldFileAlone) {
    const TracedSave save = TraceSave(file_, GetParam().options);
    ASSERT_NE(save.status, kTimedOut) << "the save did not end within " << kSecondsAllowed << " s";
    EXPECT_EQ(save.status, 10 + static_cast<int>(GetParam().failure)) << Shown(save);
    EXPECT_EQ(ReadBytes(file_), kOldText);
    EXPECT_FALSE(Find(save, {"rename", temporary_, ") = 0"})) << Shown(save);
    EXPECT_TRUE(Find(save, {"unlink", temporary_, ") = 0"}))
        << "the temporary file was not removed:\n"
        << Shown(save);
    ExpectNoTemporaryFile();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SaveRefused,
    ::testing::Values(Refusal{"Flush", "-e inject=fsync,fdatasync:error=EIO", WriteFailure::Other},
                      Refusal{"FullDisk", "-e inject=write:error=ENOSPC", WriteFailure::DiskFull},
                      Refusal{"Rename", "-e inject=rename,renameat,renameat2:error=EACCES",
                              WriteFailure::FolderNotWritable}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace numbrio
