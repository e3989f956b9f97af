#pragma once

#include "model/Catalogue.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace numbrio {
class Lotto;

// Geometry of the main window's lottery panels, in twips inside Picture1.
inline constexpr int kPanelLeft = 2760;
inline constexpr int kPanelFirstTop = 1800; // where a panel sits before any arrangement
inline constexpr int kPanelWidth = 5640;
inline constexpr int kPanelHeight = 780;
inline constexpr int kPanelSlotStep = 840; // one panel and the 60-twip gap below it
inline constexpr int kBallLabelWidth = 375;
inline constexpr int kBallLabelHeight = 255;

// Top left corner of one ball label, in twips inside its panel.
struct LabelPlace {
    int left;
    int top;
};

// One panel: the game it shows, the name of its ball label array, and where each
// label sits. The label count is the game's MainBalls + ExtraBalls.
struct PanelRow {
    std::string_view key;
    std::string_view labelArray;
    std::span<const LabelPlace> labels;
};

// The row of the game with this Key, or nullptr.
const PanelRow* FindPanelRow(std::string_view key);

// "<array>_<index>", the objectName of one ball label.
QString BallLabelName(const PanelRow& row, int index);
// The label rectangles of a panel in pixels inside the panel; the logo draws its
// balls behind exactly these.
std::vector<QRect> BallLabelRects(const PanelRow& row);

// The ball slot that label index shows: main balls first, then the extra balls.
std::int16_t BallForLabel(const Lotto& game, int index);

// Top of slot 0 when count games are played: the group of panels stays centred
// on the middle line of a lone panel at kPanelFirstTop, so each further panel
// lifts the group by half a slot. Any count but 1 to kMostPlayed gives 0.
constexpr int BaseTop(int count) {
    if (count < 1 || count > kMostPlayed) {
        return 0;
    }
    return kPanelFirstTop - (count - 1) * (kPanelSlotStep / 2);
}

} // namespace numbrio
