// Saving the Options selection against what other processes do meanwhile: a
// kill at any moment, a second program saving at once, a file-size limit, and
// the temporary files a killed writer leaves.

#include "settings/SettingsLayout.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

#include "ChildProcess.h"
#include "HoldingProcess.h"
#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace numbrio::settings {
namespace {

using numbrio::testing::FolderNames;
using numbrio::testing::InstalledSettings;
using numbrio::testing::ProgramFolderWith;
using numbrio::testing::ReadBytes;
using numbrio::testing::SelectionOf;
using numbrio::testing::TemporaryFolder;
using numbrio::testing::WriteBytes;

const std::vector<std::string_view> kOld{"uklotto", "euromillions", "powerball"};
const std::vector<std::string_view> kNew{"wisconsin", "649", "thunderball", "pick", "uklotto"};
const std::vector<std::string_view> kOther{"bc49", "quebec"};

// The file after the given changes, made on a copy of start.
std::string Composed(const std::string& start, const std::vector<std::string_view>& played,
                     bool listAll) {
    const ProgramFolderWith folder(start);
    EXPECT_TRUE(SelectionOf(played).Save().Ok());
    WriteListAll(listAll);
    return ReadBytes(folder.File());
}

// Megabytes of comment before the installed content: a save takes long enough
// for kills to land inside it.
std::string LargeSettings() {
    std::string text;
    while (text.size() < 3'000'000) {
        text += "; " + std::string(60, 'c') + "\n";
    }
    return text + InstalledSettings();
}

pid_t Fork(const std::function<int()>& child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(child());
    }
    return pid;
}

TEST(SaveAgainstKills, LeavesTheOldSelectionOrTheNewWhole) {
    const std::string start = LargeSettings();
    const std::string saved = Composed(start, kNew, false);
    ASSERT_NE(saved, start);

    // One save's time, so the kills spread over it.
    const ProgramFolderWith folder(start);
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(SelectionOf(kNew).Save().Ok());
    const auto saveTime = std::chrono::steady_clock::now() - began;

    constexpr int kRounds = 24;
    int whole = 0;
    for (int round = 0; round < kRounds; ++round) {
        WriteBytes(folder.File(), start);
        const pid_t saver = Fork([] { return SelectionOf(kNew).Save().Ok() ? 0 : 1; });
        ASSERT_GT(saver, 0);
        std::this_thread::sleep_for(saveTime * round / (kRounds - 4));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);

        const std::string left = ReadBytes(folder.File());
        EXPECT_TRUE(left == start || left == saved)
            << "round " << round << ": a file of " << left.size() << " bytes";
        whole += left == start || left == saved;
        // The next start tidies what the killed writer left.
        PrepareSettingsFile();
        EXPECT_EQ(FolderNames(folder.Folder()), std::set<std::string>{"Numbrio.ini"});
    }
    EXPECT_EQ(whole, kRounds);
}

// Two programs press OK at the same moment while a third stores the list-all
// choice: one selection wins whole, and no write is lost.
TEST(SaveAgainstOtherWriters, OneSelectionWinsWholeAndNothingIsLost) {
    const std::string start = InstalledSettings();
    const std::set<std::string> outcomes{Composed(start, kNew, true),
                                         Composed(start, kOther, true)};
    ASSERT_EQ(outcomes.size(), 2U);

    const ProgramFolderWith folder(start);
    for (int round = 0; round < 12; ++round) {
        WriteBytes(folder.File(), start);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const auto waitForGo = [&go] {
            ::close(go[1]);
            char byte = 0;
            return ::read(go[0], &byte, 1) == 0;
        };
        std::vector<pid_t> writers{
            Fork([&] { return waitForGo() && SelectionOf(kNew).Save().Ok() ? 0 : 1; }),
            Fork([&] { return waitForGo() && SelectionOf(kOther).Save().Ok() ? 0 : 1; }), Fork([&] {
                if (!waitForGo()) {
                    return 1;
                }
                WriteListAll(true);
                return 0;
            })};
        ::close(go[0]);
        ::close(go[1]); // all three start now
        for (const pid_t writer : writers) {
            const std::optional<int> status = testing::WaitForChild(writer);
            ASSERT_TRUE(status) << "round " << round << ": a writer did not end within "
                                << testing::kChildPatience.count() << " s";
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        }
        EXPECT_EQ(outcomes.count(ReadBytes(folder.File())), 1U) << "round " << round;
    }
}

// As the program starts: a write past the file-size limit fails with a reason
// instead of ending the process, and leaves the old file alone.
TEST(SaveAgainstLimits, FileSizeLimitIsAFailureNotADeath) {
    const std::string start = InstalledSettings();
    const ProgramFolderWith folder(start);
    const pid_t saver = Fork([&start] {
        PrepareSettingsFile();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = start.size() / 2;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return SelectionOf(kNew).Save().failure == WriteFailure::FileTooLarge ? 0 : 1;
    });
    const std::optional<int> status = testing::WaitForChild(saver);
    ASSERT_TRUE(status) << "the save did not end within " << testing::kChildPatience.count()
                        << " s";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(ReadBytes(folder.File()), start);
    EXPECT_EQ(FolderNames(folder.Folder()), std::set<std::string>{"Numbrio.ini"});
}

// A save that finds the file held says so at once, waits a while, and then
// tells a copy of this program from another holder; the file stays as it was.
TEST(SaveAgainstAHeldLock, TellsItWaitsAndWhoHeldTheFile) {
    for (const bool ownCopy : {false, true}) {
        SCOPED_TRACE(ownCopy ? "a copy of this program" : "another program");
        const ProgramFolderWith folder(InstalledSettings());
        const std::string start = ReadBytes(folder.File());
        testing::HoldingProcess holder([&](const auto& holding) {
            const FileWriteLock lock(folder.File(), std::chrono::milliseconds(1000));
            if (ownCopy) {
                // As a writer of ours at work leaves it.
                WriteBytes(folder.Folder() /
                               (".Numbrio.ini.tmp-" + std::to_string(::getpid()) + "-1"),
                           "part");
            }
            holding(lock.Held());
        });
        ASSERT_TRUE(holder.Holding());

        int notices = 0;
        const WriteResult saved = SelectionOf(kNew).Save([&] { ++notices; });
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(saved.failure, ownCopy ? WriteFailure::BusyOwnWriter : WriteFailure::Busy);
        EXPECT_EQ(ReadBytes(folder.File()), start);

        holder.Release();
        // Free again: no notice, and the save is done.
        EXPECT_TRUE(SelectionOf(kNew).Save([&] { ++notices; }).Ok());
        EXPECT_EQ(notices, 1);
    }
}

TEST(PrepareSettingsFile, RemovesOnlyTheTemporaryFilesOfKilledWriters) {
    const ProgramFolderWith folder(InstalledSettings());
    const std::set<std::string> others{"Numbrio.ini", ".Numbrio.ini.tmp-notes", "notes.tmp-1-2",
                                       ".Other.ini.tmp-1-2", ".Numbrio.ini.tmp-12-"};
    for (const std::string& name : others) {
        WriteBytes(folder.Folder() / name, "x");
    }
    const std::set<std::string> stale{".Numbrio.ini.tmp-999999-1", ".Numbrio.ini.tmp-1-77"};
    for (const std::string& name : stale) {
        WriteBytes(folder.Folder() / name, "half a file");
    }

    // A writer at work owns its temporary file: none is touched meanwhile.
    testing::HoldingProcess writer([&](const auto& holding) {
        const FileWriteLock lock(folder.File(), std::chrono::milliseconds(1000));
        holding(lock.Held());
    });
    ASSERT_TRUE(writer.Holding());
    PrepareSettingsFile();
    EXPECT_EQ(FolderNames(folder.Folder()).size(), others.size() + stale.size());
    writer.Release();

    PrepareSettingsFile();
    EXPECT_EQ(FolderNames(folder.Folder()), others);
}

} // namespace
} // namespace numbrio::settings
