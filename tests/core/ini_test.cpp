/*
 * Tests for the INI settings code, run against real files in a fresh temporary folder for each
 * test. Table-driven suites feed odd file contents to ReadSetting, exact before-and-after bytes to
 * WriteSetting, and batches to WriteSettings, which must leave the bytes that single writes in
 * turn would leave. Other tests cover what happens when writing fails. Some of these failures are
 * silent for WriteSetting and are reported as a WriteFailure by WriteSettings. The tests also
 * check that a file is replaced as a whole, which shows as a new inode. Finally, they check how
 * IniCache counts reads and parses while an IniCache::Snapshot is alive, since one Snapshot marks
 * one operation.
 */
#include "settings/modCommon_INI.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using namespace std::string_literals;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// Lists the names directly inside folder, without recursing. The tests use it to prove that no
// temporary or stray file is left behind. Directory order is unspecified, so most comparisons are
// against an empty list or a single name.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// ---------------------------------------------------------------- reading

struct ReadCase {
    // Becomes the gtest parameter name through the generator lambda, so it may hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string rather than a const char*, so that contents built with the s suffix keep their
    // embedded NUL bytes.
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

// Builds lines and values longer than the reader's cap, up to megabyte size.
std::string LongLine(std::size_t length, char fill) {
    return std::string(length, fill);
}

// gtest finds this through argument-dependent lookup when it prints a failing parameter. Printing
// only the name keeps multi-megabyte contents out of the failure output.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadSettingCases : public ::testing::TestWithParam<ReadCase> {};

// Each case is read three ways. The first is a one-off ReadSetting. The second is the first cache
// read inside a snapshot, which parses the file. The third is a repeat read from the parsed copy.
// All three must agree, and none may alter the bytes on disk.
TEST_P(ReadSettingCases, FindsTheValueAReaderShouldSee) {
    const ReadCase& c = GetParam();
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, c.content);
    EXPECT_EQ(ReadSetting(c.section, c.key, file), c.expected) << "fresh file";
    // Then from the parsed copy, as within one operation.
    IniCache cache;
    // The snapshot lives until the end of the test body, so both cache reads below fall inside the
    // same operation.
    const IniCache::Snapshot snapshot(cache);
    EXPECT_EQ(cache.Read(c.section, c.key, file), c.expected) << "first read of the operation";
    EXPECT_EQ(cache.Read(c.section, c.key, file), c.expected) << "parsed copy";
    EXPECT_EQ(ReadBytes(file), c.content) << "a read changed the file";
}

// Worked cases. "k==b=c" splits at the first '=', which gives "=b=c". "viewall \t= \t 1 2" trims
// blanks from both ends of the value but keeps the inner one, which gives "1 2". "k=\nk=2" yields
// "" because the first entry wins even when it is empty. "k=1\rj=2" is a single line with key k,
// so j is never found. A 300-character value comes back as 254 characters. "12\0" "34" is split
// into two literals so that the \0 escape cannot absorb the following octal digits.
INSTANTIATE_TEST_SUITE_P(
    OddContents, ReadSettingCases,
    ::testing::Values(
        ReadCase{"Lf", "[odds]\nviewall=1\n", "odds", "viewall", "1"},
        ReadCase{"Crlf", "[a]\r\nx=1\r\n[odds]\r\nviewall=7\r\n", "odds", "viewall", "7"},
        ReadCase{"NoFinalLineBreak", "[odds]\nviewall=1", "odds", "viewall", "1"},
        ReadCase{"NoFinalLineBreakCrlf", "[odds]\r\nviewall=12", "odds", "viewall", "12"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[odds]\nviewall=1\n", "odds", "viewall", "1"},
        ReadCase{"BlankLinesAndComments",
                 "\n; settings\n\n[odds]\n\n;viewall=5\n  ; viewall=6\nviewall=1\n\n", "odds",
                 "viewall", "1"},
        ReadCase{"CommentedEntryIsNoEntry", "[odds]\n;viewall=5\n", "odds", "viewall", ""},
        ReadCase{"LineWithoutEquals", "[odds]\nviewall\nnonsense line\nviewall=2\n", "odds",
                 "viewall", "2"},
        ReadCase{"KeyOnlyInAnotherSection", "[league]\nviewall=1\n[odds]\nsortby=1\n", "odds",
                 "viewall", ""},
        ReadCase{"KeyBeforeAnySection", "viewall=1\n[odds]\n", "odds", "viewall", ""},
        ReadCase{"MissingSection", "[league]\nsortby=1\n", "odds", "sortby", ""},
        ReadCase{"NamesIgnoreCase", "[ODDS]\nViewAll=1\n", "odds", "viewall", "1"},
        ReadCase{"CallerNamesIgnoreCase", "[odds]\nviewall=1\n", "OdDs", "VIEWALL", "1"},
        ReadCase{"BlanksAroundNamesAndValue", "  [ odds ]  \n \t viewall \t= \t 1 2 \t \n", "odds",
                 "viewall", "1 2"},
        ReadCase{"CallerBlanksIgnored", "[odds]\nviewall=1\n", " odds", "viewall\t", "1"},
        ReadCase{"HeaderWithTrailingComment", "[odds] ; the odds window\nviewall=1\n", "odds",
                 "viewall", "1"},
        ReadCase{"UnclosedHeaderIsNoHeader", "[league]\n[odds\nsortby=1\n", "league", "sortby",
                 "1"},
        ReadCase{"ValueAfterFirstEquals", "[a]\nk==b=c\n", "a", "k", "=b=c"},
        ReadCase{"EmptyValue", "[a]\nk=\nk=2\n", "a", "k", ""},
        ReadCase{"FirstEntryWins", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        ReadCase{"RepeatedSectionSearched", "[a]\nx=1\n[b]\nk=9\n[a]\nk=2\n", "a", "k", "2"},
        ReadCase{"EmptySectionName", "[]\nk=3\n", "", "k", "3"},
        ReadCase{"NulBytesElsewhere", "[a]\n\0\0\0\nj=\0\nk=4\n"s, "a", "k", "4"},
        ReadCase{"NulInValueEndsIt",
                 "[a]\nk=12\0"
                 "34\n"s,
                 "a", "k", "12"},
        ReadCase{"CarriageReturnEndingTheFile", "[a]\nk=1\r", "a", "k", "1"},
        ReadCase{"LoneCarriageReturnStaysInLine", "[a]\nk=1\rj=2\n", "a", "j", ""},
        ReadCase{"ValueCutTo254", "[a]\nk=" + LongLine(300, 'v') + "\n", "a", "k",
                 LongLine(254, 'v')},
        ReadCase{"MegabyteLines",
                 "[a]\n" + LongLine(3'000'000, 'x') + "\n" + LongLine(2'000'000, '=') +
                     "\nk=" + LongLine(1'000'000, 'w') + "\n",
                 "a", "k", LongLine(254, 'w')},
        ReadCase{"EmptyFile", "", "a", "k", ""},
        ReadCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", "a", "k", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A read of a missing file, even one whose parent folder is missing, returns "" and must not
// create the file or any folder.
TEST(ReadSetting, MissingFileReadsEmptyAndCreatesNothing) {
    TemporaryFolder folder;
    EXPECT_EQ(ReadSetting("odds", "viewall", folder / "Numbrio.ini"), "");
    EXPECT_EQ(ReadSetting("odds", "viewall", folder / "no-such-folder" / "Numbrio.ini"), "");
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

// A directory at the settings path gives an empty value rather than an error.
TEST(ReadSetting, SomethingOtherThanAFileReadsEmpty) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "Numbrio.ini");
    EXPECT_EQ(ReadSetting("odds", "viewall", folder / "Numbrio.ini"), "");

    // A pipe with no writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((folder / "pipe.ini").c_str(), 0600), 0);
    // If the code opened the pipe with a plain blocking call, this check would hang rather than
    // fail.
    EXPECT_EQ(ReadSetting("odds", "viewall", folder / "pipe.ini"), "");
}

TEST(ReadSetting, UnreadableFileReadsEmpty) {
    // Root can open a file even when all its permission bits are cleared, so the check below could
    // not fail the way it is meant to.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    // All permissions are removed, so opening the file for reading fails for a user who is not
    // root.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(ReadSetting("odds", "viewall", file), "");
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    // Holds the exact bytes expected on disk after the write, including line endings and any NUL
    // bytes.
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteSettingCases : public ::testing::TestWithParam<WriteCase> {};

// Checks three things: the exact resulting bytes, a read-back of the value, and that only the
// settings file remains in the folder, so no temporary file is left.
TEST_P(WriteSettingCases, ChangesOnlyTheEntry) {
    const WriteCase& c = GetParam();
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, c.before);
    WriteSetting(c.section, c.key, c.value, file);
    EXPECT_EQ(ReadBytes(file), c.after);
    // The reader caps values, so a 300-character value written whole is compared only up to
    // kMaxSettingLength.
    EXPECT_EQ(ReadSetting(c.section, c.key, file), c.value.substr(0, kMaxSettingLength));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

// Worked cases. In "  X = 1  " the key spelling and the blank after '=' are kept while the
// trailing blanks go, which gives "  X = -1". A new key is inserted after the section's last entry
// and before the blank lines and comments that precede the next header. New lines take the ending
// of the first line, so "[a]\nx=1\r\n" gains "\n" lines. A final lone "\r" is completed to "\r\n"
// before anything is appended.
INSTANTIATE_TEST_SUITE_P(
    Files, WriteSettingCases,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", "[a]\nx=1\ny=2\n[b]\nx=3\n", "a", "x", "5",
                  "[a]\nx=5\ny=2\n[b]\nx=3\n"},
        WriteCase{"ReplaceKeepsSpellingAndBlanksBeforeValue", "[A]\r\n  X = 1  \r\ny=2\r\n", "a",
                  "x", "-1", "[A]\r\n  X = -1\r\ny=2\r\n"},
        WriteCase{"ReplaceEmptyValue", "[a]\nx=\ny=2\n", "a", "x", "4", "[a]\nx=4\ny=2\n"},
        WriteCase{"ReplaceLastLineWithoutBreak", "[a]\nx=1", "a", "x", "22", "[a]\nx=22"},
        WriteCase{"ReplaceOnlyTheFirstOfTwins", "[a]\nx=1\nx=2\n", "a", "x", "3",
                  "[a]\nx=3\nx=2\n"},
        WriteCase{"ReplaceInRepeatedSection", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "y", "5",
                  "[a]\nx=1\n[b]\n[a]\ny=5\n"},
        WriteCase{"AppendBeforeNextSection", "[a]\nx=1\n\n; about b\n[b]\ny=2\n", "a", "z", "3",
                  "[a]\nx=1\nz=3\n\n; about b\n[b]\ny=2\n"},
        WriteCase{"AppendUnderHeaderOfEmptySection", "[a]\n; note\n[b]\n", "a", "z", "3",
                  "[a]\nz=3\n; note\n[b]\n"},
        WriteCase{"AppendToFirstOfRepeatedSections", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "z", "3",
                  "[a]\nx=1\nz=3\n[b]\n[a]\ny=2\n"},
        WriteCase{"AppendAfterLastLineWithoutBreak", "[a]\nx=1", "a", "z", "3", "[a]\nx=1\nz=3\n"},
        WriteCase{"AppendCrlf", "[a]\r\nx=1\r\n[b]\r\n", "a", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n[b]\r\n"},
        WriteCase{"AppendCrlfWithoutFinalBreak", "[a]\r\nx=1", "a", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n"},
        WriteCase{"ReplaceBeforeCarriageReturnEndingTheFile", "[a]\nx=1\r", "a", "x", "2",
                  "[a]\nx=2\r"},
        WriteCase{"CarriageReturnEndingTheFileIsFinished", "[a]\r", "a", "z", "3",
                  "[a]\r\nz=3\r\n"},
        WriteCase{"NewSectionAtEnd", "[a]\nx=1\n\n", "odds", "viewall", "1",
                  "[a]\nx=1\n\n[odds]\nviewall=1\n"},
        WriteCase{"NewSectionWithoutFinalBreak", "; settings", "odds", "viewall", "1",
                  "; settings\n[odds]\nviewall=1\n"},
        WriteCase{"NewSectionCrlf", "[a]\r\nx=1\r\n", "odds", "viewall", "0",
                  "[a]\r\nx=1\r\n[odds]\r\nviewall=0\r\n"},
        WriteCase{"FirstLineEndingDecides", "[a]\nx=1\r\n", "b", "y", "0",
                  "[a]\nx=1\r\n[b]\ny=0\n"},
        WriteCase{"EmptyFile", "", "odds", "viewall", "1", "[odds]\nviewall=1\n"},
        WriteCase{"NamesTrimmed", "", " odds\t", " viewall ", "1", "[odds]\nviewall=1\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[a]\nx=1\n", "a", "x", "2",
                  "\xEF\xBB\xBF[a]\nx=2\n"},
        WriteCase{"OddLinesKeptByteForByte",
                  "; comment \t\r\n\0\xff\n[a]\r\nno equals\r\n  ;x=9\n\r\nx=1\n tail"s, "a", "x",
                  "2", "; comment \t\r\n\0\xff\n[a]\r\nno equals\r\n  ;x=9\n\r\nx=2\n tail"s},
        WriteCase{"LongValueWrittenWhole", "[a]\nx=1\n", "a", "x", std::string(300, 'v'),
                  "[a]\nx=" + std::string(300, 'v') + "\n"},
        WriteCase{"ValueMayHoldEqualsAndBrackets", "[a]\n", "a", "x", "=[b]", "[a]\nx==[b]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file present, the write creates it holding just the new header and entry, with "\n"
// endings.
TEST(WriteSetting, MissingFileIsCreatedWithOneSectionAndOneEntry) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteSetting("odds", "viewall", "1", file);
    EXPECT_EQ(ReadBytes(file), "[odds]\nviewall=1\n");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

// Runs with i from -1 to 4 and rewrites the same two entries each time. Each read must match the
// latest write, and no duplicate entries may accumulate.
TEST(WriteSetting, EveryWriteIsSeenByTheNextRead) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    for (int i = -1; i < 5; ++i) {
        WriteSetting("lotteryorder", "uklotto", std::to_string(i), file);
        WriteSetting("lotteryvisible", "uklotto", i < 0 ? "0" : "1", file);
        ASSERT_EQ(ReadSetting("lotteryorder", "uklotto", file), std::to_string(i));
        ASSERT_EQ(ReadSetting("lotteryvisible", "uklotto", file), i < 0 ? "0" : "1");
    }
    // The sections appear in order of their first write, made at i = -1. The values are those of
    // the last round, i = 4: "4" and "1".
    EXPECT_EQ(ReadBytes(file), "[lotteryorder]\nuklotto=4\n[lotteryvisible]\nuklotto=1\n");
}

// A key or value from outside must never add lines or sections to the file.
struct RefusedWrite {
    // Names the case. The three strings are passed unchanged to IsStorableSetting and
    // WriteSetting.
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

void PrintTo(const RefusedWrite& c, std::ostream* out) {
    *out << c.name;
}

class RefusedWrites : public ::testing::TestWithParam<RefusedWrite> {};

// Each case must fail IsStorableSetting. WriteSetting must then leave an existing file
// byte-for-byte as it was and must not create a missing one.
TEST_P(RefusedWrites, LeaveTheFileAsItWas) {
    const RefusedWrite& c = GetParam();
    EXPECT_FALSE(IsStorableSetting(c.section, c.key, c.value));
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string before = "[odds]\r\nviewall=1\r\n";
    WriteBytes(file, before);
    WriteSetting(c.section, c.key, c.value, file);
    EXPECT_EQ(ReadBytes(file), before);
    // Proves that no "[evil]" section became readable, whatever the refused text carried.
    EXPECT_EQ(ReadSetting("evil", "x", file), "");

    const auto fresh = folder / "fresh.ini";
    WriteSetting(c.section, c.key, c.value, fresh);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

// The NUL case needs the s suffix, or the value would stop at "1". " [evil]" is refused because
// blanks are trimmed first, so it then starts with '['. " \t" trims to an empty key.
INSTANTIATE_TEST_SUITE_P(
    Injections, RefusedWrites,
    ::testing::Values(RefusedWrite{"LineFeedInValue", "odds", "viewall", "1\n[evil]\nx=1"},
                      RefusedWrite{"CarriageReturnInValue", "odds", "viewall", "1\r[evil]"},
                      RefusedWrite{"NulInValue", "odds", "viewall", "1\0[evil]"s},
                      RefusedWrite{"LineBreakInKey", "odds", "viewall=1\r\n[evil]\r\nx", "1"},
                      RefusedWrite{"EqualsInKey", "odds", "view=all", "1"},
                      RefusedWrite{"KeyLooksLikeHeader", "odds", " [evil]", "1"},
                      RefusedWrite{"KeyLooksLikeComment", "odds", ";viewall", "1"},
                      RefusedWrite{"EmptyKey", "odds", " \t", "1"},
                      RefusedWrite{"LineBreakInSection", "odds]\n[evil", "x", "1"},
                      RefusedWrite{"BracketClosesSection", "evil]x", "x", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a leading '[' or ';', '=' and line-break characters make a key unstorable. So "k[ey];x"
// passes, and a section may contain '[' but not ']'. An empty section name and an empty value are
// both accepted.
TEST(IsStorableSetting, AcceptsWhatTheFileCanHold) {
    EXPECT_TRUE(IsStorableSetting("lotteryorder", "649", "-1"));
    EXPECT_TRUE(IsStorableSetting("a[b", "k[ey];x", "=[v];"));
    EXPECT_TRUE(IsStorableSetting("", "k", ""));
}

// ---------------------------------------------------------------- failed writes

TEST(WriteSetting, MissingFolderIsSilent) {
    // A write into a missing folder creates neither the folder nor the file, and reports nothing.
    TemporaryFolder folder;
    WriteSetting("odds", "viewall", "1", folder / "missing" / "Numbrio.ini");
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

// A directory or a FIFO at the path is not replaced or written into. The folder keeps exactly its
// two entries.
TEST(WriteSetting, FolderOrPipeInPlaceOfTheFileIsLeftAlone) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "Numbrio.ini");
    WriteSetting("odds", "viewall", "1", folder / "Numbrio.ini");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Numbrio.ini"));
    EXPECT_TRUE(FolderEntries(folder / "Numbrio.ini").empty());

    ASSERT_EQ(::mkfifo((folder / "pipe.ini").c_str(), 0600), 0);
    WriteSetting("odds", "viewall", "1", folder / "pipe.ini");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.ini"));
    EXPECT_EQ(FolderEntries(folder.Path()).size(), 2U);
}

// The first half makes the folder read-and-execute only, so no new file can be made in it. The
// write must then leave the existing file as it was. The second half makes the file write-only, so
// its current contents cannot be read. A write must not rebuild the file from nothing in that
// case.
TEST(WriteSetting, ReadOnlyFolderOrUnreadableFileIsSilent) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string before = "[odds]\nviewall=1\n";
    WriteBytes(file, before);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    WriteSetting("odds", "viewall", "0", file);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});

    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    WriteSetting("odds", "viewall", "0", file);
    // Read permission is restored only so that ReadBytes can check the contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

// Runs write with the file-size limit a few bytes high and its signal ignored, as
// the program ignores it, then puts both back.
template <typename Write> void WriteUnderFileSizeLimit(Write&& write) {
    // The current limits are saved so that the process gets them back after the write.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default, exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write call fails with EFBIG instead.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A limit of 64 bytes lets small files through but stops any file holding the 200-character
    // values used below.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
}

// The file size limit stops the temporary file half-written, as a full disk would.
TEST(WriteSetting, FullDiskKeepsTheOldFile) {
    // The old 17-byte file fits under the limit, but the rewritten one with a 200-character value
    // does not. The write must give up and leave both the old file and the folder listing
    // untouched.
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string before = "[odds]\nviewall=1\n";
    WriteBytes(file, before);

    WriteUnderFileSizeLimit([&] { WriteSetting("odds", "viewall", std::string(200, '1'), file); });

    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

// ---------------------------------------------------------------- atomic replacement

TEST(WriteSetting, ReplacesTheFileAsAWholeKeepingItsPermissions) {
    // Mode 0640 is chosen so that it differs from what a newly created file would likely get.
    // Keeping it shows that the mode is carried over to the replacement.
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    WriteSetting("odds", "viewall", "0", file);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A different inode shows that a new file was renamed over the path instead of the old file
    // being rewritten.
    EXPECT_NE(after.st_ino, before.st_ino) << "the old file was changed in place";
    // Masking with 07777 drops the file-type bits from st_mode, keeping only the permission bits.
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(ReadBytes(file), "[odds]\nviewall=0\n");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

// When the stored value already equals the new one, the inode stays the same, so no replacement
// file was made.
TEST(WriteSetting, UnchangedValueLeavesTheFileUntouched) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    WriteSetting("odds", "viewall", "1", file);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// The link is dangling, and its relative target resolves from the link's folder to
// elsewhere/settings.ini. The write creates that target and leaves the link in place.
TEST(WriteSetting, LinkToAFileNotMadeYetMakesItThere) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    std::filesystem::create_symlink("elsewhere/settings.ini", folder / "Numbrio.ini");
    WriteSetting("odds", "viewall", "1", folder / "Numbrio.ini");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Numbrio.ini"));
    EXPECT_EQ(ReadBytes(folder / "elsewhere" / "settings.ini"), "[odds]\nviewall=1\n");
}

// The real file receives the new contents and the path stays a symlink. The target folder ends up
// with only settings.ini, with no leftover temporary file.
TEST(WriteSetting, LinkedFileIsUpdatedAndStaysLinked) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    const auto real = folder / "elsewhere" / "settings.ini";
    WriteBytes(real, "[odds]\nviewall=1\n");
    const auto link = folder / "Numbrio.ini";
    std::filesystem::create_symlink(real, link);

    WriteSetting("odds", "viewall", "0", link);

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[odds]\nviewall=0\n");
    EXPECT_EQ(FolderEntries(folder / "elsewhere"), std::vector<std::string>{"settings.ini"});
}

// Another process reading while writes go on, and a kill in the middle of them,
// only ever meet one whole version of the file.
TEST(WriteSetting, ReadersAndKillsSeeOnlyWholeFiles) {
    // The 20000-character value makes an in-place rewrite take long enough that a partial file
    // could be seen.
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string shortValue = "1";
    const std::string longValue(20000, '2');
    const std::string shortFile = "[odds]\nviewall=" + shortValue + "\n";
    const std::string longFile = "[odds]\nviewall=" + longValue + "\n";
    WriteBytes(file, shortFile);

    const pid_t parent = ::getpid();
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Stops by itself should the test end without killing it.
        for (int i = 0; i < 100000 && ::getppid() == parent; ++i) {
            WriteSetting("odds", "viewall", i % 2 == 0 ? longValue : shortValue, file);
        }
        ::_exit(0);
    }
    // Counts reads that saw one of the two complete versions. Reaching 400 means no read broke out
    // of the loop.
    int whole = 0;
    // 400 reads with a 500-microsecond pause between them overlap many of the writer's passes.
    for (int i = 0; i < 400; ++i) {
        const std::string seen = ReadBytes(file);
        if (seen != shortFile && seen != longFile) {
            ADD_FAILURE() << "a reader saw a file of " << seen.size() << " bytes";
            break;
        }
        ++whole;
        ::usleep(500);
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(whole, 400);
    const std::string last = ReadBytes(file);
    // Even after a kill in the middle of a write, the file on disk is one whole version.
    EXPECT_TRUE(last == shortFile || last == longFile);
}

// ---------------------------------------------------------------- a file kept parsed

// Every way another program may change the file is seen by the next operation,
// even when the file keeps its size and its times.
struct OutsideChange {
    // Captureless lambdas convert to this plain function pointer, which lets the cases sit in a
    // static table.
    const char* name;
    void (*change)(const std::filesystem::path& file);
};

void PrintTo(const OutsideChange& c, std::ostream* out) {
    *out << c.name;
}

class OutsideChanges : public ::testing::TestWithParam<OutsideChange> {};

// Every change swaps "viewall=1" for "viewall=2", which has the same length, so the file size
// alone cannot reveal it. The first operation reads twice so that the second read comes from the
// kept copy.
TEST_P(OutsideChanges, AreSeenByTheNextOperation) {
    const OutsideChange& c = GetParam();
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    IniCache cache;
    {
        const IniCache::Snapshot operation(cache);
        ASSERT_EQ(cache.Read("odds", "viewall", file), "1");
        ASSERT_EQ(cache.Read("odds", "viewall", file), "1");
    }
    c.change(file);
    {
        const IniCache::Snapshot operation(cache);
        EXPECT_EQ(cache.Read("odds", "viewall", file), "2");
    }
    // A read with no snapshot alive must also see the change.
    EXPECT_EQ(cache.Read("odds", "viewall", file), "2") << "outside an operation";
}

// Sets both the access time and the modification time to the same moment. A flags value of 0
// follows symlinks.
void RestoreModificationTime(const std::filesystem::path& file, const timespec& time) {
    const timespec times[2] = {time, time};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// Returns the modification time with nanoseconds, so that a later restore matches it exactly.
timespec ModificationTime(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mtim;
}

// The cases cover different ways the file can change. Some rewrite it in place with the
// modification time put back. One renames in a new inode that carries the old time. One has a
// separate process write through the same module. One dates the file an hour into the future.
INSTANTIATE_TEST_SUITE_P(
    Ways, OutsideChanges,
    ::testing::Values(OutsideChange{"InPlace",
                                    [](const std::filesystem::path& file) {
                                        WriteBytes(file, "[odds]\nviewall=2\n");
                                    }},
                      // The modification time put back: the status-change time still moves.
                      OutsideChange{"InPlaceWithItsTimeRestored",
                                    [](const std::filesystem::path& file) {
                                        const timespec before = ModificationTime(file);
                                        WriteBytes(file, "[odds]\nviewall=2\n");
                                        RestoreModificationTime(file, before);
                                    }},
                      OutsideChange{"ReplacedByRenameWithTheSameTime",
                                    [](const std::filesystem::path& file) {
                                        const auto other = file.parent_path() / "new.ini";
                                        WriteBytes(other, "[odds]\nviewall=2\n");
                                        RestoreModificationTime(other, ModificationTime(file));
                                        std::filesystem::rename(other, file);
                                    }},
                      OutsideChange{"ByAnotherWriterOfOurs",
                                    [](const std::filesystem::path& file) {
                                        // A second program: its write does not pass through our
                                        // copy.
                                        const pid_t child = ::fork();
                                        if (child == 0) {
                                            // The child has its own memory, so the parent's cache
                                            // can learn of this write only from the file itself.
                                            WriteSetting("odds", "viewall", "2", file);
                                            ::_exit(0);
                                        }
                                        ASSERT_TRUE(testing::WaitForChild(child))
                                            << "the other writer did not end";
                                    }},
                      // A clock an hour behind the file's.
                      OutsideChange{"DatedAnHourAhead",
                                    [](const std::filesystem::path& file) {
                                        WriteBytes(file, "[odds]\nviewall=2\n");
                                        timespec later{};
                                        ::clock_gettime(CLOCK_REALTIME, &later);
                                        later.tv_sec += 3600;
                                        RestoreModificationTime(file, later);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a snapshot, a removed file reads as "" rather than the last value seen. A directory put
// in its place also reads as "".
TEST(ReadSetting, FileRemovedOrUnusableAfterBeingKept) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    IniCache cache;
    ASSERT_EQ(cache.Read("odds", "viewall", file), "1");
    std::filesystem::remove(file);
    EXPECT_EQ(cache.Read("odds", "viewall", file), "");
    std::filesystem::create_directory(file);
    EXPECT_EQ(cache.Read("odds", "viewall", file), "");
}

// ---------------------------------------------------------------- what reading costs

// A settings file of about 2 MB: the real sections first, then a long tail.
std::string LargeSettingsText() {
    // The real sections come first, followed by filler lines such as "key0=" plus 40 'v'
    // characters, which is 46 bytes. Later lines are 50 bytes or so, so roughly 41,000 of them
    // take the text past 2,000,000 bytes. Generation stops at the first line that crosses that
    // size.
    std::string text = "[odds]\nviewall=1\n[league]\nsortby=0\n[filler]\n";
    for (int i = 0; text.size() < 2'000'000; ++i) {
        text += "key" + std::to_string(i) + "=" + std::string(40, 'v') + "\n";
    }
    return text;
}

// Sets both times to the current clock plus fromNow. An offset of 0 touches the file, and an hour
// puts it in the future.
void SetTimes(const std::filesystem::path& file, std::chrono::seconds fromNow) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += fromNow.count();
    const timespec times[2] = {now, now};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// One operation as a window makes it: many reads under one snapshot.
std::string ReadAsAWindowDoes(IniCache& cache, const std::filesystem::path& file) {
    // 240 reads of two keys share one snapshot. The league check runs on every pass, so a wrong
    // parse shows up at any point.
    const IniCache::Snapshot snapshot(cache);
    std::string last;
    for (int i = 0; i < 120; ++i) {
        last = cache.Read("odds", "viewall", file);
        EXPECT_EQ(cache.Read("league", "sortby", file), "0");
    }
    return last;
}

struct TimesCase {
    // Runs before each operation and may touch or move the file's times without changing its
    // bytes.
    const char* name;
    // What happens to the file's times before an operation.
    void (*before)(const std::filesystem::path& file);
};

void PrintTo(const TimesCase& c, std::ostream* out) {
    *out << c.name;
}

class ParsedOncePerOperation : public ::testing::TestWithParam<TimesCase> {};

// Whatever the file's times say, an operation reads and parses the file once, and a
// same-size edit that keeps every time is seen by the next one.
TEST_P(ParsedOncePerOperation, WhateverTheFileTimesSay) {
    // Over two operations, the counts rise by exactly one read and one parse each, whatever the
    // times do. This shows the 240 reads in each operation share one load of the file.
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, LargeSettingsText());
    IniCache cache;
    for (std::uint64_t operation = 1; operation <= 2; ++operation) {
        GetParam().before(file);
        EXPECT_EQ(ReadAsAWindowDoes(cache, file), "1");
        EXPECT_EQ(cache.GetCounts().reads, operation);
        EXPECT_EQ(cache.GetCounts().parses, operation);
    }

    // Another program changes one byte in place and puts the times back.
    struct stat before {};
    ::stat(file.c_str(), &before);
    std::string text = ReadBytes(file);
    // "viewall=" is 8 characters, so an offset of 8 lands on the digit, turning the '1' into a
    // '2'.
    text[text.find("viewall=1") + 8] = '2';
    WriteBytes(file, text);
    // Puts back the access time and modification time taken before the edit, so that only the
    // bytes differ.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    EXPECT_EQ(ReadAsAWindowDoes(cache, file), "2");
    // The third operation parses again and sees the new digit, even though size and modification
    // time match the previous load.
    EXPECT_EQ(cache.GetCounts().parses, 3u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ParsedOncePerOperation,
                         ::testing::Values(TimesCase{"LeftAlone",
                                                     [](const std::filesystem::path&) {
                                                     }},
                                           TimesCase{"TouchedOverAndOver",
                                                     [](const std::filesystem::path& file) {
                                                         SetTimes(file, std::chrono::seconds(0));
                                                     }},
                                           TimesCase{"AnHourAhead",
                                                     [](const std::filesystem::path& file) {
                                                         SetTimes(file, std::chrono::hours(1));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a live snapshot, each read loads and parses the file again, so two reads count two of
// each.
TEST(IniCache, EveryReadOutsideAnOperationParsesAfresh) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    IniCache cache;
    EXPECT_EQ(cache.Read("odds", "viewall", file), "1");
    EXPECT_EQ(cache.Read("odds", "viewall", file), "1");
    EXPECT_EQ(cache.GetCounts().reads, 2u);
    EXPECT_EQ(cache.GetCounts().parses, 2u);
}

// A save reads the file under its lock, whatever the operation read before, and the
// operation's later reads use the text it wrote.
TEST(IniCache, ASaveReadsTheFileUnderItsLockAndTheOperationReadsWhatItWrote) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, LargeSettingsText());
    IniCache cache;
    const IniCache::Snapshot operation(cache);
    // This is the operation's only read so far, which makes the read count 1.
    ASSERT_EQ(cache.Read("league", "sortby", file), "0");
    // Another program saves meanwhile: its entry is kept.
    std::string text = ReadBytes(file);
    // Inserting before "[filler]" places the other program's new section in the middle of the
    // file.
    text.insert(text.find("[filler]"), "[extra]\nkept=1\n");
    WriteBytes(file, text);
    const std::vector<SettingEntry> entries{{"odds", "viewall", "0"}, {"league", "sortby", "1"}};
    // The save reads the file again under its lock, which makes the read count 2. So the other
    // program's [extra] entry survives, even though the operation had already read the file.
    ASSERT_TRUE(cache.Write(entries, file, {}).Ok());
    EXPECT_EQ(cache.GetCounts().reads, 2u);
    EXPECT_EQ(cache.Read("odds", "viewall", file), "0");
    EXPECT_EQ(cache.Read("league", "sortby", file), "1");
    EXPECT_EQ(cache.Read("extra", "kept", file), "1");
    // Reading back the written values and the [extra] entry adds no disk read. The operation keeps
    // serving the text it has just written.
    EXPECT_EQ(cache.GetCounts().reads, 2u) << "the written text was read back from the disk";
}

// ---------------------------------------------------------------- many entries at once

struct ManyWrites {
    const char* name;
    // std::nullopt means no file exists before the writes.
    std::optional<std::string> before;
    std::vector<std::vector<std::string>> entries; // section, key, value
};

void PrintTo(const ManyWrites& c, std::ostream* out) {
    *out << c.name;
}

class WriteSettingsCases : public ::testing::TestWithParam<ManyWrites> {};

// One write of many entries leaves what the single writes in turn leave.
TEST_P(WriteSettingsCases, LeaveTheBytesOfSingleWritesInTurn) {
    // The same entries go one by one through WriteSetting into one file and as a single batch into
    // another. Both the bytes and whether the file exists must match.
    const ManyWrites& c = GetParam();
    TemporaryFolder folder;
    const auto singles = folder / "singles.ini";
    const auto batch = folder / "Numbrio.ini";
    if (c.before) {
        WriteBytes(singles, *c.before);
        WriteBytes(batch, *c.before);
    }
    std::vector<SettingEntry> entries;
    for (const auto& entry : c.entries) {
        WriteSetting(entry[0], entry[1], entry[2], singles);
        entries.push_back({entry[0], entry[1], entry[2]});
    }
    ASSERT_TRUE(WriteSettings(entries, batch).Ok());
    EXPECT_EQ(ReadBytes(batch), ReadBytes(singles));
    EXPECT_EQ(std::filesystem::exists(batch), std::filesystem::exists(singles));
}

// In RefusedAmongOthers, entries holding a line break or a ']' in the section name are skipped,
// while the valid "x=2" still lands, just as the single writes would have it. NoChange leaves the
// bytes as they were.
INSTANTIATE_TEST_SUITE_P(
    Files, WriteSettingsCases,
    ::testing::Values(
        ManyWrites{"NewFile", std::nullopt, {{"a", "x", "1"}, {"b", "y", "2"}, {"a", "z", "3"}}},
        ManyWrites{"SameEntryTwice", "[a]\nx=1\n", {{"a", "x", "2"}, {"A", "X", "3"}}},
        ManyWrites{"AddedThenReplaced", "", {{"a", "x", "1"}, {"a", "y", "2"}, {"a", "x", "4"}}},
        ManyWrites{"BlanksBeforeValuesAddUp",
                   "[a]\nx=  1\n",
                   {{"a", "x", " 2"}, {"a", "x", "3"}, {"a", "n", " 4 "}, {"a", "n", "5"}}},
        ManyWrites{"LastSectionGrowsBeforeANewOne",
                   "[a]\nx=1",
                   {{"a", "y", "2"}, {"b", "z", "3"}, {"a", "w", "4"}, {"b", "v", "5"}}},
        ManyWrites{"NewSectionFirstThenLastSectionGrows",
                   "[a]\r\nx=1\r",
                   {{"b", "z", "3"}, {"a", "y", "2"}}},
        ManyWrites{"HeaderWithoutEntriesAtEnd", "[a]", {{"a", "y", "2"}, {"a", "z", "3"}}},
        ManyWrites{"RepeatedSections",
                   "[a]\nx=1\n[b]\n[a]\ny=2\n; end\n",
                   {{"a", "y", "5"}, {"a", "z", "6"}, {"b", "q", "7"}, {"a", "x", "8"}}},
        ManyWrites{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {{"a", "x", "1"}, {"a", "y", "2"}}},
        ManyWrites{"TextWithoutLineBreak", "junk", {{"a", "x", "1"}, {"b", "x", "2"}}},
        ManyWrites{"RefusedAmongOthers",
                   "[a]\nx=1\n",
                   {{"a", "x\n", "9"}, {"a", "x", "2"}, {"a]", "k", "1"}, {"c", "k", "\r"}}},
        ManyWrites{"NamesTrimmedAndCaseKept",
                   "[A]\nX=1\n",
                   {{" a ", " x ", "2"}, {" New ", "Key\t", "3"}, {"new", "KEY", "4"}}},
        ManyWrites{
            "EntriesBeforeAnyHeaderIgnored", "x=1\n[a]\n", {{"a", "x", "2"}, {"", "x", "3"}}},
        ManyWrites{"NoChange", "[a]\nx=1\n", {{"a", "x", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every entry already holds the requested value, in either order. The batch still reports Ok, and
// it keeps the same inode, with no replacement file made.
TEST(WriteSettings, NothingToChangeLeavesTheFileUntouched) {
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[a]\nx=1\ny=2\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::vector<SettingEntry> entries{{"a", "y", "2"}, {"a", "x", "1"}};
    EXPECT_TRUE(WriteSettings(entries, file).Ok());
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// What stands in the way of a write is reported, and nothing changes.
struct Obstacle {
    const char* name;
    // The failure WriteSettings is expected to report for this obstacle.
    WriteFailure failure;
    // Sets up the obstacle in folder; returns the settings file to write.
    std::filesystem::path (*prepare)(const std::filesystem::path& folder);
};

void PrintTo(const Obstacle& c, std::ostream* out) {
    *out << c.name;
}

class Obstacles : public ::testing::TestWithParam<Obstacle> {};

// Each obstacle must be reported as the expected failure. The folder listing and any regular file
// must also be left exactly as they were.
TEST_P(Obstacles, AreReportedAndChangeNothing) {
    const Obstacle& c = GetParam();
    TemporaryFolder folder;
    const auto file = c.prepare(folder.Path());
    // Neither a folder nor a pipe is read: the one fails, the other waits for a writer.
    const auto content = [&file] {
        return std::filesystem::is_regular_file(file) ? ReadBytes(file) : "(no file)";
    };
    const auto before = FolderEntries(folder.Path());
    const std::string contentBefore = content();
    // A 100-character value guarantees that the file would have changed had the write gone
    // through.
    const std::string longValue(100, '1');
    const std::vector<SettingEntry> entries{{"odds", "viewall", longValue},
                                            {"league", "sortby", "1"}};
    const WriteResult result = WriteSettings(entries, file);
    // On a failed expectation, the error value returned with the result is printed as errno.
    EXPECT_EQ(result.failure, c.failure) << "errno " << result.error;
    EXPECT_EQ(FolderEntries(folder.Path()), before);
    EXPECT_EQ(content(), contentBefore);
    // A single write meets the same obstacle in silence.
    WriteSetting("odds", "viewall", "5", file);
    EXPECT_EQ(content(), contentBefore);
}

// These cases run without a root check, so a read-only file must be reported even when the process
// is root. Mode 0400 on a symlink's target counts as read-only too. A link whose target folder is
// gone reports FolderMissing, like a missing folder on the plain path.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Obstacles,
    ::testing::Values(
        // No write permission for anyone: the user's choice, which root obeys too.
        Obstacle{"ReadOnlyFile", WriteFailure::FileReadOnly,
                 [](const std::filesystem::path& folder) {
                     WriteBytes(folder / "Numbrio.ini", "[odds]\nviewall=0\n");
                     ::chmod((folder / "Numbrio.ini").c_str(), 0444);
                     return folder / "Numbrio.ini";
                 }},
        Obstacle{"ReadOnlyFileThroughALink", WriteFailure::FileReadOnly,
                 [](const std::filesystem::path& folder) {
                     WriteBytes(folder / "real.ini", "[odds]\nviewall=0\n");
                     ::chmod((folder / "real.ini").c_str(), 0400);
                     std::filesystem::create_symlink(folder / "real.ini", folder / "Numbrio.ini");
                     return folder / "Numbrio.ini";
                 }},
        Obstacle{"FolderInPlaceOfTheFile", WriteFailure::NotAFile,
                 [](const std::filesystem::path& folder) {
                     std::filesystem::create_directory(folder / "Numbrio.ini");
                     return folder / "Numbrio.ini";
                 }},
        Obstacle{"PipeInPlaceOfTheFile", WriteFailure::NotAFile,
                 [](const std::filesystem::path& folder) {
                     ::mkfifo((folder / "Numbrio.ini").c_str(), 0600);
                     return folder / "Numbrio.ini";
                 }},
        Obstacle{"MissingFolder", WriteFailure::FolderMissing,
                 [](const std::filesystem::path& folder) {
                     return folder / "missing" / "Numbrio.ini";
                 }},
        Obstacle{"LinkIntoAMissingFolder", WriteFailure::FolderMissing,
                 [](const std::filesystem::path& folder) {
                     std::filesystem::create_symlink(folder / "gone" / "x.ini",
                                                     folder / "Numbrio.ini");
                     return folder / "Numbrio.ini";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-and-execute-only folder blocks creating a file inside it, which is reported as
// FolderNotWritable. Write permission is given back before the contents are checked.
TEST(WriteSettings, ReadOnlyFolderIsReported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    WriteBytes(file, "[odds]\nviewall=1\n");
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    const std::vector<SettingEntry> entries{{"odds", "viewall", "0"}};
    EXPECT_EQ(WriteSettings(entries, file).failure, WriteFailure::FolderNotWritable);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(file), "[odds]\nviewall=1\n");
}

// Past the file-size limit, with its signal ignored as the program does: the
// write fails as on a full disk, leaving the old file and no temporary one.
TEST(WriteSettings, FileSizeLimitIsReported) {
    // The limit stops the write at 64 bytes, far short of the rewritten file with its
    // 200-character value. The batch reports FileTooLarge, and the old file is the only entry
    // left.
    TemporaryFolder folder;
    const auto file = folder / "Numbrio.ini";
    const std::string before = "[odds]\nviewall=1\n";
    WriteBytes(file, before);

    const std::string longValue(200, '1');
    const std::vector<SettingEntry> entries{{"odds", "viewall", longValue}};
    WriteResult result;
    WriteUnderFileSizeLimit([&] { result = WriteSettings(entries, file); });

    EXPECT_EQ(result.failure, WriteFailure::FileTooLarge);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Numbrio.ini"});
}

} // namespace
} // namespace numbrio
