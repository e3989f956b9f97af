#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window geometry is written in twips (1440 per inch). One conversion serves every
// window: 15 twips make one device-independent pixel; Qt scales for dense screens.
namespace numbrio {

constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr QPoint TwipsPoint(int left, int top) {
    return {Twips(left), Twips(top)};
}
constexpr QSize TwipsSize(int width, int height) {
    return {Twips(width), Twips(height)};
}
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}

} // namespace numbrio
