/*
 * Tests how the settings file's list of played games sets the order of the panels and each panel's
 * arranged top position. Each test points the settings at a file in a temporary folder, writes
 * that file's text, reads it back through the settings functions, and clears the location at the
 * end.
 */
#include "settings/PanelOrder.h"

#include "model/Catalogue.h"
#include "settings/SettingsLocation.h"

#include "PanelOrderCases.h"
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

// Keys in catalogue order; PlayedOrder returns indexes into this list, which the loop below turns
// back into keys.
std::vector<std::string> CatalogueKeys() {
    std::vector<std::string> keys;
    for (const GameRow& row : kCatalogue) {
        keys.emplace_back(row.key);
    }
    return keys;
}

TEST(PanelOrder, PlayedOrderIsWhereTheWindowPutsThePanels) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "Numbrio.ini";
    settings::UseSettingsLocation({file, settings::SettingsMode::ProgramFolder, {}});
    const std::vector<std::string> keys = CatalogueKeys();
    for (const testing::PanelOrderCase& c : testing::kPanelOrderCases) {
        // The same file is rewritten for every case, so each PlayedOrder call sees only that
        // case's text.
        WriteBytes(file, testing::PanelOrderFileText(c.edited));
        std::vector<std::string> order;
        for (const std::size_t game : settings::PlayedOrder(keys)) {
            order.push_back(keys[game]);
        }
        EXPECT_EQ(order, c.expected) << c.what;
    }
    // Clears the location set above so the next test does not start with it.
    settings::ForgetSettingsLocation();
}

TEST(PanelOrder, ArrangedTopCentresTheGroup) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "Numbrio.ini";
    settings::UseSettingsLocation({file, settings::SettingsMode::ProgramFolder, {}});
    WriteBytes(file, testing::SettingsFileText({"powerball", "uklotto", "play4"}));
    const std::vector<std::string> keys = CatalogueKeys();
    EXPECT_EQ(settings::CountPlayed(keys), 3);
    // Three played panels sit 840 apart, at 960, 1800 and 2640. A single one sits at 1800, where
    // the middle of three sits, so the group stays centred.
    EXPECT_EQ(settings::ArrangedTop("powerball", 3), 960);
    EXPECT_EQ(settings::ArrangedTop("uklotto", 3), 1800);
    EXPECT_EQ(settings::ArrangedTop("play4", 3), 2640);
    // A game missing from the file gets no position at all.
    EXPECT_EQ(settings::ArrangedTop("euromillions", 3), std::nullopt);
    EXPECT_EQ(settings::ArrangedTop("powerball", 1), 1800);
    settings::ForgetSettingsLocation();
}

} // namespace
} // namespace numbrio
