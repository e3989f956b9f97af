#pragma once

#include "model/Catalogue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Hand-edited settings files and the order, top to bottom, in which the main window
// shows their played panels: shared by the settings layer's test and the window's.
namespace numbrio::testing {

// One hand-edited game: its played flag and its place as stored, or no place entry.
struct PanelOrderEntry {
    std::string visible;
    std::optional<std::string> place;
};

struct PanelOrderCase {
    const char* what;
    std::map<std::string, PanelOrderEntry> edited;
    std::vector<std::string> expected;
};

// Every game not named is not played ("0" and "-1").
inline std::string PanelOrderFileText(const std::map<std::string, PanelOrderEntry>& edited) {
    std::string visible = "[lotteryvisible]\n";
    std::string order = "[lotteryorder]\n";
    for (const GameRow& row : kCatalogue) {
        const std::string key(row.key);
        const auto found = edited.find(key);
        const PanelOrderEntry entry = found == edited.end() ? PanelOrderEntry{"0", "-1"} : found->second;
        visible += key + "=" + entry.visible + "\n";
        if (entry.place) {
            order += key + "=" + *entry.place + "\n";
        }
    }
    return visible + "\n" + order;
}

inline const std::vector<PanelOrderCase> kPanelOrderCases = {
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

} // namespace numbrio::testing
