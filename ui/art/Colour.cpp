/*
 * Turns perceptual OKLCH coordinates into sRGB colours and gives each game a colour of its own.
 * PerceptualColour goes through OKLab to linear RGB. It lowers chroma step by step until every
 * channel fits, then gamma-encodes the result. GameColour maps a game's logo number to a hue
 * spread round a wheel and hands it to PerceptualColour.
 */
#include "ui/art/Colour.h"

#include "model/Lotto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace numbrio::art {

namespace {

// The sRGB transfer curve: linear below a small threshold and a power curve above it.
double EncodeSrgb(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

} // namespace

QColor PerceptualColour(double lightness, double chroma, double hueDegrees) {
    const double hue = hueDegrees * std::numbers::pi / 180.0;
    // Each pass lowers chroma by 0.005, and the first colour whose three linear channels all lie
    // in 0 to 1 is returned.
    for (double c = chroma; c >= 0.0; c -= 0.005) {
        const double a = c * std::cos(hue);
        const double b = c * std::sin(hue);
        const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
        const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
        const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
        const std::array<double, 3> rgb{4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                                        -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                                        -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
        if (std::all_of(rgb.begin(), rgb.end(), [](double v) { return v >= 0.0 && v <= 1.0; })) {
            return QColor::fromRgbF(static_cast<float>(EncodeSrgb(rgb[0])),
                                    static_cast<float>(EncodeSrgb(rgb[1])),
                                    static_cast<float>(EncodeSrgb(rgb[2])));
        }
    }
    // If every chroma failed, the grey of that lightness is used; with a and b at zero, the linear
    // channels come out close to lightness cubed.
    const auto grey = static_cast<float>(EncodeSrgb(std::pow(lightness, 3)));
    return QColor::fromRgbF(grey, grey, grey);
}

QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

QColor GameColour(const Lotto& game) {
    const int logo = game.LogoNumber();
    const bool known = logo >= kFirstGameLogo && logo < kFirstGameLogo + kGames;
    // A logo outside the known range falls back to a place from a hash of the game's key, so such
    // a game still gets a place within the wheel.
    const int index = known ? logo - kFirstGameLogo
                            : static_cast<int>(std::hash<std::string>{}(game.Key()) % kGames);
    // Stepping 12 of 31 places round the colour wheel puts games with neighbouring
    // logos far apart. The wheel leaves out the olive yellows, which turn muddy this
    // dark, and alternate places take two lightnesses so close hues still differ.
    const int place = (index * 12) % kGames;
    // Hue runs from 130 to under 430 and is wrapped by fmod, so place 0 gives hue 130 at lightness
    // 0.44, and odd places take lightness 0.52.
    const double hue = 130.0 + 300.0 * place / kGames;
    return PerceptualColour(place % 2 == 0 ? 0.44 : 0.52, 0.12, std::fmod(hue, 360.0));
}

} // namespace numbrio::art
