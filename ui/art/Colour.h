#pragma once

#include "model/Catalogue.h"

#include <QColor>

namespace numbrio {
class Lotto;
}

// The colours of the pictures: the program's own, the balls' and each game's.
namespace numbrio::art {

inline constexpr int kGames = static_cast<int>(kGameCount);
inline constexpr int kFirstGameLogo = 2;

// Shades of one ball kind: the glint, the body and the rim.
struct BallShades {
    QColor glint;
    QColor body;
    QColor rim;
};

inline const BallShades kMainBall{QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xF4, 0xF7),
                           QColor(0xA9, 0xB2, 0xC0)};
inline const BallShades kExtraBall{QColor(0xFF, 0xF7, 0xD0), QColor(0xFF, 0xCE, 0x3A),
                            QColor(0xC2, 0x85, 0x00)};
inline const BallShades kBlueBall{QColor(0xC9, 0xE2, 0xFF), QColor(0x3F, 0x86, 0xE8),
                           QColor(0x12, 0x3C, 0x8C)};
inline const BallShades kRedBall{QColor(0xFF, 0xD6, 0xD0), QColor(0xE8, 0x4A, 0x3C),
                          QColor(0x8E, 0x1B, 0x14)};

// The program's own colours: deep night blue, sea teal and a warm gold accent.
inline const QColor kNight(0x0A, 0x1C, 0x3A);
inline const QColor kDeepSea(0x0C, 0x3A, 0x5A);
inline const QColor kTeal(0x11, 0x5E, 0x78);
inline const QColor kGold(0xFF, 0xD0, 0x4A);
inline const QColor kPaper(0xF6, 0xF8, 0xFB);
inline const QColor kSyndicate(0x4A, 0x2B, 0x86);

// A colour from perceptual lightness, chroma and hue (OKLCH). Hues at one lightness
// look equally bright, so every game's white name reads the same on its panel.
// Chroma is lowered until the colour fits the screen's gamut.
QColor PerceptualColour(double lightness, double chroma, double hueDegrees);

// The colour with the given alpha.
QColor WithAlpha(QColor colour, int alpha);

// A game's own colour, shared by its panel and its small logo.
QColor GameColour(const Lotto& game);

} // namespace numbrio::art
