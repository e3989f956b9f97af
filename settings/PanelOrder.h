#pragma once

#include "model/Catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where the main window puts the panels of the played lotteries, read from the
// settings file: the one rule for the window's arrangement and for every other
// front end that lists the played lotteries in the window's order.
namespace numbrio::settings {

// Panel Tops in twips inside the window's picture.
inline constexpr int kPanelFirstTop = 1800; // where a panel sits before any arrangement
inline constexpr int kPanelSlotStep = 840;  // one panel and the 60-twip gap below it

// Top of slot 0 when count games are played: the group of panels stays centred
// on the middle line of a lone panel at kPanelFirstTop, so each further panel
// lifts the group by half a slot. Any count but 1 to kMostPlayed gives 0.
constexpr int BaseTop(int count) {
    if (count < 1 || count > kMostPlayed) {
        return 0;
    }
    return kPanelFirstTop - (count - 1) * (kPanelSlotStep / 2);
}

// How many games the file counts as played: every game whose place is not the
// place of a game not played.
std::int16_t CountPlayed(std::span<const std::string> gameKeys);

// The Top the arrangement gives the game's panel when playedCount games are
// played; nothing when the arrangement leaves the panel where it is (a place
// that is not exactly a slot 0 to 4).
std::optional<int> ArrangedTop(std::string_view gameKey, std::int16_t playedCount);

// The games whose panels show (indexes into gameKeys, which is in catalogue
// order), top to bottom as a window that has just opened shows them: a panel
// the arrangement does not move stays at kPanelFirstTop, and panels at the same
// Top go in catalogue order.
std::vector<std::size_t> PlayedOrder(std::span<const std::string> gameKeys);

} // namespace numbrio::settings
