#include "settings/SettingsLayout.h"

#include "platform/ProgramFolder.h"
#include "settings/modCommon_INI.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

namespace numbrio::settings {
namespace {

using numbrio::testing::ReadBytes;
using numbrio::testing::TemporaryFolder;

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

TEST(SettingsShorthands, ReadAndWriteTheFileInTheProgramFolder) {
    TemporaryFolder folder;
    SetProgramFolderOverride(folder.Path());
    EXPECT_EQ(Read(kSectionLeague, kKeySortBy), "");
    Write(kSectionLeague, kKeySortBy, "1");
    EXPECT_EQ(ReadBytes(folder / "Numbrio.ini"), "[league]\nsortby=1\n");
    EXPECT_EQ(Read(kSectionLeague, kKeySortBy), "1");
    SetProgramFolderOverride({});
}

struct Conversion {
    const char* text;
    double number;
    std::int16_t whole;
    bool flag;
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
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Conversions,
    ::testing::Values(
        Conversion{"", 0, 0, false}, Conversion{"0", 0, 0, false}, Conversion{"1", 1, 1, true},
        Conversion{"-1", -1, -1, true}, Conversion{"4", 4, 4, true}, Conversion{"+3", 3, 3, true},
        Conversion{"  \t 2", 2, 2, true}, Conversion{"1.5abc", 1.5, 2, true},
        Conversion{"2.5", 2.5, 2, true}, Conversion{"-2.5", -2.5, -2, true},
        Conversion{"0.4", 0.4, 0, true}, Conversion{".5", 0.5, 0, true},
        Conversion{"-.5", -0.5, 0, true}, Conversion{"7.", 7, 7, true},
        Conversion{"abc", 0, 0, false}, Conversion{"-", 0, 0, false}, Conversion{".", 0, 0, false},
        Conversion{"- 1", 0, 0, false}, Conversion{"1e3", 1, 1, true},
        Conversion{"12 34", 12, 12, true}, Conversion{"-0", 0, 0, false},
        Conversion{"0x10", 0, 0, false}, Conversion{"40000", 40000, 32767, true},
        Conversion{"-40000", -40000, -32768, true}, Conversion{"32767.4", 32767.4, 32767, true},
        Conversion{"-32768.5", -32768.5, -32768, true}));

TEST(Conversions, HugeNumbersStayInRange) {
    const std::string huge(400, '9');
    EXPECT_EQ(ToWholeNumber(huge), std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(ToWholeNumber("-" + huge), std::numeric_limits<std::int16_t>::min());
    EXPECT_TRUE(ToFlag(huge));
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ToWholeNumber(tiny), 0);
    EXPECT_FALSE(ToFlag(tiny));
}

// The settings file installed with the program must already meet the layout's
// invariants, since the program has no defaults of its own.
TEST(InstalledSettingsFile, MeetsTheLayout) {
    constexpr std::array<const char*, 31> kGameKeys{
        "uklotto",   "euromillions",  "thunderball",  "floridalotto", "dailyplay",  "megamoney",
        "fantasy5",  "texaslotto",    "megamillions", "play4",        "superlotto", "pick",
        "bc49",      "649",           "colorado",     "connecticut",  "illinois",   "indiana",
        "louisiana", "massachusetts", "michigan",     "missouri",     "newjersey",  "newyork",
        "oregon",    "quebec",        "megabucks",    "hotlotto",     "powerball",  "washington",
        "wisconsin"};
    const std::filesystem::path file =
        std::filesystem::path(NUMBRIO_SOURCE_DIR) / "assets" / "Numbrio.ini";
    ASSERT_TRUE(std::filesystem::is_regular_file(file));

    std::set<int> places;
    int played = 0;
    for (const char* key : kGameKeys) {
        SCOPED_TRACE(key);
        const std::string visible = ReadSetting(kSectionVisible, key, file);
        const std::string order = ReadSetting(kSectionOrder, key, file);
        ASSERT_TRUE(visible == "0" || visible == "1");
        ASSERT_FALSE(order.empty());
        const int place = ToWholeNumber(order);
        ASSERT_EQ(std::to_string(place), order);
        EXPECT_EQ(visible == "1", place >= 0 && place <= 4);
        if (visible == "1") {
            ++played;
            EXPECT_TRUE(places.insert(place).second) << "place " << place << " twice";
        } else {
            EXPECT_EQ(order, "-1");
        }
    }
    EXPECT_LE(played, 5);
    EXPECT_EQ(static_cast<int>(places.size()), played);
    if (!places.empty()) {
        EXPECT_EQ(*places.rbegin(), played - 1) << "places have a gap";
    }
    const std::string viewAll = ReadSetting(kSectionOdds, kKeyViewAll, file);
    const std::string sortBy = ReadSetting(kSectionLeague, kKeySortBy, file);
    EXPECT_TRUE(viewAll == "0" || viewAll == "1");
    EXPECT_TRUE(sortBy == "0" || sortBy == "1");

    // The first choice: three lotteries in a set order, list only the played ones, by odds.
    EXPECT_EQ(ReadSetting(kSectionOrder, "uklotto", file), "0");
    EXPECT_EQ(ReadSetting(kSectionOrder, "euromillions", file), "1");
    EXPECT_EQ(ReadSetting(kSectionOrder, "powerball", file), "2");
    EXPECT_EQ(viewAll, "0");
    EXPECT_EQ(sortBy, "0");
}

} // namespace
} // namespace numbrio::settings
