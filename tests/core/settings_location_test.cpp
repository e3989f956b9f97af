/*
 * Tests how the settings file is chosen. ChooseSettingsLocation takes the program folder, whether
 * that folder is writable, an ordered list of configuration folders and optionally a preparation.
 * It returns the chosen file, a mode (ProgramFolder, PerUser or Installed) and the folders it
 * could not use, each with an errno value. UseSettingsLocation makes a choice the place later
 * reads and saves go to, and Preparation::ReadOnly finds the same file without making folders or
 * copies. The fixture shares a program folder holding the installed file, and TearDown resets the
 * chosen location and the program-folder override between tests.
 */
#include "settings/SettingsLocation.h"

#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"

#include "HoldingProcess.h"
#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace numbrio::settings {
namespace {

using numbrio::testing::FolderNames;
using numbrio::testing::ReadBytes;
using numbrio::testing::SelectionOf;
using numbrio::testing::TemporaryFolder;
using numbrio::testing::WriteBytes;
namespace fs = std::filesystem;

// The installed text uses CRLF line ends, so the byte-for-byte comparisons below show that a
// per-user copy keeps the installed bytes exactly as they are, line ends included.
constexpr std::string_view kInstalled = "[lotteryvisible]\r\nuklotto=1\r\n[league]\r\nsortby=0\r\n";

// A program folder holding the installed settings file, and a configuration
// folder that does not exist yet.
class SettingsLocationTest : public ::testing::Test {
protected:
    // Only program and home are made. Config() stays absent, so each test can check whether the
    // choice created it.
    void SetUp() override {
        fs::create_directory(root_ / "program");
        fs::create_directory(root_ / "home");
        WriteBytes(Installed(), kInstalled);
    }
    // The chosen location and the program-folder override are process-wide. Without this reset, a
    // later test in the same process would read or write the previous test's file.
    void TearDown() override {
        ForgetSettingsLocation();
        SetProgramFolderOverride({});
    }

    fs::path Program() const { return root_ / "program"; }
    fs::path Installed() const { return Program() / "Numbrio.ini"; }
    fs::path Config() const { return root_ / "home" / ".config"; }
    // This is the file the per-user mode is expected to pick: the first usable configuration
    // folder, then numbrio/Numbrio.ini.
    fs::path PerUser() const { return Config() / "numbrio" / "Numbrio.ini"; }

    TemporaryFolder root_;
};

TEST_F(SettingsLocationTest, WritableProgramFolderKeepsTheFileBesideTheProgram) {
    // The second argument says the program folder is writable. The configuration folder is passed
    // but must stay unmade.
    const auto location = ChooseSettingsLocation(Program(), true, {Config()});
    EXPECT_EQ(location.mode, SettingsMode::ProgramFolder);
    EXPECT_EQ(location.file, Installed());
    EXPECT_FALSE(fs::exists(Config())) << "the portable layout touches no other folder";
}

TEST_F(SettingsLocationTest, ReadOnlyProgramFolderCopiesTheInstalledFileForTheUser) {
    const auto location = ChooseSettingsLocation(Program(), false, {Config()});
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_EQ(location.file, PerUser());
    EXPECT_EQ(ReadBytes(PerUser()), kInstalled);
    // Every folder made on the way is the user's alone, and no temporary file stays.
    for (const auto& folder : {Config(), Config() / "numbrio"}) {
        // Masking with 0777 drops the file-type bits, so only the permission bits are compared
        // against owner-only 0700.
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // The only entry is the per-user file. A temporary file left from the copy would make the
    // count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(Config() / "numbrio"), fs::directory_iterator()),
              1);
}

TEST_F(SettingsLocationTest, AnExistingPerUserFileIsNeverReplaced) {
    fs::create_directories(Config() / "numbrio");
    WriteBytes(PerUser(), "[league]\nsortby=1\n");
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {Config()}).mode, SettingsMode::PerUser);
    EXPECT_EQ(ReadBytes(PerUser()), "[league]\nsortby=1\n");

    // Nor is a link the user keeps there, even one that leads nowhere yet.
    fs::remove(PerUser());
    // The link's target under dotfiles does not exist. The choice must neither create that target
    // through the link nor replace the dangling link with a fresh copy.
    fs::create_symlink(root_ / "dotfiles" / "Numbrio.ini", PerUser());
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {Config()}).file, PerUser());
    EXPECT_TRUE(fs::is_symlink(PerUser()));
    EXPECT_FALSE(fs::exists(root_ / "dotfiles"));
}

TEST_F(SettingsLocationTest, WithoutAnInstalledFileThePerUserFileWaitsForTheFirstWrite) {
    // With no installed file there is nothing to copy. PerUser mode is still chosen, and the file
    // is left for a save to create.
    fs::remove(Installed());
    const auto location = ChooseSettingsLocation(Program(), false, {Config()});
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_FALSE(fs::exists(location.file));
}

TEST_F(SettingsLocationTest, AConfigFolderThatCannotBeMadeFallsBackToTheInstalledFile) {
    // A regular file where home should be makes creating home/.config fail with ENOTDIR. The
    // folder reported as unusable is the numbrio folder, not .config.
    fs::remove(root_ / "home");
    WriteBytes(root_ / "home", "a file where the home folder should be");
    const auto location = ChooseSettingsLocation(Program(), false, {Config()});
    EXPECT_EQ(location.mode, SettingsMode::Installed);
    EXPECT_EQ(location.file, Installed());
    ASSERT_EQ(location.unusable.size(), 1u);
    EXPECT_EQ(location.unusable[0].folder, Config() / "numbrio");
    EXPECT_EQ(location.unusable[0].error, ENOTDIR);
    // An empty list of configuration folders also falls back to reading the installed file.
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {}).mode, SettingsMode::Installed);
}

// The XDG rules: a configuration folder that cannot be used gives way to the next.
TEST_F(SettingsLocationTest, AnUnusableConfigFolderGivesWayToTheNext) {
    const fs::path xdg = root_ / "xdg";
    // Each case makes xdg unusable in a different way, and the choice must move on to Config() and
    // copy the installed file there.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a file", [&] { WriteBytes(xdg, "x"); }},
        {"a link loop", [&] { fs::create_symlink(xdg, xdg); }},
        {"a folder the user cannot write",
         [&] {
             fs::create_directory(xdg);
             fs::permissions(xdg, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Root ignores file modes, so the read-only folder would be usable and this case would
        // fail rather than fall through.
        if (std::string_view(name) == "a folder the user cannot write" && ::geteuid() == 0) {
            continue; // file modes do not bind root
        }
        make();
        const auto location = ChooseSettingsLocation(Program(), false, {xdg, Config()});
        EXPECT_EQ(location.mode, SettingsMode::PerUser);
        EXPECT_EQ(location.file, PerUser());
        EXPECT_EQ(ReadBytes(PerUser()), kInstalled);
        // Owner rights are restored first so that remove_all can clear a read-only folder. The
        // error is ignored because in the other cases xdg is a file or a link loop.
        std::error_code ignored;
        fs::permissions(xdg, fs::perms::owner_all, ignored);
        fs::remove_all(xdg);
        fs::remove_all(Config());
    }
}

TEST_F(SettingsLocationTest, AHomeFolderThatDoesNotExistIsNotMade) {
    // The parent "gone" does not exist. The expected ENOENT and the final check show the choice
    // does not create a home folder on the way.
    const fs::path nowhere = root_ / "gone" / "home";
    const auto location = ChooseSettingsLocation(Program(), false, {nowhere / ".config"});
    EXPECT_EQ(location.mode, SettingsMode::Installed);
    ASSERT_EQ(location.unusable.size(), 1u);
    EXPECT_EQ(location.unusable[0].folder, nowhere / ".config" / "numbrio");
    EXPECT_EQ(location.unusable[0].error, ENOENT);
    EXPECT_FALSE(fs::exists(root_ / "gone"));
}

// An installed file the user may not read is one that is missing: the per-user
// file is made by the first save.
TEST_F(SettingsLocationTest, AnUnreadableInstalledFileCountsAsMissing) {
    fs::remove(Installed());
    // As root, a mode of none would not stop reading, so a folder under the installed file's name
    // makes it unreadable as a file.
    if (::geteuid() == 0) {
        fs::create_directory(Installed()); // root reads any file, but not a folder as one
    } else {
        WriteBytes(Installed(), kInstalled);
        fs::permissions(Installed(), fs::perms::none);
    }
    const auto location = ChooseSettingsLocation(Program(), false, {Config()});
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_EQ(location.file, PerUser());
    // Nothing is copied here. The Save at the next steps is what creates the per-user file.
    EXPECT_FALSE(fs::exists(PerUser()));
    UseSettingsLocation(location);
    EXPECT_TRUE(SelectionOf({"uklotto"}).Save().Ok());
    EXPECT_TRUE(fs::exists(PerUser()));
}

// Whatever the umask, the user can write what the program made for them.
TEST_F(SettingsLocationTest, WhatIsMadeKeepsTheOwnersRightsWhateverTheUmask) {
    // Umask 0277 would remove owner write and every group and other bit. The expected 0700 and
    // 0600 show that the code sets the owner's rights itself. The old umask is restored straight
    // away so later steps run normally.
    const mode_t before = ::umask(0277);
    const auto location = ChooseSettingsLocation(Program(), false, {Config()});
    ::umask(before);
    ASSERT_EQ(location.mode, SettingsMode::PerUser);
    struct stat info {};
    ASSERT_EQ(::stat(Config().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((Config() / "numbrio").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(PerUser().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner read and write; the rest as the umask says";

    // A file the first save makes, and the saves after it.
    fs::remove(PerUser());
    UseSettingsLocation(location);
    ::umask(0277);
    // The first save creates the file under the same restrictive umask, and it must still come out
    // as 0600.
    const WriteResult first = SelectionOf({"uklotto"}).Save();
    ::umask(before);
    ASSERT_TRUE(first.Ok());
    ASSERT_EQ(::stat(PerUser().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A further save and read through the same file show it stays writable and readable after the
    // first save.
    SaveLeagueChoice(true, LeagueOrder::ByLottery);
    EXPECT_EQ(ReadLeagueOrder(), LeagueOrder::ByLottery);
}

// A start killed while copying leaves its temporary file, named as a save's; the next
// start removes it, but not while another start holds the lock to copy, nor another
// file. A start that finds the lock held past a save's patience says so.
TEST_F(SettingsLocationTest, ACopyLeftByAKilledStartIsRemoved) {
    fs::create_directories(Config() / "numbrio");
    // This name follows a save's temporary pattern, .Numbrio.ini.tmp- followed by two numbers. The
    // notes file does not match that pattern, so it must survive the tidying.
    const fs::path stray = Config() / "numbrio" / ".Numbrio.ini.tmp-999999-1";
    const fs::path notes = Config() / "numbrio" / ".Numbrio.ini.new-notes";
    for (const auto& file : {stray, notes}) {
        WriteBytes(file, "half a copy");
    }
    {
        // The holder takes a FileWriteLock on the per-user path with a patience of 1000 ms and
        // reports whether it got the lock. It holds the lock until the block ends.
        testing::HoldingProcess copying([&](const auto& holding) {
            const FileWriteLock lock(PerUser(), std::chrono::milliseconds(1000));
            holding(lock.Held());
        });
        ASSERT_TRUE(copying.Holding());
        const auto location = ChooseSettingsLocation(Program(), false, {Config()});
        // While the lock is held, the copy cannot be made. The choice falls back to Installed,
        // reports EWOULDBLOCK, and leaves the stray file alone.
        EXPECT_EQ(location.mode, SettingsMode::Installed);
        ASSERT_EQ(location.unusable.size(), 1U);
        EXPECT_EQ(location.unusable.front().error, EWOULDBLOCK);
        EXPECT_TRUE(fs::exists(stray)) << "another start may be writing it";
    }
    // Once the block has ended the lock is free: the copy is made, the stray temporary file goes,
    // and the notes file stays.
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {Config()}).mode, SettingsMode::PerUser);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_EQ(ReadBytes(PerUser()), kInstalled);
    EXPECT_EQ(FolderNames(Config() / "numbrio"), (std::set<std::string>{"Numbrio.ini", notes.filename().string()}));
    // A per-user file that exists: the tidying happens all the same.
    WriteBytes(stray, "half a copy");
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {Config()}).mode, SettingsMode::PerUser);
    EXPECT_FALSE(fs::exists(stray));
}

// Matching is by whole path components: "/usrlocal" does not count as /usr. A path that reaches
// /usr only through ".." is not accepted either, and neither is an ordinary temporary folder.
TEST(IsPackageFolder, IsTrueUnderUsrOnly) {
    EXPECT_TRUE(IsPackageFolder("/usr/lib/numbrio"));
    EXPECT_TRUE(IsPackageFolder("/usr/local/lib/numbrio/"));
    EXPECT_TRUE(IsPackageFolder("/usr"));
    EXPECT_FALSE(IsPackageFolder("/usrlocal/numbrio"));
    EXPECT_FALSE(IsPackageFolder("/opt/numbrio"));
    EXPECT_FALSE(IsPackageFolder("/usr/../home/numbrio"));
    TemporaryFolder folder;
    EXPECT_FALSE(IsPackageFolder(folder.Path()));
}

// What a command-line draw reads: the file the program would use, found without
// making a folder or a copy.
TEST_F(SettingsLocationTest, ReadOnlyChoiceMakesNothing) {
    // With no per-user file yet, the read-only choice names the installed file and does not create
    // Config().
    auto location = ChooseSettingsLocation(Program(), false, {Config()}, Preparation::ReadOnly);
    EXPECT_EQ(location.file, Installed()) << "the per-user copy would start as the installed file";
    EXPECT_FALSE(fs::exists(Config()));

    fs::create_directories(PerUser().parent_path());
    WriteBytes(PerUser(), "[lotteryvisible]\nuklotto=0\n");
    location = ChooseSettingsLocation(Program(), false, {Config()}, Preparation::ReadOnly);
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_EQ(location.file, PerUser());
    // With a writable program folder, the read-only choice names the installed file even though a
    // per-user file now exists.
    EXPECT_EQ(ChooseSettingsLocation(Program(), true, {Config()}, Preparation::ReadOnly).file,
              Installed());
    // An unusable first folder gives way to the next, as when the copy is made.
    WriteBytes(root_ / "xdg", "a file");
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {root_ / "xdg", Config()},
                                     Preparation::ReadOnly)
                  .file,
              PerUser());
    // None of the read-only choices above changed the installed file.
    EXPECT_EQ(ReadBytes(Installed()), kInstalled);
}

// A terminal draw before the window's first start reads what the window then reads,
// and after it the very file the window uses, however the folders stand.
TEST_F(SettingsLocationTest, TheTerminalAndTheWindowReadTheSameSettings) {
    constexpr std::string_view kOwn = "[lotteryvisible]\nthunderball=1\n";
    constexpr std::string_view kOther = "[lotteryvisible]\npowerball=1\n";
    struct Case {
        const char* what;
        bool besideProgram;
        std::function<void(const fs::path& first, const fs::path& second)> make;
    };
    const auto own = [&](const fs::path& config, std::string_view text) {
        fs::create_directories(config / "numbrio");
        WriteBytes(config / "numbrio" / "Numbrio.ini", text);
    };
    // Each case prepares the first folder (xdg) and the second (home/.config). In "no folder
    // usable", both are regular files, so every choice falls back to the installed file.
    const Case cases[] = {
        {"beside the program", true, [&](const fs::path&, const fs::path& second) { own(second, kOther); }},
        {"the user's own file", false, [&](const fs::path& first, const fs::path&) { own(first, kOwn); }},
        {"the first folder there, its numbrio folder not yet", false,
         [&](const fs::path& first, const fs::path& second) {
             fs::create_directories(first);
             own(second, kOther);
         }},
        {"the first folder not made yet", false,
         [&](const fs::path&, const fs::path& second) { own(second, kOther); }},
        {"the first folder a file", false,
         [&](const fs::path& first, const fs::path& second) {
             WriteBytes(first, "a file");
             own(second, kOwn);
         }},
        {"no folder usable", false,
         [&](const fs::path& first, const fs::path& second) {
             WriteBytes(first, "a file");
             fs::create_directories(second.parent_path());
             WriteBytes(second, "a file");
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A fresh base for each case keeps one case's folders from affecting the next.
        const fs::path base = root_ / std::to_string(++number);
        fs::create_directories(base / "home");
        const std::vector<fs::path> configs{base / "xdg", base / "home" / ".config"};
        c.make(configs[0], configs[1]);
        // The terminal choice is made before the window's, when the window may still need to copy
        // the installed file. The two must nonetheless read the same bytes.
        const SettingsLocation terminal =
            ChooseSettingsLocation(Program(), c.besideProgram, configs, Preparation::ReadOnly);
        const SettingsLocation window = ChooseSettingsLocation(Program(), c.besideProgram, configs);
        EXPECT_EQ(ReadBytes(terminal.file), ReadBytes(window.file)) << c.what;
        // After the window's start, a read-only choice must name exactly the file the window
        // chose.
        EXPECT_EQ(ChooseSettingsLocation(Program(), c.besideProgram, configs, Preparation::ReadOnly).file,
                  window.file)
            << c.what << ", after the window's start";
    }
}

TEST_F(SettingsLocationTest, TheChoiceIsWhereEveryReadAndWriteGoes) {
    // The override sets where SettingsFilePath points while no location is chosen. The chosen
    // location on the next line takes precedence over it.
    SetProgramFolderOverride(Program());
    UseSettingsLocation(ChooseSettingsLocation(Program(), false, {Config()}));
    EXPECT_EQ(SettingsFilePath(), PerUser());
    // The flag comes from uklotto=1 in the installed text, now copied into the per-user file.
    EXPECT_TRUE(ReadPlayedFlag("uklotto"));
    SaveLeagueChoice(ReadListAll(), LeagueOrder::ByLottery);
    EXPECT_EQ(ReadLeagueOrder(), LeagueOrder::ByLottery);
    EXPECT_EQ(ReadBytes(Installed()), kInstalled);
    EXPECT_NE(ReadBytes(PerUser()).find("sortby=1"), std::string::npos);

    // Where no folder of the user's could be used, the installed file is only read.
    UseSettingsLocation({Installed(), SettingsMode::Installed, {{Config() / "numbrio", EACCES}}});
    const WriteResult refused = SelectionOf({"powerball"}).Save();
    EXPECT_EQ(refused.failure, WriteFailure::NoUserFolder);
    SaveLeagueChoice(true, LeagueOrder::ByLottery);
    EXPECT_EQ(ReadBytes(Installed()), kInstalled);
    EXPECT_EQ(ChosenSettingsLocation()->unusable.front().folder, Config() / "numbrio");
    UseSettingsLocation(ChooseSettingsLocation(Program(), false, {Config()}));

    // The choice holds whatever the program folder is said to be later.
    SetProgramFolderOverride(root_.Path());
    EXPECT_EQ(SettingsFilePath(), PerUser());
    ForgetSettingsLocation();
    EXPECT_EQ(SettingsFilePath(), root_ / "Numbrio.ini");
}

// An absolute XDG_CONFIG_HOME comes before HOME/.config. An empty or relative value is ignored,
// and a value equal to HOME/.config is listed only once.
TEST(UserConfigFolders, FollowTheBaseDirectoryRules) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<fs::path> expected;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/a"}}, {"/cfg", "/home/a/.config"}},
        {{{"HOME", "/home/a"}}, {"/home/a/.config"}},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}}, {"/home/a/.config"}},
        {{{"XDG_CONFIG_HOME", "/home/a/.config"}, {"HOME", "/home/a"}}, {"/home/a/.config"}},
        // A relative path is not a valid base directory: it is ignored.
        {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/a"}}, {"/home/a/.config"}},
    };
    for (const auto& c : cases) {
        // The lookup is passed in place of the environment. It returns nullptr for any name a case
        // does not set.
        const auto folders = UserConfigFolders([&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folders, c.expected);
    }
    // Without HOME the user database names the home folder.
    const auto folders = UserConfigFolders([](const char*) -> const char* { return nullptr; });
    // With neither variable set, the home folder comes from the user database. That gives at most
    // one folder, and none if the lookup fails.
    ASSERT_LE(folders.size(), 1u);
    EXPECT_TRUE(folders.empty() ||
                (folders[0].is_absolute() && folders[0].filename() == ".config"))
        << folders[0];
}

// A missing path, a regular file, and (for a non-root user) a folder without owner write all count
// as not writable.
TEST(IsWritableFolder, IsTrueOnlyForAFolderThisProcessMayWriteIn) {
    TemporaryFolder folder;
    EXPECT_TRUE(IsWritableFolder(folder.Path()));
    EXPECT_FALSE(IsWritableFolder(folder / "missing"));
    WriteBytes(folder / "file", "x");
    EXPECT_FALSE(IsWritableFolder(folder / "file"));
    if (::geteuid() != 0) { // file modes do not bind root; the install test covers a real user
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(IsWritableFolder(folder.Path()));
    }
}

} // namespace
} // namespace numbrio::settings
