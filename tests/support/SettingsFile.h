#pragma once

#include "model/Catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace numbrio::testing {

// A complete settings file as installed: every game of the catalogue in both game
// sections, the played ones at their places in the order given, then "odds" and
// "league".
inline std::string SettingsFileText(const std::vector<std::string_view>& playedInOrder,
                                    std::string_view viewAll = "0", std::string_view sortBy = "0") {
    auto place = [&](std::string_view key) {
        for (std::size_t i = 0; i < playedInOrder.size(); ++i) {
            if (playedInOrder[i] == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    std::string text = "[lotteryvisible]\n";
    for (const GameRow& game : kCatalogue) {
        text += std::string(game.key) + "=" + (place(game.key) >= 0 ? "1" : "0") + "\n";
    }
    text += "\n[lotteryorder]\n";
    for (const GameRow& game : kCatalogue) {
        text += std::string(game.key) + "=" + std::to_string(place(game.key)) + "\n";
    }
    text += "\n[odds]\nviewall=" + std::string(viewAll) +
            "\n\n[league]\nsortby=" + std::string(sortBy) + "\n";
    return text;
}

} // namespace numbrio::testing
