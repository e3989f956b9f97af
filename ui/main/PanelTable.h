#pragma once

#include "model/Catalogue.h"
#include "settings/PanelOrder.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace numbrio {
class Lotto;

// Geometry of the main window's lottery panels, in twips inside the window's background picture.
inline constexpr int kPanelLeft = 2760;
inline constexpr int kPanelWidth = 5640;
inline constexpr int kPanelHeight = 780;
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

// The draw as a screen reader says it: "5, 10, 27, 30, 35, 44, bonus 11"; before the
// first draw, "not drawn yet".
QString NumbersAsWords(const Lotto& game, bool drawn);

// A new draw as a screen reader announces it: "National Lotto: 2, 14, 23, 31, 35, 45."
QString DrawAsSaid(const Lotto& game);

using settings::BaseTop;
using settings::kPanelFirstTop;
using settings::kPanelSlotStep;

} // namespace numbrio
