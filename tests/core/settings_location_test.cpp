#include "settings/SettingsLocation.h"

#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

namespace numbrio::settings {
namespace {

using numbrio::testing::ReadBytes;
using numbrio::testing::TemporaryFolder;
using numbrio::testing::WriteBytes;
namespace fs = std::filesystem;

constexpr std::string_view kInstalled = "[lotteryvisible]\r\nuklotto=1\r\n[league]\r\nsortby=0\r\n";

// A program folder holding the installed settings file, and a configuration
// folder that does not exist yet.
class SettingsLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(root_ / "program");
        WriteBytes(Installed(), kInstalled);
    }
    void TearDown() override {
        ForgetSettingsLocation();
        SetProgramFolderOverride({});
    }

    fs::path Program() const { return root_ / "program"; }
    fs::path Installed() const { return Program() / "Numbrio.ini"; }
    fs::path Config() const { return root_ / "home" / ".config"; }
    fs::path PerUser() const { return Config() / "numbrio" / "Numbrio.ini"; }

    TemporaryFolder root_;
};

TEST_F(SettingsLocationTest, WritableProgramFolderKeepsTheFileBesideTheProgram) {
    const auto location = ChooseSettingsLocation(Program(), true, Config());
    EXPECT_EQ(location.mode, SettingsMode::ProgramFolder);
    EXPECT_EQ(location.file, Installed());
    EXPECT_FALSE(fs::exists(root_ / "home")) << "the portable layout touches no other folder";
}

TEST_F(SettingsLocationTest, ReadOnlyProgramFolderCopiesTheInstalledFileForTheUser) {
    const auto location = ChooseSettingsLocation(Program(), false, Config());
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_EQ(location.file, PerUser());
    EXPECT_EQ(ReadBytes(PerUser()), kInstalled);
    // Every folder made on the way is the user's alone, and no temporary file stays.
    for (const auto& folder : {Config().parent_path(), Config(), Config() / "numbrio"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Config() / "numbrio"), fs::directory_iterator()),
              1);
}

TEST_F(SettingsLocationTest, AnExistingPerUserFileIsNeverReplaced) {
    fs::create_directories(Config() / "numbrio");
    WriteBytes(PerUser(), "[league]\nsortby=1\n");
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, Config()).mode, SettingsMode::PerUser);
    EXPECT_EQ(ReadBytes(PerUser()), "[league]\nsortby=1\n");

    // Nor is a link the user keeps there, even one that leads nowhere yet.
    fs::remove(PerUser());
    fs::create_symlink(root_ / "dotfiles" / "Numbrio.ini", PerUser());
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, Config()).file, PerUser());
    EXPECT_TRUE(fs::is_symlink(PerUser()));
    EXPECT_FALSE(fs::exists(root_ / "dotfiles"));
}

TEST_F(SettingsLocationTest, WithoutAnInstalledFileThePerUserFileWaitsForTheFirstWrite) {
    fs::remove(Installed());
    const auto location = ChooseSettingsLocation(Program(), false, Config());
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_FALSE(fs::exists(location.file));
}

TEST_F(SettingsLocationTest, AConfigFolderThatCannotBeMadeFallsBackToTheInstalledFile) {
    WriteBytes(root_ / "home", "a file where the home folder should be");
    const auto location = ChooseSettingsLocation(Program(), false, Config());
    EXPECT_EQ(location.mode, SettingsMode::Installed);
    EXPECT_EQ(location.file, Installed());
    EXPECT_EQ(ChooseSettingsLocation(Program(), false, {}).mode, SettingsMode::Installed);
}

// What a command-line draw reads: the file the program would use, found without
// making a folder or a copy.
TEST_F(SettingsLocationTest, ReadOnlyChoiceMakesNothing) {
    auto location = ChooseSettingsLocation(Program(), false, Config(), Preparation::ReadOnly);
    EXPECT_EQ(location.file, Installed()) << "the per-user copy would start as the installed file";
    EXPECT_FALSE(fs::exists(root_ / "home"));

    fs::create_directories(PerUser().parent_path());
    WriteBytes(PerUser(), "[lotteryvisible]\nuklotto=0\n");
    location = ChooseSettingsLocation(Program(), false, Config(), Preparation::ReadOnly);
    EXPECT_EQ(location.mode, SettingsMode::PerUser);
    EXPECT_EQ(location.file, PerUser());
    EXPECT_EQ(ChooseSettingsLocation(Program(), true, Config(), Preparation::ReadOnly).file,
              Installed());
    EXPECT_EQ(ReadBytes(Installed()), kInstalled);
}

TEST_F(SettingsLocationTest, TheChoiceIsWhereEveryReadAndWriteGoes) {
    SetProgramFolderOverride(Program());
    UseSettingsLocation(ChooseSettingsLocation(Program(), false, Config()));
    EXPECT_EQ(SettingsFilePath(), PerUser());
    EXPECT_TRUE(ReadPlayedFlag("uklotto"));
    SaveLeagueChoice(ReadListAll(), LeagueOrder::ByLottery);
    EXPECT_EQ(ReadLeagueOrder(), LeagueOrder::ByLottery);
    EXPECT_EQ(ReadBytes(Installed()), kInstalled);
    EXPECT_NE(ReadBytes(PerUser()).find("sortby=1"), std::string::npos);

    // The choice holds whatever the program folder is said to be later.
    SetProgramFolderOverride(root_.Path());
    EXPECT_EQ(SettingsFilePath(), PerUser());
    ForgetSettingsLocation();
    EXPECT_EQ(SettingsFilePath(), root_ / "Numbrio.ini");
}

TEST(UserConfigFolder, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::map<std::string, std::string> variables;
        const char* expected;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/a"}}, "/cfg"},
        {{{"HOME", "/home/a"}}, "/home/a/.config"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.config"},
        // A relative path is not a valid base directory: it is ignored.
        {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/a"}}, "/home/a/.config"},
    };
    for (const auto& c : cases) {
        const auto folder = UserConfigFolder([&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folder, fs::path(c.expected));
    }
    // Without HOME the user database names the home folder.
    const auto folder = UserConfigFolder([](const char*) -> const char* { return nullptr; });
    EXPECT_TRUE(folder.empty() || (folder.is_absolute() && folder.filename() == ".config"))
        << folder;
}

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
