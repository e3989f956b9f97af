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

} // namespace
} // namespace numbrio
