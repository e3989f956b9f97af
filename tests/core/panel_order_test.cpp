#include "settings/PanelOrder.h"

#include "model/Catalogue.h"
#include "settings/SettingsLocation.h"

#include "SettingsFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::TemporaryFolder;
using testing::WriteBytes;

// One hand-edited game: its played flag and its place as stored, or no place entry.
struct Entry {
    std::string visible;
    std::optional<std::string> place;
};

// Every game not named is not played ("0" and "-1").
std::string FileText(const std::map<std::string, Entry>& edited) {
    std::string visible = "[lotteryvisible]\n";
    std::string order = "[lotteryorder]\n";
    for (const GameRow& row : kCatalogue) {
        const std::string key(row.key);
        const auto found = edited.find(key);
        const Entry entry = found == edited.end() ? Entry{"0", "-1"} : found->second;
        visible += key + "=" + entry.visible + "\n";
        if (entry.place) {
            order += key + "=" + *entry.place + "\n";
        }
    }
    return visible + "\n" + order;
}

std::vector<std::string> CatalogueKeys() {
    std::vector<std::string> keys;
    for (const GameRow& row : kCatalogue) {
        keys.emplace_back(row.key);
    }
    return keys;
}

TEST(PanelOrder, PlayedOrderIsWhereTheWindowPutsThePanels) {
    struct Case {
        const char* what;
        std::map<std::string, Entry> edited;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"slots as the Options window writes them",
         {{"powerball", {"1", "0"}}, {"uklotto", {"1", "1"}}, {"play4", {"1", "2"}}},
         {"powerball", "uklotto", "play4"}},
        {"a slot twice: catalogue order between the two",
         {{"thunderball", {"1", "0"}}, {"euromillions", {"1", "1"}}, {"uklotto", {"1", "1"}}},
         {"thunderball", "uklotto", "euromillions"}},
        {"gaps between the slots",
         {{"powerball", {"1", "4"}}, {"uklotto", {"1", "2"}}, {"euromillions", {"1", "0"}}},
         {"euromillions", "uklotto", "powerball"}},
        // Three played: slot 0 at 960, slot 1 at 1800; slot 7 is not moved from 1800.
        {"a number above 4 stays where a new panel stands",
         {{"euromillions", {"1", "7"}}, {"uklotto", {"1", "0"}}, {"thunderball", {"1", "1"}}},
         {"uklotto", "euromillions", "thunderball"}},
        // Two counted (1380, 2220); the shown panel placed -1 is not moved from 1800.
        {"a shown panel placed as not played",
         {{"uklotto", {"1", "-1"}}, {"powerball", {"1", "0"}}, {"thunderball", {"1", "1"}}},
         {"powerball", "uklotto", "thunderball"}},
        {"a negative place other than -1",
         {{"uklotto", {"1", "-3"}}, {"powerball", {"1", "0"}}},
         {"powerball", "uklotto"}},
        {"a missing place reads as slot 0",
         {{"powerball", {"1", "1"}}, {"euromillions", {"1", std::nullopt}}},
         {"euromillions", "powerball"}},
        {"a fraction is not a slot",
         {{"powerball", {"1", "0"}}, {"uklotto", {"1", "1.5"}}, {"play4", {"1", "1"}}},
         {"powerball", "uklotto", "play4"}},
        {"a slot without a shown panel is left out",
         {{"powerball", {"0", "0"}}, {"uklotto", {"1", "1"}}},
         {"uklotto"}},
        // Six counted: the base is 0, so slot 5 (not moved) lands between slots 2 and 3.
        {"more than five played",
         {{"uklotto", {"1", "0"}}, {"euromillions", {"1", "1"}}, {"thunderball", {"1", "2"}},
          {"floridalotto", {"1", "3"}}, {"dailyplay", {"1", "4"}}, {"powerball", {"1", "5"}}},
         {"uklotto", "euromillions", "thunderball", "powerball", "floridalotto", "dailyplay"}},
    };
    const TemporaryFolder folder;
    const auto file = folder.Path() / "Numbrio.ini";
    settings::UseSettingsLocation({file, settings::SettingsMode::ProgramFolder, {}});
    const std::vector<std::string> keys = CatalogueKeys();
    for (const Case& c : cases) {
        WriteBytes(file, FileText(c.edited));
        std::vector<std::string> order;
        for (const std::size_t game : settings::PlayedOrder(keys)) {
            order.push_back(keys[game]);
        }
        EXPECT_EQ(order, c.expected) << c.what;
    }
    settings::ForgetSettingsLocation();
}

TEST(PanelOrder, ArrangedTopCentresTheGroup) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "Numbrio.ini";
    settings::UseSettingsLocation({file, settings::SettingsMode::ProgramFolder, {}});
    WriteBytes(file, testing::SettingsFileText({"powerball", "uklotto", "play4"}));
    const std::vector<std::string> keys = CatalogueKeys();
    EXPECT_EQ(settings::CountPlayed(keys), 3);
    EXPECT_EQ(settings::ArrangedTop("powerball", 3), 960);
    EXPECT_EQ(settings::ArrangedTop("uklotto", 3), 1800);
    EXPECT_EQ(settings::ArrangedTop("play4", 3), 2640);
    EXPECT_EQ(settings::ArrangedTop("euromillions", 3), std::nullopt);
    EXPECT_EQ(settings::ArrangedTop("powerball", 1), 1800);
    settings::ForgetSettingsLocation();
}

} // namespace
} // namespace numbrio
