/*
 * Turns each game's place entry into panel Tops and the top-to-bottom order of the shown panels.
 * CountPlayed feeds BaseTop, ArrangedTop adds whole slots to it, and PlayedOrder sorts the shown
 * games by the resulting Top.
 */
#include "settings/PanelOrder.h"

#include "settings/SettingsLayout.h"

#include <algorithm>

namespace numbrio::settings {

std::int16_t CountPlayed(std::span<const std::string> gameKeys) {
    std::int16_t count = 0;
    for (const std::string& key : gameKeys) {
        if (CountsAsPlayed(key)) {
            ++count;
        }
    }
    return count;
}

std::optional<int> ArrangedTop(std::string_view gameKey, std::int16_t playedCount) {
    const std::optional<int> slot = ReadPanelSlot(gameKey);
    if (!slot) {
        return std::nullopt;
    }
    // Computed in 16 bits, as the window's Tops always were.
    return static_cast<std::int16_t>(BaseTop(playedCount) + kPanelSlotStep * *slot);
}

std::vector<std::size_t> PlayedOrder(std::span<const std::string> gameKeys) {
    const SettingsSnapshot snapshot;
    const std::int16_t played = CountPlayed(gameKeys);
    struct Shown {
        std::size_t game;
        int top;
    };
    std::vector<Shown> shown;
    for (std::size_t game = 0; game < gameKeys.size(); ++game) {
        // Which panels show comes from the played flag, while the count comes from the place
        // entries.
        if (ReadPlayedFlag(gameKeys[game])) {
            shown.push_back({game, ArrangedTop(gameKeys[game], played).value_or(kPanelFirstTop)});
        }
    }
    // The sort is stable, so games sharing a Top, such as several unmoved panels at
    // kPanelFirstTop, keep their catalogue order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& upper, const Shown& lower) { return upper.top < lower.top; });
    std::vector<std::size_t> order;
    order.reserve(shown.size());
    for (const Shown& entry : shown) {
        order.push_back(entry.game);
    }
    return order;
}

} // namespace numbrio::settings
