/*
 * Tests the settings layer over the INI file: where the file lives, how text becomes numbers and
 * flags, how each window's reader interprets the same entries, and what the writers leave on disk.
 * ProgramFolderWith points the program folder at a temporary file holding the given text, or no
 * file, and the readers and writers called without a path use that file. The selection tests
 * compare one PlayedSelection::Save against the bytes that a run of single WriteSetting calls
 * leaves from the same starting file. ExpectOnlyPlayed then checks the resulting flags and places
 * through every reader.
 */
#include "settings/SettingsLayout.h"

#include "platform/ProgramFolder.h"
#include "settings/modCommon_INI.h"

#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace numbrio::settings {
namespace {

using namespace std::string_literals;
using numbrio::testing::InstalledSettings;
using numbrio::testing::GameKeys;
using numbrio::testing::ProgramFolderWith;
using numbrio::testing::ReadBytes;
using numbrio::testing::SelectionOf;
using numbrio::testing::TemporaryFolder;
using numbrio::testing::WriteBytes;

// The path is worked out again on each call rather than kept, so switching the override switches
// the file. An empty override falls back to the real ProgramFolder.
TEST(SettingsFilePath, FollowsTheProgramFolderAtEveryCall) {
    TemporaryFolder first;
    TemporaryFolder second;
    SetProgramFolderOverride(first.Path());
    EXPECT_EQ(SettingsFilePath(), first.Path() / "Numbrio.ini");
    SetProgramFolderOverride(second.Path());
    EXPECT_EQ(SettingsFilePath(), second.Path() / "Numbrio.ini");
    SetProgramFolderOverride({});
    EXPECT_EQ(SettingsFilePath().parent_path(), ProgramFolder());
}

// One input text and what each converter must return. holdsNumber defaults to true, so only rows
// with no readable number set it.
struct Conversion {
    const char* text;
    double number;
    std::int16_t whole;
    bool flag;
    bool holdsNumber = true;
};

void PrintTo(const Conversion& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class Conversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(Conversions, ReadTheLeadingDecimalNumber) {
    const Conversion& c = GetParam();
    EXPECT_DOUBLE_EQ(ToNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(ToWholeNumber(c.text), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(ToFlag(c.text), c.flag) << '"' << c.text << '"';
    EXPECT_EQ(HoldsNumber(c.text), c.holdsNumber) << '"' << c.text << '"';
}

// Only the leading decimal is read: '1e3' gives 1, '0x10' gives 0 and '12 34' gives 12, and
// leading blanks or '+' are allowed. Whole numbers round halves to even, so 1.5 and 2.5 give 2,
// -2.5 gives -2 and -.5 gives 0, then clamp to int16, so 40000 gives 32767. A flag is any non-zero
// number, so 0.4 is true and -0 is false.
INSTANTIATE_TEST_SUITE_P(
    Texts, Conversions,
    ::testing::Values(
        Conversion{"", 0, 0, false, false}, Conversion{"0", 0, 0, false}, Conversion{"1", 1, 1, true},
        Conversion{"-1", -1, -1, true}, Conversion{"4", 4, 4, true}, Conversion{"+3", 3, 3, true},
        Conversion{"  \t 2", 2, 2, true}, Conversion{"1.5abc", 1.5, 2, true},
        Conversion{"2.5", 2.5, 2, true}, Conversion{"-2.5", -2.5, -2, true},
        Conversion{"0.4", 0.4, 0, true}, Conversion{".5", 0.5, 0, true},
        Conversion{"-.5", -0.5, 0, true}, Conversion{"7.", 7, 7, true},
        Conversion{"abc", 0, 0, false, false}, Conversion{"-", 0, 0, false, false}, Conversion{".", 0, 0, false, false},
        Conversion{"- 1", 0, 0, false, false}, Conversion{"1e3", 1, 1, true},
        Conversion{"12 34", 12, 12, true}, Conversion{"-0", 0, 0, false},
        Conversion{"0x10", 0, 0, false}, Conversion{"40000", 40000, 32767, true},
        Conversion{"-40000", -40000, -32768, true}, Conversion{"32767.4", 32767.4, 32767, true},
        Conversion{"-32768.5", -32768.5, -32768, true}));

// 400 nines exceed the largest double, about 1.8e308, and must still clamp rather than wrap.
// 1e-401 lies below the smallest double, so it reads as zero and its flag is false, even though
// 0.4 is true.
TEST(Conversions, HugeNumbersStayInRange) {
    const std::string huge(400, '9');
    EXPECT_EQ(ToWholeNumber(huge), std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(ToWholeNumber("-" + huge), std::numeric_limits<std::int16_t>::min());
    EXPECT_TRUE(ToFlag(huge));
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ToWholeNumber(tiny), 0);
    EXPECT_FALSE(ToFlag(tiny));
}

// ---------------------------------------------------------------- the typed layer

// One game's two entries as stored, and what each reader makes of them.
struct GameEntries {
    // visible is the [lotteryvisible] value and place the [lotteryorder] value. nullptr leaves
    // that key out but keeps the section header.
    const char* visible; // nullptr: no entry
    const char* place;
    bool playedFlag;
    bool listedAsPlayed;
    std::int16_t wholePlace;
    bool countsAsPlayed;
    // Per the rows below, present only for a place that is a whole number from 0 to 4.
    std::optional<int> slot;
    std::optional<bool> oddsListed; // none: the odds window cannot read the entry
};

void PrintTo(const GameEntries& c, std::ostream* out) {
    *out << (c.visible ? c.visible : "(none)") << " / " << (c.place ? c.place : "(none)");
}

class GameReaders : public ::testing::TestWithParam<GameEntries> {};

// The same two stored entries go through every window's reader, so rows where the readers disagree
// pin each reader's own conversion.
TEST_P(GameReaders, ConvertAsEachWindowReads) {
    const GameEntries& c = GetParam();
    std::string text = "[lotteryvisible]\n";
    text += c.visible ? "powerball="s + c.visible + "\n" : "";
    text += "[lotteryorder]\n";
    text += c.place ? "powerball="s + c.place + "\n" : "";
    const ProgramFolderWith folder(text);
    EXPECT_EQ(ReadPlayedFlag("powerball"), c.playedFlag);
    EXPECT_EQ(IsListedAsPlayed("powerball"), c.listedAsPlayed);
    EXPECT_EQ(ReadPlace("powerball"), c.wholePlace);
    EXPECT_EQ(CountsAsPlayed("powerball"), c.countsAsPlayed);
    EXPECT_EQ(ReadPanelSlot("powerball"), c.slot);
    EXPECT_EQ(ReadListedAsPlayed("powerball"), c.oddsListed);
}

// '0.4' is a true flag but rounds to 0 for the listing. '1.5' rounds to place 2 yet has no slot,
// because it is not whole. '-1.4' rounds to -1 and stops counting as played. A place that is not a
// number reads as 0 and counts. The odds reader gives none when the visible entry holds no number.
INSTANTIATE_TEST_SUITE_P(
    Values, GameReaders,
    ::testing::Values(GameEntries{"1", "0", true, true, 0, true, 0, true},
                      GameEntries{"1", "4", true, true, 4, true, 4, true},
                      GameEntries{"0", "-1", false, false, -1, false, std::nullopt, false},
                      GameEntries{"1", "5", true, true, 5, true, std::nullopt, true},
                      GameEntries{"1", "1.0", true, true, 1, true, 1, true},
                      // Counts as played (rounds to 2) but has no slot.
                      GameEntries{"1", "1.5", true, true, 2, true, std::nullopt, true},
                      GameEntries{"1", "-1.4", true, true, -1, false, std::nullopt, true},
                      // A flag sees 0.4 as true, a whole number as 0.
                      GameEntries{"0.4", "0", true, false, 0, true, 0, false},
                      GameEntries{"abc", "x", false, false, 0, true, 0, std::nullopt},
                      // Missing entries: not played, yet counted and in slot 0.
                      GameEntries{nullptr, nullptr, false, false, 0, true, 0, std::nullopt}));

// Reading alone must not create the file.
TEST(GameReaders, MissingFileReadsAsMissingEntries) {
    const ProgramFolderWith folder(std::nullopt);
    EXPECT_FALSE(ReadPlayedFlag("uklotto"));
    EXPECT_TRUE(CountsAsPlayed("uklotto"));
    EXPECT_FALSE(std::filesystem::exists(folder.File()));
}

struct ListChoice {
    const char* viewAll;
    const char* sortBy;
    bool listAll;
    LeagueOrder order;
};

class ListChoices : public ::testing::TestWithParam<ListChoice> {};

// viewall is true for any non-zero number. sortby is compared as the exact number: 0 or empty
// gives ByOdds, 1 or 1.0 gives ByLottery, and 0.5 or 2 gives Neither, so no rounding applies here.
TEST_P(ListChoices, ReadAsTheOddsAndLeagueWindowsRead) {
    const ListChoice& c = GetParam();
    const ProgramFolderWith folder("[odds]\r\nviewall="s + c.viewAll + "\r\n[league]\r\nsortby=" +
                                   c.sortBy + "\r\n");
    EXPECT_EQ(ReadListAll(), c.listAll);
    EXPECT_EQ(ReadLeagueOrder(), c.order);
}

INSTANTIATE_TEST_SUITE_P(Values, ListChoices,
                         ::testing::Values(ListChoice{"1", "0", true, LeagueOrder::ByOdds},
                                           ListChoice{"0", "1", false, LeagueOrder::ByLottery},
                                           ListChoice{"", "", false, LeagueOrder::ByOdds},
                                           ListChoice{"2", "2", true, LeagueOrder::Neither},
                                           ListChoice{"x", "1.0", false, LeagueOrder::ByLottery},
                                           ListChoice{"-1", "0.5", true, LeagueOrder::Neither}));

TEST(ListChoices, WritesStoreTheLayoutsValues) {
    const ProgramFolderWith folder(std::nullopt);
    // Writing to a missing file creates it with \n line ends. Later writes change viewall in place
    // and add [league] after it.
    WriteListAll(true);
    EXPECT_EQ(ReadBytes(folder.File()), "[odds]\nviewall=1\n");
    // One call stores both the list-all flag and the order.
    SaveLeagueChoice(false, LeagueOrder::ByLottery);
    EXPECT_EQ(ReadBytes(folder.File()), "[odds]\nviewall=0\n[league]\nsortby=1\n");
    SaveLeagueChoice(true, LeagueOrder::ByOdds);
    EXPECT_EQ(ReadBytes(folder.File()), "[odds]\nviewall=1\n[league]\nsortby=0\n");
    // Only Odds stores "by odds"; anything else is "by lottery".
    SaveLeagueChoice(true, LeagueOrder::Neither);
    EXPECT_EQ(ReadBytes(folder.File()), "[odds]\nviewall=1\n[league]\nsortby=1\n");
}

// ---------------------------------------------------------------- keeping drawn lines

TEST(KeepingLines, AFileWithoutTheEntriesKeepsAllAndOnlyTheThreeRetentionsRead) {
    struct Case {
        const char* section;
        bool keep;
        int retention;
    };
    // Only keep=0 turns keeping off; an empty value, 'no' and 2 all keep. Retentions of 1000 and
    // 10000 are read as written, while 5, -1000 and an empty value read as kKeepAllLines.
    const Case cases[] = {
        {"", true, kKeepAllLines}, // every older file
        {"[lines]\r\nkeep=0\r\nretention=1000\r\n", false, 1000},
        {"[lines]\r\nkeep=1\r\nretention=10000\r\n", true, 10000},
        {"[lines]\r\nkeep=\r\nretention=\r\n", true, kKeepAllLines},
        {"[lines]\r\nkeep=no\r\nretention=5\r\n", true, kKeepAllLines},
        {"[lines]\r\nkeep=2\r\nretention=-1000\r\n", true, kKeepAllLines},
    };
    for (const Case& c : cases) {
        // Each case follows an [odds] section, so the readers must find [lines] among other
        // sections.
        const ProgramFolderWith folder("[odds]\r\nviewall=1\r\n"s + c.section);
        EXPECT_EQ(ReadKeepLines(), c.keep) << c.section;
        EXPECT_EQ(ReadLinesRetention(), c.retention) << c.section;
    }
}

TEST(KeepingLines, WritesAddTheirSectionAndLeaveTheRest) {
    const ProgramFolderWith folder("[odds]\nviewall=1\n"s);
    EXPECT_TRUE(WriteKeepLines(false).Ok());
    EXPECT_TRUE(WriteLinesRetention(10000).Ok());
    // [lines] is added after the existing section, and the [odds] entry keeps its bytes.
    EXPECT_EQ(ReadBytes(folder.File()), "[odds]\nviewall=1\n[lines]\nkeep=0\nretention=10000\n");
    EXPECT_FALSE(ReadKeepLines());
    EXPECT_TRUE(WriteKeepLines(true).Ok());
    EXPECT_TRUE(ReadKeepLines());
}

// ---------------------------------------------------------------- saving the selection

// The layout's invariants, through the readers the windows use.
void ExpectOnlyPlayed(const std::vector<std::string_view>& played) {
    std::set<int> places;
    for (const std::string_view key : GameKeys()) {
        SCOPED_TRACE(key);
        const auto at = std::find(played.begin(), played.end(), key);
        const bool isPlayed = at != played.end();
        EXPECT_EQ(ReadPlayedFlag(key), isPlayed);
        EXPECT_EQ(IsListedAsPlayed(key), isPlayed);
        EXPECT_EQ(CountsAsPlayed(key), isPlayed);
        EXPECT_EQ(ReadPlace(key), isPlayed ? at - played.begin() : -1);
    }
}

TEST(PlayedSelection, SavesEveryGameAsTheOptionsWindowChoseIt) {
    const ProgramFolderWith folder(InstalledSettings());
    ASSERT_TRUE(SelectionOf({"euromillions"}).Save().Ok());
    ExpectOnlyPlayed({"euromillions"});
    const std::string text = ReadBytes(folder.File());
    // euromillions=1 is its visible flag, and euromillions=0 is its place as the only played game.
    // uklotto=-1 marks a game no longer played.
    EXPECT_NE(text.find("\neuromillions=1\n"), std::string::npos);
    EXPECT_NE(text.find("\neuromillions=0\n"), std::string::npos);
    EXPECT_NE(text.find("\nuklotto=-1\n"), std::string::npos);

    ASSERT_TRUE(SelectionOf({"powerball", "649", "uklotto", "pick", "wisconsin"}).Save().Ok());
    ExpectOnlyPlayed({"powerball", "649", "uklotto", "pick", "wisconsin"});
    // An empty selection must unset every game, including those the previous save played.
    ASSERT_TRUE(SelectionOf({}).Save().Ok());
    ExpectOnlyPlayed({});
}

// The sequence of single writes the Options window's OK once made, one entry at a time.
void SaveByOneWriteEach(const PlayedSelection& selection, const std::filesystem::path& file) {
    for (const SettingEntry& entry : selection.Entries()) {
        WriteSetting(entry.section, entry.key, entry.value, file);
    }
}

struct StartingFile {
    const char* name;
    std::optional<std::string> content;
};

void PrintTo(const StartingFile& c, std::ostream* out) {
    *out << c.name;
}

class OneWriteForAll : public ::testing::TestWithParam<StartingFile> {};

// Whatever the file held, one save leaves exactly the bytes of the single writes.
TEST_P(OneWriteForAll, LeavesTheBytesOfTheSingleWrites) {
    const StartingFile& c = GetParam();
    for (const auto& played : std::vector<std::vector<std::string_view>>{
             {"powerball", "649", "uklotto", "pick", "wisconsin"}, {}}) {
        const PlayedSelection selection = SelectionOf(played);
        // A fresh reference folder each round, seeded with the same starting content; for Missing,
        // no file is written.
        TemporaryFolder singles;
        if (c.content) {
            WriteBytes(singles / "Numbrio.ini", *c.content);
        }
        SaveByOneWriteEach(selection, singles / "Numbrio.ini");

        // A separate program folder with the same start, so the save and the reference never share
        // a file.
        const ProgramFolderWith folder(c.content);
        ASSERT_TRUE(selection.Save().Ok());
        EXPECT_EQ(ReadBytes(folder.File()), ReadBytes(singles / "Numbrio.ini"))
            << played.size() << " played";
        ExpectOnlyPlayed(played);
    }
}

// The s suffix on the UTF-16 literal keeps its embedded zero bytes, which a plain literal would
// cut at the first zero. The other starts cover mixed-case names, padded values, comments, and
// repeated sections and keys.
INSTANTIATE_TEST_SUITE_P(
    Files, OneWriteForAll,
    ::testing::Values(
        StartingFile{"Installed", InstalledSettings()}, StartingFile{"Missing", std::nullopt},
        StartingFile{"Empty", ""}, StartingFile{"HeaderOnly", "[lotteryvisible]"},
        StartingFile{"Garbage", "\x01\xfe garbage = [\r\n]]\n=\n\r"},
        StartingFile{"Utf16", "\xff\xfe[\0l\0o\0t\0t\0e\0r\0y\0v\0i\0s\0i\0b\0l\0e\0]\0\r\0\n\0"s},
        StartingFile{"ByteOrderMarkOnly", "\xEF\xBB\xBF"},
        StartingFile{"CrlfWithoutFinalBreak", "[odds]\r\nviewall=1\r\n[lotteryorder]\r\nuklotto=0"},
        StartingFile{"CarriageReturnAtEnd", "[lotteryorder]\r\nuklotto=0\r"},
        StartingFile{"HalfTheGames",
                     "; mine\n[LotteryOrder]\nUKLotto = 2 \n\n[odds]\nviewall=1\n"
                     "[lotteryvisible]\npowerball=1\n[lotteryorder]\npowerball=7\n"},
        StartingFile{"RepeatedAndCommented",
                     "[lotteryvisible]\n;uklotto=1\n[league]\nsortby=1\n[lotteryvisible]\n"
                     "uklotto=1\nuklotto=0\n[lotteryorder]\n\n; tail\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file installed with the program must already meet the layout's
// invariants, since the program has no defaults of its own.
TEST(InstalledSettingsFile, MeetsTheLayout) {
    // The installed file is read through every reader, and the value checks below then compare its
    // stored text directly.
    const std::string installed = InstalledSettings();
    ASSERT_FALSE(installed.empty());
    const ProgramFolderWith folder(installed);
    // The first choice: three lotteries in a set order, list only the played ones, by odds.
    ExpectOnlyPlayed({"uklotto", "euromillions", "powerball"});
    EXPECT_FALSE(ReadListAll());
    EXPECT_EQ(ReadLeagueOrder(), LeagueOrder::ByOdds);
    // Every value as the program stores it.
    for (const std::string_view key : GameKeys()) {
        SCOPED_TRACE(key);
        const std::string visible = ReadSetting("lotteryvisible", key, folder.File());
        EXPECT_TRUE(visible == "0" || visible == "1");
        // The stored place text must equal the integer it reads as, so no installed value relies
        // on rounding or on extra text being tolerated.
        EXPECT_EQ(ReadSetting("lotteryorder", key, folder.File()), std::to_string(ReadPlace(key)));
    }
    EXPECT_EQ(ReadSetting("odds", "viewall", folder.File()), "0");
    EXPECT_EQ(ReadSetting("league", "sortby", folder.File()), "0");
}

TEST(MyNumbersSettings, StoredNumbersReadBackAndAnEntryTheGameRefusesIsIgnoredWithOneMessage) {
    const std::string older = InstalledSettings();
    // Appended to the installed text: a full list, an entry excluding too much, an entry that is
    // not a list, and an empty entry.
    ProgramFolderWith folder(older +
                             "[mynumbers]\n"
                             "euromillions=favourite 7,19; exclude 1-6; extra exclude 9\n"
                             "powerball=exclude 1-52\n"
                             "649=favourite lucky\n"
                             "uklotto=\n");
    const auto euro = SetUpLotto(kCatalogue[1]);
    const StoredNumbers stored = ReadMyNumbers(*euro);
    // The entry's parts fill the four lists in order, with the third left empty; '1-6' expands to
    // each number from 1 to 6.
    EXPECT_EQ(stored.numbers, (MyNumbers{{7, 19}, {1, 2, 3, 4, 5, 6}, {}, {9}}));
    EXPECT_EQ(stored.ignored, StoredNumbers::Ignored::No);

    // An entry the game refuses, or no list at all, is ignored with what it says and why.
    NumbersRefusal tooFew;
    // A range of 1 to 55 with 1 to 52 excluded leaves 3 numbers, fewer than the 5 balls drawn,
    // hence TooFewLeft with left 3.
    tooFew.kind = NumbersRefusal::Kind::TooFewLeft;
    tooFew.lower = 1;
    tooFew.upper = 55;
    tooFew.balls = 5;
    tooFew.left = 3;
    struct Ignored {
        std::size_t game;
        StoredNumbers::Ignored ignored;
        const char* entry;
        NumbersRefusal refusal;
    };
    const Ignored ignored[] = {
        {28, StoredNumbers::Ignored::Refused, "exclude 1-52", tooFew},
        {13, StoredNumbers::Ignored::NotAList, "favourite lucky", {}},
    };
    // A refused or unreadable entry gives no numbers, but keeps the entry's text as stored and the
    // reason, so one message can quote both.
    for (const Ignored& entry : ignored) {
        const auto game = SetUpLotto(kCatalogue[entry.game]);
        const StoredNumbers read = ReadMyNumbers(*game);
        EXPECT_TRUE(read.numbers.Empty()) << game->Key();
        EXPECT_EQ(read.ignored, entry.ignored) << game->Key();
        EXPECT_EQ(read.entry, entry.entry) << game->Key();
        EXPECT_EQ(read.refusal, entry.refusal) << game->Key();
    }
    // An empty entry and a missing one hold no numbers and no complaint.
    for (const std::size_t index : {std::size_t{0}, std::size_t{2}}) {
        const StoredNumbers read = ReadMyNumbers(*SetUpLotto(kCatalogue[index]));
        EXPECT_TRUE(read.numbers.Empty());
        EXPECT_EQ(read.ignored, StoredNumbers::Ignored::No);
    }
}

TEST(MyNumbersSettings, OneSaveWritesEveryChangedGameAndLeavesTheRestOfTheFile) {
    const std::string older = InstalledSettings();
    ProgramFolderWith folder(older);
    NumbersChoice choice;
    choice.Set("euromillions", {{7}, {}, {}, {}});
    choice.Set("uklotto", {});
    ASSERT_TRUE(choice.Save().Ok());
    // The installed text is kept byte for byte, and [mynumbers] is appended once. An empty choice
    // writes the key with an empty value rather than leaving it out.
    EXPECT_EQ(ReadBytes(folder.File()),
              older + "[mynumbers]\neuromillions=favourite 7\nuklotto=\n");
}

} // namespace
} // namespace numbrio::settings
