#include "platform/FileSystem.h"
#include "platform/HelpPages.h"
#include "platform/ProgramFolder.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace numbrio {
namespace {

using testing::TemporaryFolder;

// The build puts this test program where it likes; the folder comes from the build,
// not from the program's own idea of its name.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    SetProgramFolderOverride({});
    EXPECT_TRUE(std::filesystem::equivalent(ProgramFolder(), NUMBRIO_TEST_PROGRAM_DIR))
        << ProgramFolder();
}

TEST(ProgramFolder, FollowsAnOverrideUntilItIsCleared) {
    TemporaryFolder folder;
    SetProgramFolderOverride(folder.Path());
    EXPECT_EQ(ProgramFolder(), folder.Path());
    SetProgramFolderOverride({});
    EXPECT_TRUE(std::filesystem::equivalent(ProgramFolder(), NUMBRIO_TEST_PROGRAM_DIR));
}

TEST(FileAddress, CarriesEveryByteOfThePath) {
    EXPECT_EQ(FileAddress("/usr/share/doc/numbrio/welcome.html"),
              "file:///usr/share/doc/numbrio/welcome.html");
    EXPECT_EQ(FileAddress("/a b/Progr\xE4mme \xFF%#?/w.html"),
              "file:///a%20b/Progr%E4mme%20%FF%25%23%3F/w.html");
    EXPECT_EQ(FileAddress("/caf\xC3\xA9/x-y_z~.html"), "file:///caf%C3%A9/x-y_z~.html");
}

// Read against a text known from before: an unchanged file is only compared,
// any other comes back whole, whatever part of it differs.
TEST(ReadWholeFile, AgainstAKnownTextTellsAnUnchangedFile) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string known = "[odds]\nviewall=1\n" + std::string(200'000, 'x') + "\nend\n";
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"same", known},
        {"one byte changed far in", known.substr(0, 150'000) + "y" + known.substr(150'001)},
        {"shorter", known.substr(0, 100'000)},
        {"longer", known + "more\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WriteBytes(file, c.content);
        const FileContent read = ReadWholeFile(file, known);
        ASSERT_EQ(read.state, FileContent::State::Present);
        EXPECT_EQ(read.unchanged, c.content == known);
        EXPECT_EQ(read.text, c.content == known ? std::string() : c.content);
    }
}

} // namespace
} // namespace numbrio
