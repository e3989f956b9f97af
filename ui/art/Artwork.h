#pragma once

#include "model/Catalogue.h"

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace numbrio {
class Lotto;
}

class QPainter;

// Every picture the program shows is painted here from the games' own data, so
// a panel's balls always sit exactly where its labels are and stay sharp at any scale.
namespace numbrio::art {

// The panel logo of a game at size, painted straight onto a panel wherever it shows,
// as often as it shows: one ball shape behind each label rectangle (given in panel
// pixels; the first MainBalls are main balls, the rest extra).
std::function<void(QPainter&)> PanelPainter(std::shared_ptr<const Lotto> game, QSize size,
                                            std::vector<QRect> ballRects);

// The main window's background picture at size, painted straight onto the window where
// it shows; link is the rectangle of the link that stands on a light plate of its own.
void PaintBackground(QPainter& painter, QSize size, const QRect& link);
// The light plate under that link, in the background's pixels, rim included.
QRect MoreInfoPlate(const QRect& link);

// The splash picture, also shown by the About window, at the given size in pixels. It
// is drawn on the splash window's grid (368 x 174 pixels) and stretched; on that grid the
// labels stand from labelsTop down on a light strip.
QPixmap SplashPicture(QSize size, int labelsTop);

// An entry of the Odds window's logo list, 66 x 50 pixels: the game's, or the
// syndicate's for nullptr. A game's Logo numbers its entry, 1 to kOddsLogoCount, the
// syndicate's being 1.
QPixmap OddsLogo(const Lotto* game);
inline constexpr int kOddsLogoCount = static_cast<int>(kGameCount) + 1;

// The syndicate's logo for the Odds window's syndicate panel.
QPixmap SyndicateLogo(QSize size);

// How a logo sets a game's name at 1x: its lines, their size in pixels, the font's
// stretch (100 is the normal width), and any further squeeze of the letters (1 is none).
struct NameSetting {
    QStringList lines;
    int pixelSize = 0;
    int stretch = 100;
    double squeeze = 1.0;
};
// Names are set no smaller than this, so that they read at 1x.
inline constexpr int kSmallestNamePixels = 11;
NameSetting PanelLogoNameSetting(const Lotto& game, QSize size,
                                 const std::vector<QRect>& ballRects);
NameSetting OddsLogoNameSetting(const Lotto& game);

// A picture that paint makes at size, painted once and afterwards taken from Qt's
// pixmap cache for as long as the cache keeps it: for pictures that a window shows
// the same at every opening. name tells the pictures apart.
QPixmap KeptPicture(const char* name, QSize size, QPixmap (*paint)(QSize));

// While it lives, pictures are painted for a screen of this pixel ratio (the one the
// window that shows them is on) rather than for the primary screen.
class PaintingRatio {
public:
    explicit PaintingRatio(double ratio);
    ~PaintingRatio();
    PaintingRatio(const PaintingRatio&) = delete;
    PaintingRatio& operator=(const PaintingRatio&) = delete;

private:
    double previous_;
};

} // namespace numbrio::art
