/*
 * Tests registry reading against a fake registry that records each open, each query's buffer
 * capacity and each close, and against SystemRegistry, which answers registry reads from program
 * files found in folders it is given. ReadRegistryText is checked for how it turns a stored value
 * of each type and size into text, and for closing the key whatever happens. FindSystemInfoTool is
 * checked for its order: the registered path first, then the shared-tools folder, whose program
 * file must pass the file test handed in. The SystemRegistry cases build their own temporary
 * folders of small shell scripts.
 */
#include "platform/Registry.h"

#include "FakeRegistry.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::FakeRegistry;

// Builds a fake value from the text's bytes as they stand, with no zero added, so a case that
// wants a trailing zero writes it into the text itself; the type defaults to the text type.
FakeRegistry::Value Bytes(std::string_view text, std::uint32_t type = kRegistryText) {
    return {std::vector<std::uint8_t>(text.begin(), text.end()), type};
}

// Any key path serves for the plain reads; the lookup tests use kMsInfoKey and kSharedToolsKey
// instead.
constexpr std::string_view kKey = "SOFTWARE\\Example";

// The fake logs every open, query and close; this read must open once with this mask and the
// local-machine root, query once with a 1024-byte capacity, and close once with handle 7.
TEST(ReadRegistryText, OpensWithTheFullAccessMaskQueriesIntoAKilobyteAndCloses) {
    FakeRegistry registry;
    registry.PutText(kKey, "Name", "C:\\Tools\\tool.exe");

    const RegistryText result =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kKey, "Name");

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "C:\\Tools\\tool.exe");
    ASSERT_EQ(registry.accessMasks.size(), 1u);
    EXPECT_EQ(registry.accessMasks[0], 131135u);
    EXPECT_EQ(registry.roots[0], RegistryRoot::LocalMachine);
    ASSERT_EQ(registry.capacities.size(), 1u);
    EXPECT_EQ(registry.capacities[0], 1024u);
    ASSERT_EQ(registry.closed.size(), 1u);
    EXPECT_EQ(registry.closed[0], 7u);
}

// One stored value and what reading it must give; what names the case in failure messages.
struct ValueCase {
    const char* what;
    FakeRegistry::Value value;
    bool ok;
    std::string text;
};

class ReadRegistryValue : public ::testing::TestWithParam<ValueCase> {};

// Whatever the value's shape, the key must be closed exactly once.
TEST_P(ReadRegistryValue, ReadsAsTheValueShapeDecides) {
    const ValueCase& c = GetParam();
    FakeRegistry registry;
    registry.Put(kKey, "Name", c.value);

    const RegistryText result =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kKey, "Name");

    EXPECT_EQ(result.ok, c.ok) << c.what;
    EXPECT_EQ(result.text, c.text) << c.what;
    EXPECT_EQ(registry.closed.size(), 1u) << c.what;
}

// A run of count 'x' bytes, used to reach both sides of the 1024-byte capacity.
std::string Repeated(std::size_t count) {
    return std::string(count, 'x');
}

// Only one trailing zero is dropped, so "ab\0\0" keeps its inner zero. A number value, or a value
// of another type, still reads as ok but gives empty text. Up to 1024 bytes are read whole, with
// or without a final zero, and 1025 bytes fail: 1023 'x' plus a zero fills the buffer exactly and
// reads back as the 1023 'x'.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadRegistryValue,
    ::testing::Values(
        ValueCase{"trailing zero dropped", Bytes(std::string("abc\0", 4)), true, "abc"},
        ValueCase{"no trailing zero kept whole", Bytes("abc"), true, "abc"},
        ValueCase{"only the last zero dropped", Bytes(std::string("ab\0\0", 4)), true,
                  std::string("ab\0", 3)},
        ValueCase{"size 0 names nothing", Bytes(""), true, ""},
        ValueCase{"a lone zero is empty", Bytes(std::string("\0", 1)), true, ""},
        ValueCase{"32-bit number gives no path",
                  Bytes(std::string("\x2a\0\0\0", 4), kRegistryNumber), true, ""},
        ValueCase{"other type gives no path", Bytes("C:\\x", 3), true, ""},
        ValueCase{"exactly 1024 bytes fit", Bytes(Repeated(1023) + std::string(1, '\0')), true,
                  Repeated(1023)},
        ValueCase{"1024 bytes without zero", Bytes(Repeated(1024)), true, Repeated(1024)},
        ValueCase{"1025 bytes overflow", Bytes(Repeated(1025)), false, ""}));

// With no key put, the open fails and nothing is queried, yet a close is still made, on handle 0.
TEST(ReadRegistryText, ClosesEvenWhenTheKeyCannotBeOpened) {
    FakeRegistry registry;

    const RegistryText result =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kKey, "Name");

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(registry.queries, 0);
    ASSERT_EQ(registry.closed.size(), 1u);
    EXPECT_EQ(registry.closed[0], 0u);
}

// The key exists but holds only another value name, so the query fails after the open, and the key
// is still closed once.
TEST(ReadRegistryText, AMissingValueFailsAndCloses) {
    FakeRegistry registry;
    registry.PutText(kKey, "Other", "x");

    const RegistryText result =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kKey, "Name");

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(registry.closed.size(), 1u);
}

// The lookup of the system information tool.
class SystemInfoLookup : public ::testing::Test {
protected:
    // Runs the lookup with a file test that logs each path asked about and answers yes only for
    // paths listed in existing.
    std::optional<std::string> Find() {
        return FindSystemInfoTool(registry, [this](const std::string& file) {
            asked.push_back(file);
            return std::find(existing.begin(), existing.end(), file) != existing.end();
        });
    }
    // True when the lookup opened the given key at any point.
    bool Opened(std::string_view path) const {
        return std::find(registry.opened.begin(), registry.opened.end(), path) !=
               registry.opened.end();
    }

    FakeRegistry registry;
    std::vector<std::string> existing;
    std::vector<std::string> asked;
};

// A registered path is returned as it stands, with no file test, and the shared-tools key is never
// opened; every open is matched by a close.
TEST_F(SystemInfoLookup, TheRegisteredPathIsUsedWithoutAnyFileTest) {
    registry.PutText(kMsInfoKey, "PATH", "D:\\Elsewhere\\info.exe");
    registry.PutText(kSharedToolsKey, "MSINFO", "C:\\Shared");
    existing = {"C:\\Shared\\MSINFO32.EXE"};

    EXPECT_EQ(Find(), "D:\\Elsewhere\\info.exe");
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(Opened(kSharedToolsKey));
    EXPECT_EQ(registry.opened.size(), registry.closed.size());
}

// The shared-tools folder gives a result only when the folder joined with the program file name
// passes the file test; the first run fails although that same path is asked about.
TEST_F(SystemInfoLookup, TheSharedToolsFolderNeedsItsProgramFile) {
    registry.PutText(kSharedToolsKey, "MSINFO", "C:\\Shared");

    EXPECT_EQ(Find(), std::nullopt);
    EXPECT_EQ(asked, std::vector<std::string>{"C:\\Shared\\MSINFO32.EXE"});

    existing = {"C:\\Shared\\MSINFO32.EXE"};
    EXPECT_EQ(Find(), "C:\\Shared\\MSINFO32.EXE");
    EXPECT_EQ(registry.opened.size(), registry.closed.size());
}

// Both keys are tried and both closed, though neither yields a value, and no file is asked about.
TEST_F(SystemInfoLookup, NeitherKeyFindsNothing) {
    EXPECT_EQ(Find(), std::nullopt);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(registry.closed.size(), 2u);
}

// An empty registered path or a number-typed one reads as ok with no text, and that stops the
// lookup: the shared-tools key is never opened although its program file exists. opened is cleared
// each round so the check sees only that round's opens.
TEST_F(SystemInfoLookup, AnUnusableRegisteredPathEndsTheLookup) {
    registry.PutText(kSharedToolsKey, "MSINFO", "C:\\Shared");
    existing = {"C:\\Shared\\MSINFO32.EXE"};
    for (const FakeRegistry::Value& unusable :
         {Bytes(""), Bytes(std::string("\x2a\0\0\0", 4), kRegistryNumber)}) {
        registry.Put(kMsInfoKey, "PATH", unusable);
        registry.opened.clear();
        EXPECT_EQ(Find(), std::nullopt);
        EXPECT_FALSE(Opened(kSharedToolsKey));
    }
}

// A 2000-byte registered path fails the 1024-byte read, and unlike an empty one that failure lets
// the lookup go on to the shared-tools folder.
TEST_F(SystemInfoLookup, ARegisteredPathTooLongForTheBufferFallsThrough) {
    registry.Put(kMsInfoKey, "PATH", Bytes(Repeated(2000)));
    registry.PutText(kSharedToolsKey, "MSINFO", "C:\\Shared");
    existing = {"C:\\Shared\\MSINFO32.EXE"};

    EXPECT_EQ(Find(), "C:\\Shared\\MSINFO32.EXE");
}

// A folder of its own standing in for the system's program folders.
class ToolFolder {
public:
    // Writes a small shell script and gives the owner read, write and execute, or only read and
    // write when executable is false, so a test can place a name that is present but cannot be
    // run.
    std::filesystem::path Add(std::string_view name, bool executable = true) const {
        const std::filesystem::path file = folder_ / name;
        std::ofstream(file) << "#!/bin/sh\n";
        using std::filesystem::perms;
        std::filesystem::permissions(file, executable ? perms::owner_all
                                                      : perms::owner_read | perms::owner_write);
        return file;
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    testing::TemporaryFolder folder_;
};

// The folders SystemRegistry searches when built by default, in this order.
TEST(SystemRegistry, LooksInTheSystemProgramFolders) {
    EXPECT_EQ(SystemRegistry::DefaultFolders(),
              (std::vector<std::filesystem::path>{"/usr/local/bin", "/usr/bin"}));
}

// Reading the "path" value, written in lowercase here, under kMsInfoKey gives the found tool's
// full path, so FindSystemInfoTool with the real file test returns it.
TEST(SystemRegistry, AnswersThePathWithTheToolFound) {
    ToolFolder folder;
    const std::filesystem::path tool = folder.Add("gnome-system-monitor");
    SystemRegistry registry({folder.Path()});

    EXPECT_EQ(FindSystemInfoTool(registry, FileExists{}), tool.string());
    const RegistryText direct =
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kMsInfoKey, "path");
    EXPECT_TRUE(direct.ok);
    EXPECT_EQ(direct.text, tool.string());
}

// The tool's name ranks above its folder: the name in the second folder wins over another name in
// the first, and the non-executable file in the first is passed over.
TEST(SystemRegistry, PrefersTheEarlierNameWhateverTheFolder) {
    ToolFolder first;
    ToolFolder second;
    first.Add("kinfocenter");
    first.Add("hardinfo2", false); // not a program
    const std::filesystem::path preferred = second.Add("hardinfo");
    SystemRegistry registry({first.Path(), second.Path()});

    EXPECT_EQ(registry.FindTool(), preferred);
}

// Neither another program nor a folder bearing a tool's name counts; even with a file test that
// says yes to everything the lookup finds nothing, so SystemRegistry offers no shared-tools folder
// either.
TEST(SystemRegistry, WithoutAToolNothingIsFound) {
    ToolFolder folder;
    folder.Add("some-other-program");
    std::filesystem::create_directory(folder.Path() / "hardinfo2"); // a folder, not a program
    SystemRegistry registry({folder.Path()});

    EXPECT_EQ(FindSystemInfoTool(registry, [](const std::string&) { return true; }), std::nullopt);
}

// Only the registered-path value under kMsInfoKey is answered; the shared-tools value, another
// value name and another key all fail.
TEST(SystemRegistry, AnswersNothingElse) {
    ToolFolder folder;
    folder.Add("hardinfo2");
    SystemRegistry registry({folder.Path()});

    EXPECT_FALSE(
        ReadRegistryText(registry, RegistryRoot::LocalMachine, kSharedToolsKey, kSharedToolsValue)
            .ok);
    EXPECT_FALSE(ReadRegistryText(registry, RegistryRoot::LocalMachine, kMsInfoKey, "Other").ok);
    EXPECT_FALSE(
        ReadRegistryText(registry, RegistryRoot::LocalMachine, "SOFTWARE\\Elsewhere", "PATH").ok);
}

// Nests 60-character folders until the path passes 1100 characters. FindTool still finds the tool
// there, but its path is longer than the 1024-byte read buffer, so the registry read of it fails.
TEST(SystemRegistry, APathLongerThanTheBufferIsNotAnswered) {
    ToolFolder folder;
    std::filesystem::path deep = folder.Path();
    while (deep.string().size() < 1100) {
        deep /= std::string(60, 'd');
    }
    std::filesystem::create_directories(deep);
    const std::filesystem::path tool = deep / "hardinfo2";
    std::ofstream(tool) << "#!/bin/sh\n";
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    SystemRegistry registry({deep});

    EXPECT_EQ(registry.FindTool(), tool);
    EXPECT_FALSE(ReadRegistryText(registry, RegistryRoot::LocalMachine, kMsInfoKey, "PATH").ok);
}

} // namespace
} // namespace numbrio
