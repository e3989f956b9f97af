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

} // namespace
} // namespace numbrio
