#include "ui/art/Artwork.h"

#include "model/Catalogue.h"
#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace numbrio::art {

namespace {

// ---- Canvas -------------------------------------------------------------------------------

double gPaintingRatio = 0.0; // set by a PaintingRatio; 0 for the primary screen's

double ScreenRatio() {
    if (gPaintingRatio > 0.0) {
        return gPaintingRatio;
    }
    if (qGuiApp == nullptr || qGuiApp->primaryScreen() == nullptr) {
        return 1.0;
    }
    return std::max(1.0, qGuiApp->primaryScreen()->devicePixelRatio());
}

// A transparent pixmap of the given device-independent size, dense enough for the screen.
QPixmap NewCanvas(QSize size) {
    const double ratio = ScreenRatio();
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                         static_cast<int>(std::ceil(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void BeginPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// ---- Colours ------------------------------------------------------------------------------

double EncodeSrgb(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// A colour from perceptual lightness, chroma and hue (OKLCH). Hues at one lightness
// look equally bright, so every game's white name reads the same on its panel.
// Chroma is lowered until the colour fits the screen's gamut.
QColor PerceptualColour(double lightness, double chroma, double hueDegrees) {
    const double hue = hueDegrees * std::numbers::pi / 180.0;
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
    const auto grey = static_cast<float>(EncodeSrgb(std::pow(lightness, 3)));
    return QColor::fromRgbF(grey, grey, grey);
}

constexpr int kGames = static_cast<int>(kGameCount);
constexpr int kFirstGameLogo = 2;

// Shades of one ball kind: the glint, the body and the rim.
struct BallShades {
    QColor glint;
    QColor body;
    QColor rim;
};

const BallShades kMainBall{QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xF4, 0xF7),
                           QColor(0xA9, 0xB2, 0xC0)};
const BallShades kExtraBall{QColor(0xFF, 0xF7, 0xD0), QColor(0xFF, 0xCE, 0x3A),
                            QColor(0xC2, 0x85, 0x00)};
const BallShades kBlueBall{QColor(0xC9, 0xE2, 0xFF), QColor(0x3F, 0x86, 0xE8),
                           QColor(0x12, 0x3C, 0x8C)};
const BallShades kRedBall{QColor(0xFF, 0xD6, 0xD0), QColor(0xE8, 0x4A, 0x3C),
                          QColor(0x8E, 0x1B, 0x14)};

// The program's own colours: deep night blue, sea teal and a warm gold accent.
const QColor kNight(0x0A, 0x1C, 0x3A);
const QColor kDeepSea(0x0C, 0x3A, 0x5A);
const QColor kTeal(0x11, 0x5E, 0x78);
const QColor kGold(0xFF, 0xD0, 0x4A);
const QColor kPaper(0xF6, 0xF8, 0xFB);
const QColor kSyndicate(0x4A, 0x2B, 0x86);

QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// ---- Games ----------------------------------------------------------------------------------

// ---- Text -----------------------------------------------------------------------------------

QFont ArtFont(double pixelSize, bool bold = false, int stretch = QFont::Unstretched) {
    QFont font = SansFont(8.25, bold ? FontStyle::Bold : FontStyle::Regular);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct FittedText {
    QFont font;
    QStringList lines;
    double scaleX = 1.0; // below 1 only when even the smallest, narrowest letters are too wide
};

// One breakable piece of a name and what joins it to the piece before on one line;
// a line that breaks before a piece split off inside a word ends with a hyphen.
struct Piece {
    QString text;
    QString glue;
    bool hyphen = false;
};

// Where the long words of the games' names may be hyphenated, so that a name keeps a
// size that reads in a small logo rather than shrink to fit one long word on a line.
constexpr const char* kHyphenations[] = {
    "Cali-for-nia", "Colo-rado", "Con-nect-i-cut", "Flor-ida",    "Hoo-sier",
    "Illi-nois",    "Indi-ana",  "Louisi-ana",     "Massa-chu-setts", "Mega-bucks",
    "Mich-i-gan",   "Mis-souri", "Thun-der-ball",  "Wash-ing-ton", "Wis-con-sin",
};

// The piece split at the places where its word may be hyphenated, if any.
std::vector<Piece> Hyphenated(const Piece& piece) {
    for (const char* hyphenation : kHyphenations) {
        const QStringList syllables = QString::fromLatin1(hyphenation).split(QLatin1Char('-'));
        if (syllables.join(QString()) != piece.text) {
            continue;
        }
        std::vector<Piece> pieces{{syllables.front(), piece.glue, piece.hyphen}};
        for (qsizetype i = 1; i < syllables.size(); ++i) {
            pieces.push_back({syllables[i], QString(), true});
        }
        return pieces;
    }
    return {piece};
}

// Names break at blanks, after a hyphen or slash, and between the halves of a
// compound such as "EuroMillions", but never before a number; with hyphenate, also
// inside the long words that may be hyphenated.
std::vector<Piece> SplitIntoPieces(const QString& text, bool hyphenate) {
    std::vector<Piece> pieces;
    QString glue;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString current;
        for (int i = 0; i < word.size(); ++i) {
            const bool compound =
                i > 0 && word[i].isUpper() && word[i - 1].isLower() && !current.isEmpty();
            if (compound) {
                pieces.push_back({current, glue});
                glue.clear();
                current.clear();
            }
            current += word[i];
            if ((word[i] == QLatin1Char('-') || word[i] == QLatin1Char('/')) &&
                i + 1 < word.size()) {
                pieces.push_back({current, glue});
                glue.clear();
                current.clear();
            }
        }
        // A number stays with the word before it, as in "Lotto 47".
        bool number = false;
        current.toInt(&number);
        if (number && !pieces.empty() && glue == QLatin1String(" ")) {
            pieces.back().text += glue + current;
        } else {
            pieces.push_back({current, glue});
        }
        glue = QStringLiteral(" ");
    }
    if (!hyphenate) {
        return pieces;
    }
    std::vector<Piece> hyphenated;
    for (const Piece& piece : pieces) {
        for (Piece& part : Hyphenated(piece)) {
            hyphenated.push_back(std::move(part));
        }
    }
    return hyphenated;
}

struct LineSplit {
    QStringList lines;
    double widest = 1e9;
    int hyphens = 0;
};

// Sets the pieces in exactly lineCount lines: of the ways that fit maxWidth, the one
// with the fewest hyphens and then the narrowest widest line; the narrowest of all
// when none fits.
LineSplit BalancedLines(const std::vector<Piece>& pieces, const QFontMetricsF& metrics,
                        int lineCount, double maxWidth) {
    const int n = static_cast<int>(pieces.size());
    LineSplit best;
    bool bestFits = false;
    // Each of the n - 1 joints either breaks the line or not; names have only a few pieces.
    for (unsigned mask = 0; mask < (1u << std::max(0, n - 1)); ++mask) {
        if (std::popcount(mask) != lineCount - 1) {
            continue;
        }
        LineSplit split{{pieces.front().text}, 0, 0};
        for (int i = 1; i < n; ++i) {
            if ((mask >> (i - 1)) & 1u) {
                if (pieces[i].hyphen) {
                    split.lines.back() += QLatin1Char('-');
                    ++split.hyphens;
                }
                split.lines.append(pieces[i].text);
            } else {
                split.lines.back() += pieces[i].glue + pieces[i].text;
            }
        }
        for (const QString& line : split.lines) {
            split.widest = std::max(split.widest, metrics.horizontalAdvance(line));
        }
        const bool fits = split.widest <= maxWidth;
        const bool better =
            fits ? !bestFits || split.hyphens < best.hyphens ||
                       (split.hyphens == best.hyphens && split.widest < best.widest)
                 : !bestFits && split.widest < best.widest;
        if (better) {
            best = split;
            bestFits = fits;
        }
    }
    return best;
}

// Lines of fitted text stand a little closer than the font's own spacing.
double LinePitch(const QFontMetricsF& metrics) {
    return metrics.height() * 0.9;
}

// The widths a name may take before it has to get smaller: narrower letters keep
// their height, and still read well down to four fifths of their width.
constexpr std::array<int, 3> kStretches{QFont::Unstretched, 90, 80};

// The largest layout of the pieces that fits the box at minPixels or more; none when
// nothing fits.
std::optional<FittedText> FitPieces(const std::vector<Piece>& pieces, QSizeF box, int maxPixels,
                                    int minPixels, int maxLines, bool bold) {
    const int lineLimit = std::min<int>(maxLines, static_cast<int>(pieces.size()));
    // Narrow letters look a little smaller than wide ones, and every extra line costs a
    // little: the layout with the largest apparent size wins.
    std::optional<FittedText> best;
    double bestScore = -1.0;
    // No layout at a size can score more than the size itself.
    for (int pixels = maxPixels; pixels >= minPixels && pixels > bestScore; --pixels) {
        for (const int stretch : kStretches) {
            const QFont font = ArtFont(pixels, bold, stretch);
            const QFontMetricsF metrics(font);
            for (int lines = 1; lines <= lineLimit; ++lines) {
                if (lines * LinePitch(metrics) > box.height() + 0.5) {
                    break;
                }
                const LineSplit split = BalancedLines(pieces, metrics, lines, box.width());
                // A hyphen costs a little more than a line.
                const double score = pixels * std::sqrt(stretch / 100.0) - 0.3 * (lines - 1) -
                                     0.5 * split.hyphens;
                if (split.widest <= box.width() && score > bestScore) {
                    best = FittedText{font, split.lines, 1.0};
                    bestScore = score;
                }
            }
        }
    }
    return best;
}

// The largest font (maxPixels down to minPixels) at which the text fits the box in at
// most maxLines lines, in narrower letters where that keeps it larger; never cut. Long
// words are hyphenated only when the name fits no other way.
FittedText FitText(const QString& text, QSizeF box, int maxPixels, int minPixels, int maxLines,
                   bool bold) {
    const std::vector<Piece> whole = SplitIntoPieces(text, false);
    if (whole.empty()) {
        return {ArtFont(maxPixels, bold), {}, 1.0};
    }
    if (auto fitted = FitPieces(whole, box, maxPixels, minPixels, maxLines, bold)) {
        return *fitted;
    }
    const std::vector<Piece> pieces = SplitIntoPieces(text, true);
    if (auto fitted = FitPieces(pieces, box, maxPixels, minPixels, maxLines, bold)) {
        return *fitted;
    }
    // Too wide even so: squeeze the smallest, narrowest letters further rather than clip.
    const QFont font = ArtFont(minPixels, bold, kStretches.back());
    const QFontMetricsF metrics(font);
    int lines = std::min<int>(maxLines, static_cast<int>(pieces.size()));
    while (lines > 1 && lines * LinePitch(metrics) > box.height() + 0.5) {
        --lines;
    }
    const LineSplit split = BalancedLines(pieces, metrics, lines, box.width());
    return {font, split.lines, std::min(1.0, box.width() / std::max(1.0, split.widest))};
}

// Draws fitted text centred in the box, with a soft shadow below when given.
void DrawFittedText(QPainter& painter, const QRectF& box, const FittedText& fitted,
                    const QColor& colour, const QColor& shadow = QColor()) {
    const QFontMetricsF metrics(fitted.font);
    const double lineHeight = LinePitch(metrics);
    const double top = box.center().y() - lineHeight * fitted.lines.size() / 2.0;
    painter.save();
    painter.setFont(fitted.font);
    painter.translate(box.center().x(), 0);
    painter.scale(fitted.scaleX, 1.0);
    for (int i = 0; i < fitted.lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(fitted.lines[i]);
        const QPointF origin(-width / 2.0, top + i * lineHeight + metrics.ascent());
        if (shadow.isValid()) {
            painter.setPen(shadow);
            painter.drawText(origin + QPointF(0, 1), fitted.lines[i]);
        }
        painter.setPen(colour);
        painter.drawText(origin, fitted.lines[i]);
    }
    painter.restore();
}

// ---- Shapes ---------------------------------------------------------------------------------

// A glossy ball: a soft contact shadow, a sphere lit from the upper left, a fine rim.
void DrawBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades) {
    painter.save();
    painter.setPen(Qt::NoPen);
    QRadialGradient shadow(centre + QPointF(0, radius * 0.18), radius * 1.12);
    shadow.setColorAt(0.78, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, radius * 0.18), radius * 1.12, radius * 1.12);

    const QPointF light = centre + QPointF(-radius * 0.38, -radius * 0.45);
    QRadialGradient sphere(centre + QPointF(-radius * 0.12, -radius * 0.16), radius * 1.18, light);
    sphere.setColorAt(0.0, shades.glint);
    sphere.setColorAt(0.22, shades.glint);
    sphere.setColorAt(0.55, shades.body);
    sphere.setColorAt(0.86, shades.body.darker(108));
    sphere.setColorAt(1.0, shades.rim);
    painter.setBrush(sphere);
    painter.setPen(QPen(shades.rim.darker(125), 0.8));
    painter.drawEllipse(centre, radius, radius);

    // Light bouncing back from below keeps the lower edge from going flat.
    painter.setPen(Qt::NoPen);
    QRadialGradient bounce(centre + QPointF(0, radius * 0.95), radius * 0.7);
    bounce.setColorAt(0.0, WithAlpha(Qt::white, 70));
    bounce.setColorAt(1.0, WithAlpha(Qt::white, 0));
    painter.setBrush(bounce);
    painter.drawEllipse(centre, radius - 0.6, radius - 0.6);
    painter.restore();
}

// A ball with its number, for the splash and the logos.
void DrawNumberedBall(QPainter& painter, QPointF centre, double radius, const BallShades& shades,
                      const QString& number, const QColor& ink = QColor(0x1A, 0x1F, 0x2B)) {
    DrawBall(painter, centre, radius, shades);
    if (number.isEmpty()) {
        return;
    }
    painter.save();
    painter.setFont(ArtFont(radius * 0.95, true));
    painter.setPen(ink);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, number);
    painter.restore();
}

// A rounded plate shaded from top to bottom, with a fine dark border and an inner glint.
void DrawPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& colour) {
    painter.save();
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, colour.lighter(128));
    fill.setColorAt(0.5, colour);
    fill.setColorAt(1.0, colour.darker(135));
    painter.setBrush(fill);
    painter.setPen(QPen(colour.darker(190), 1.0));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    QLinearGradient glint(rect.topLeft(), rect.bottomLeft());
    glint.setColorAt(0.0, WithAlpha(Qt::white, 70));
    glint.setColorAt(0.5, WithAlpha(Qt::white, 0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(glint), 1.0));
    painter.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    painter.restore();
}

// A sunken groove the balls rest in.
void DrawTray(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.save();
    const double radius = rect.height() / 2.0;
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, WithAlpha(colour.darker(220), 150));
    fill.setColorAt(1.0, WithAlpha(colour.darker(150), 90));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect, radius, radius);
    QLinearGradient edge(rect.topLeft(), rect.bottomLeft());
    edge.setColorAt(0.0, WithAlpha(Qt::black, 60));
    edge.setColorAt(0.6, WithAlpha(Qt::black, 0));
    edge.setColorAt(1.0, WithAlpha(Qt::white, 60));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(edge), 1.0));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void DrawPlusSign(QPainter& painter, QPointF centre, double size, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour, size / 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre - QPointF(size / 2, 0), centre + QPointF(size / 2, 0));
    painter.drawLine(centre - QPointF(0, size / 2), centre + QPointF(0, size / 2));
    painter.restore();
}

// Faint ball outlines scattered from a fixed seed, so the picture is the same at every start.
void DrawBallConfetti(QPainter& painter, const QRectF& area, int count, int alpha, unsigned seed) {
    painter.save();
    unsigned state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const QPointF centre(area.left() + next() * area.width(),
                             area.top() + next() * area.height());
        const double radius = 5.0 + next() * 17.0;
        painter.setPen(QPen(WithAlpha(Qt::white, alpha), 1.0));
        painter.setBrush(WithAlpha(Qt::white, alpha / 3));
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

// Soft rays fanning out from a point behind the panels.
void DrawRays(QPainter& painter, QPointF origin, double length, int count, int alpha) {
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; i += 2) {
        const double a0 = 2 * std::numbers::pi * i / count;
        const double a1 = 2 * std::numbers::pi * (i + 1) / count;
        QPainterPath wedge(origin);
        wedge.lineTo(origin + QPointF(std::cos(a0), std::sin(a0)) * length);
        wedge.lineTo(origin + QPointF(std::cos(a1), std::sin(a1)) * length);
        wedge.closeSubpath();
        QRadialGradient fade(origin, length);
        fade.setColorAt(0.0, WithAlpha(Qt::white, alpha));
        fade.setColorAt(1.0, WithAlpha(Qt::white, 0));
        painter.setBrush(fade);
        painter.drawPath(wedge);
    }
    painter.restore();
}

// The program's night-sea backdrop shared by the main window and the splash.
void DrawBackdrop(QPainter& painter, const QRectF& area) {
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0.0, kNight);
    base.setColorAt(0.55, kDeepSea);
    base.setColorAt(1.0, kNight);
    painter.fillRect(area, base);
}

// The syndicate's emblem in a box of the given size: three balls joined in a ring
// above the name, on a violet plate.
void DrawSyndicateEmblem(QPainter& painter, const QRectF& box) {
    painter.save();
    DrawPlate(painter, box, std::min(box.width(), box.height()) * 0.16, kSyndicate);
    const double unit = std::min(box.width() / 66.0, box.height() / 50.0);
    // Three players' balls held together by one gold ring: the syndicate.
    const QPointF hub(box.center().x(), box.top() + box.height() * 0.36);
    const double reach = 8.0 * unit;
    const double radius = 5.6 * unit;
    painter.setPen(QPen(kGold, 1.6 * unit));
    painter.setBrush(WithAlpha(Qt::black, 40));
    painter.drawEllipse(hub, reach, reach);
    for (int i = 0; i < 3; ++i) {
        const double angle = std::numbers::pi * (-0.5 + 2.0 * i / 3.0);
        DrawBall(painter, hub + QPointF(std::cos(angle), std::sin(angle)) * reach, radius,
                 i == 0 ? kExtraBall : kMainBall);
    }
    const QRectF nameBox(box.left() + 3 * unit, box.top() + box.height() * 0.67,
                         box.width() - 6 * unit, box.height() * 0.30);
    const FittedText name = FitText(ToQString(kSyndicateTitle), nameBox.size(),
                                    static_cast<int>(12 * unit), 7, 1, true);
    DrawFittedText(painter, nameBox, name, Qt::white, WithAlpha(Qt::black, 110));
    painter.restore();
}

// ---- Layouts --------------------------------------------------------------------------------

// The light behind a picture's balls: a teal glow, rays fanning from its centre and
// faint confetti balls, in the picture's own pixels.
struct StageLight {
    QPointF centre;
    double glowRadius;
    int glowAlpha;
    double rayLength;
    int rayCount;
    int rayAlpha;
    int confettiCount;
    int confettiAlpha;
    unsigned confettiSeed;
};

void DrawStage(QPainter& painter, const QRectF& area, const StageLight& light) {
    painter.save();
    // Within the region being painted, when only part of the picture is.
    painter.setClipRect(area, Qt::IntersectClip);
    QRadialGradient glow(light.centre, light.glowRadius);
    glow.setColorAt(0.0, WithAlpha(kTeal, light.glowAlpha));
    glow.setColorAt(1.0, WithAlpha(kTeal, 0));
    painter.fillRect(area, glow);
    DrawRays(painter, light.centre, light.rayLength, light.rayCount, light.rayAlpha);
    DrawBallConfetti(painter, area, light.confettiCount, light.confettiAlpha, light.confettiSeed);
    painter.restore();
}

// The main window's background (593 x 297 pixels): the promotion column on the left,
// the stage of the panels right of its divider.
namespace background {
constexpr double kColumnInset = 8; // from the picture's edges
constexpr double kColumnWidth = 161;
constexpr double kCornerRadius = 8;
constexpr double kDividerX = 176.5;  // on a pixel's middle, so the line stays sharp
constexpr double kDividerInset = 16; // the divider fades out this far from top and bottom
constexpr double kStageLeft = 177;
// Behind the middle of the panels.
const StageLight kLight{{372, 148}, 250, 200, 420, 36, 16, 26, 22, 7u};
// "Did you know...?" heads the column, above the highest a message ever starts.
const QRectF kHeading(16, 14, 145, 26);
constexpr double kHeadingBallInset = 9;
constexpr double kHeadingBallRadius = 7.5;
constexpr double kHeadingTextInset = 23;
constexpr double kHeadingPixels = 13;
constexpr double kRuleY = 43.5;
// How far past its outline a shape's smoothed edge or a ball's shadow may reach, in pixels.
constexpr double kSoftEdge = 4;
// How far the rim of the light plate under a link reaches out of the link's rectangle
// (left, top, right, bottom) in pixels.
constexpr double kPlateLeft = 6;
constexpr double kPlateTop = 3;
constexpr double kPlateRight = 4;
constexpr double kPlateBottom = 3;
} // namespace background

// The splash picture, on the splash window's own grid (368 x 174 pixels): the dark
// stage above, the light strip for the address and version labels below.
namespace splash {
constexpr double kStripAboveLabels = 6; // the light strip starts this far above the labels
constexpr double kSeamAboveStrip = 1.5; // a gold seam over the strip's edge
constexpr double kSeamHeight = 2;
const StageLight kLight{{280, 70}, 170, 220, 320, 32, 18, 14, 18, 11u};
// Text baselines from the left edge and the top.
const QPointF kLotteryBaseline(20, 46);
constexpr double kLotteryPixels = 19;
const QPointF kNameBaseline(17, 91);
const QPointF kNameShadowOffset(1, 2);
constexpr double kNamePixels = 40;
constexpr double kNameGradientTop = 56;
constexpr double kNameGradientBottom = 96;
const QPointF kTaglineBaseline(20, 116);
constexpr double kTaglinePixels = 11;
} // namespace splash

} // namespace

// ---- Public pictures ------------------------------------------------------------------------

QColor GameColour(const Lotto& game) {
    const int logo = game.LogoNumber();
    const bool known = logo >= kFirstGameLogo && logo < kFirstGameLogo + kGames;
    const int index = known ? logo - kFirstGameLogo
                            : static_cast<int>(std::hash<std::string>{}(game.Key()) % kGames);
    // Stepping 12 of 31 places round the colour wheel puts games with neighbouring
    // logos far apart. The wheel leaves out the olive yellows, which turn muddy this
    // dark, and alternate places take two lightnesses so close hues still differ.
    const int place = (index * 12) % kGames;
    const double hue = 130.0 + 300.0 * place / kGames;
    return PerceptualColour(place % 2 == 0 ? 0.44 : 0.52, 0.12, std::fmod(hue, 360.0));
}

namespace {

constexpr double kPanelBallRadius = 16.5;

// A panel's name fills the space left of its first ball.
QRectF PanelNameBox(QSize size, const std::vector<QRect>& ballRects) {
    double firstBallLeft = size.width();
    for (const QRect& rect : ballRects) {
        firstBallLeft = std::min(firstBallLeft, QRectF(rect).center().x() - kPanelBallRadius);
    }
    return QRectF(7, 3, std::max(20.0, firstBallLeft - 7 - 7), size.height() - 6);
}

FittedText FitPanelName(const Lotto& game, const QRectF& nameBox) {
    return FitText(ToQString(game.Name()), nameBox.size(), 14, kSmallestNamePixels, 3, true);
}

// An odds logo's name stands above its row of small balls, with room for three lines.
const QRectF kOddsNameBox(4, 2, 58, 36);
constexpr double kOddsBallRadius = 4.5;

FittedText FitOddsName(const Lotto& game) {
    return FitText(ToQString(game.Name()), kOddsNameBox.size(), 12, kSmallestNamePixels, 3, true);
}

NameSetting SettingOf(const FittedText& fitted) {
    return {fitted.lines, fitted.font.pixelSize(), fitted.font.stretch(), fitted.scaleX};
}

// A game's panel logo; the name's fitting is worked out on the first painting and kept.
void PaintPanel(QPainter& painter, const Lotto& game, QSize size,
                const std::vector<QRect>& ballRects, std::optional<FittedText>& fittedName) {
    BeginPainting(painter);
    const QColor colour = GameColour(game);
    const QRectF frame(0, 0, size.width(), size.height());
    DrawPlate(painter, frame, 9.0, colour);

    constexpr double kBallRadius = kPanelBallRadius;
    const int mainCount = std::clamp<int>(game.MainBalls(), 0, static_cast<int>(ballRects.size()));

    // The grooves: one under the main balls, one under the extra balls.
    const auto trayOver = [&](int first, int last) {
        const QPointF a = QRectF(ballRects[first]).center();
        const QPointF b = QRectF(ballRects[last]).center();
        return QRectF(a.x() - kBallRadius - 2.5, a.y() - kBallRadius - 2.5,
                      b.x() - a.x() + 2 * kBallRadius + 5.0, 2 * kBallRadius + 5.0);
    };
    if (mainCount > 0) {
        DrawTray(painter, trayOver(0, mainCount - 1), colour);
    }
    const int lastIndex = static_cast<int>(ballRects.size()) - 1;
    if (lastIndex >= mainCount) {
        DrawTray(painter, trayOver(mainCount, lastIndex), colour);
        if (mainCount > 0) {
            const double gapLeft =
                QRectF(ballRects[mainCount - 1]).center().x() + kBallRadius + 2.5;
            const double gapRight = QRectF(ballRects[mainCount]).center().x() - kBallRadius - 2.5;
            if (gapRight - gapLeft >= 8.0) {
                DrawPlusSign(
                    painter,
                    QPointF((gapLeft + gapRight) / 2, QRectF(ballRects[mainCount]).center().y()),
                    std::min(9.0, gapRight - gapLeft - 4.0), WithAlpha(Qt::white, 220));
            }
        }
    }
    for (int i = 0; i <= lastIndex; ++i) {
        DrawBall(painter, QRectF(ballRects[i]).center(), kBallRadius,
                 i < mainCount ? kMainBall : kExtraBall);
    }

    const QRectF nameBox = PanelNameBox(size, ballRects);
    if (!fittedName) {
        fittedName = FitPanelName(game, nameBox);
    }
    DrawFittedText(painter, nameBox, *fittedName, Qt::white, WithAlpha(Qt::black, 120));
}

QRectF MoreInfoPlateF(const QRect& link) {
    using namespace background;
    return QRectF(link).adjusted(-kPlateLeft, -kPlateTop, kPlateRight, kPlateBottom);
}

} // namespace

std::function<void(QPainter&)> PanelPainter(std::shared_ptr<const Lotto> game, QSize size,
                                            std::vector<QRect> ballRects) {
    auto name = std::make_shared<std::optional<FittedText>>();
    return
        [game = std::move(game), size, ballRects = std::move(ballRects), name](QPainter& painter) {
            PaintPanel(painter, *game, size, ballRects, *name);
        };
}

QRect MoreInfoPlate(const QRect& link) {
    return MoreInfoPlateF(link).toAlignedRect();
}

void PaintBackground(QPainter& painter, QSize size, const QRect& link) {
    using namespace background;
    BeginPainting(painter);
    const QRectF area(0, 0, size.width(), size.height());
    // A new promotion message repaints the column alone: the stage's light and rays
    // are drawn only when the region being painted reaches them.
    const QRectF painted = painter.hasClipping() ? painter.clipBoundingRect() : area;
    DrawBackdrop(painter, area);

    // Behind the panels, kept off the promotion column.
    const QRectF stage(kStageLeft, 0, size.width() - kStageLeft, size.height());
    if (stage.intersects(painted)) {
        DrawStage(painter, stage, kLight);
    }

    // The promotion column: a dark card that keeps the white message readable.
    const QRectF column(kColumnInset, kColumnInset, kColumnWidth, size.height() - 2 * kColumnInset);
    painter.save();
    painter.setBrush(WithAlpha(QColor(0x04, 0x0E, 0x22), 150));
    painter.setPen(QPen(WithAlpha(Qt::white, 34), 1.0));
    painter.drawRoundedRect(column.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.restore();

    // The heading, the divider and the plate are drawn only where the painted region
    // reaches them (with room for their soft edges): a message repaints none of them.
    const auto reaches = [&painted](const QRectF& part) {
        return part.adjusted(-kSoftEdge, -kSoftEdge, kSoftEdge, kSoftEdge).intersects(painted);
    };
    // The heading's text may run long in a translation: the whole band above the rule.
    if (reaches(QRectF(0, 0, size.width(), kRuleY))) {
        DrawBall(painter, QPointF(kHeading.left() + kHeadingBallInset, kHeading.center().y()),
                 kHeadingBallRadius, kExtraBall);
        painter.save();
        painter.setFont(ArtFont(kHeadingPixels, true));
        painter.setPen(kGold);
        painter.drawText(kHeading.adjusted(kHeadingTextInset, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         QCoreApplication::translate("numbrio::art", "Did you know...?"));
        painter.restore();
        painter.save();
        QLinearGradient rule(QPointF(kHeading.left(), 0), QPointF(column.right(), 0));
        rule.setColorAt(0.0, WithAlpha(kGold, 170));
        rule.setColorAt(1.0, WithAlpha(kGold, 0));
        painter.setPen(QPen(QBrush(rule), 1.0));
        painter.drawLine(QPointF(kHeading.left(), kRuleY), QPointF(column.right(), kRuleY));
        painter.restore();
    }

    // A slim divider between the column and the panels.
    if (reaches(QRectF(kDividerX - 0.5, kDividerInset, 1, size.height() - 2 * kDividerInset))) {
        painter.save();
        QLinearGradient divider(QPointF(0, kDividerInset),
                                QPointF(0, size.height() - kDividerInset));
        divider.setColorAt(0.0, WithAlpha(Qt::white, 0));
        divider.setColorAt(0.5, WithAlpha(Qt::white, 70));
        divider.setColorAt(1.0, WithAlpha(Qt::white, 0));
        painter.setPen(QPen(QBrush(divider), 1.0));
        painter.drawLine(QPointF(kDividerX, kDividerInset),
                         QPointF(kDividerX, size.height() - kDividerInset));
        painter.restore();
    }

    // A light plate under "More info..." so the blue link reads on the dark picture; its
    // rim lies just outside the label.
    const QRectF moreInfo = MoreInfoPlateF(link);
    if (reaches(moreInfo)) {
        painter.save();
        painter.setBrush(kPaper);
        painter.setPen(QPen(WithAlpha(kGold, 220), 1.0));
        painter.drawRoundedRect(moreInfo.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                                kCornerRadius);
        painter.restore();
    }
}

QPixmap SplashPicture(QSize size, int labelsTop) {
    if (size.isEmpty()) {
        return {};
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    // Drawn on the splash window's own grid and stretched to the size asked for.
    const QSizeF design = QSizeF(TwipsSize(5520, 2610));
    painter.scale(size.width() / design.width(), size.height() / design.height());
    const double stripTop = labelsTop - splash::kStripAboveLabels;
    const QRectF top(0, 0, design.width(), stripTop);
    painter.save();
    painter.setClipRect(top);
    DrawBackdrop(painter, top);
    DrawStage(painter, top, splash::kLight);

    // A handful of numbered balls, as if just drawn.
    struct SplashBall {
        QPointF centre;
        double radius;
        const BallShades* shades;
        const char* number;
        bool lightInk;
    };
    const std::array<SplashBall, 6> balls{{{{236, 104}, 16, &kMainBall, "7", false},
                                           {{274, 66}, 21, &kMainBall, "19", false},
                                           {{318, 40}, 17, &kRedBall, "31", true},
                                           {{316, 96}, 23, &kMainBall, "42", false},
                                           {{352, 124}, 14, &kExtraBall, "5", false},
                                           {{232, 30}, 12, &kBlueBall, "11", true}}};
    for (const SplashBall& ball : balls) {
        DrawNumberedBall(painter, ball.centre, ball.radius, *ball.shades,
                         QString::fromLatin1(ball.number),
                         ball.lightInk ? QColor(Qt::white) : QColor(0x1A, 0x1F, 0x2B));
    }

    painter.setFont(ArtFont(splash::kLotteryPixels, false));
    painter.setPen(WithAlpha(Qt::white, 230));
    painter.drawText(splash::kLotteryBaseline,
                     QCoreApplication::translate("numbrio::art", "Lottery"));
    painter.setFont(ArtFont(splash::kNamePixels, true));
    QLinearGradient goldText(QPointF(0, splash::kNameGradientTop),
                             QPointF(0, splash::kNameGradientBottom));
    goldText.setColorAt(0.0, QColor(0xFF, 0xE9, 0x9A));
    goldText.setColorAt(1.0, QColor(0xF2, 0xB5, 0x1E));
    painter.setPen(WithAlpha(Qt::black, 110));
    painter.drawText(splash::kNameBaseline + splash::kNameShadowOffset,
                     QCoreApplication::translate("numbrio::art", "Numbrio"));
    painter.setPen(QPen(QBrush(goldText), 1));
    painter.drawText(splash::kNameBaseline, QCoreApplication::translate("numbrio::art", "Numbrio"));
    painter.setFont(ArtFont(splash::kTaglinePixels, false));
    painter.setPen(WithAlpha(Qt::white, 200));
    painter.drawText(
        splash::kTaglineBaseline,
        QCoreApplication::translate("numbrio::art", "Lucky numbers for %1 lotteries").arg(kGames));
    painter.restore();

    // The light strip for the address and version labels, with a gold seam.
    const QRectF strip(0, stripTop, design.width(), design.height() - stripTop);
    QLinearGradient paper(strip.topLeft(), strip.bottomLeft());
    paper.setColorAt(0.0, Qt::white);
    paper.setColorAt(1.0, QColor(0xE8, 0xED, 0xF3));
    painter.fillRect(strip, paper);
    painter.fillRect(
        QRectF(0, stripTop - splash::kSeamAboveStrip, design.width(), splash::kSeamHeight), kGold);
    return pixmap;
}

QPixmap OddsLogo(const Lotto* game) {
    const QSize size(66, 50);
    if (game == nullptr) {
        return SyndicateLogo(size);
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    const QRectF box(0, 0, size.width(), size.height());
    const QColor colour = GameColour(*game);
    DrawPlate(painter, box, 8, colour);
    DrawFittedText(painter, kOddsNameBox, FitOddsName(*game), Qt::white,
                   WithAlpha(Qt::black, 120));
    // A short row of balls: white for the main draw, gold when the game has extra balls.
    const double radius = kOddsBallRadius;
    const double y = size.height() - radius - 2.0;
    const double step = radius * 2.2;
    const bool extra = game->ExtraBalls() > 0;
    for (int i = 0; i < 3; ++i) {
        DrawBall(painter, QPointF(box.center().x() + (i - 1) * step, y), radius,
                 (extra && i == 2) ? kExtraBall : kMainBall);
    }
    return pixmap;
}

QPixmap SyndicateLogo(QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    QPixmap pixmap = NewCanvas(size);
    QPainter painter(&pixmap);
    BeginPainting(painter);
    DrawSyndicateEmblem(painter, QRectF(0, 0, size.width(), size.height()));
    return pixmap;
}

QPixmap KeptPicture(const char* name, QSize size, QPixmap (*paint)(QSize)) {
    const QString key = QStringLiteral("numbrio/%1/%2x%3@%4")
                            .arg(QLatin1String(name))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ScreenRatio());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = paint(size);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

PaintingRatio::PaintingRatio(double ratio) : previous_(std::exchange(gPaintingRatio, std::max(1.0, ratio))) {}

PaintingRatio::~PaintingRatio() { gPaintingRatio = previous_; }

NameSetting PanelLogoNameSetting(const Lotto& game, QSize size,
                                 const std::vector<QRect>& ballRects) {
    return SettingOf(FitPanelName(game, PanelNameBox(size, ballRects)));
}

NameSetting OddsLogoNameSetting(const Lotto& game) {
    return SettingOf(FitOddsName(game));
}

namespace {

// The vector file, rendered when a size is first asked for and kept for the run.
// It offers a desktop one size: asked for the sizes it has, a window system takes
// that one instead of rendering a whole range before the first window can show.
class RenderedOnceIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize pixels = size * scale;
        const QString key = QStringLiteral("%1x%2/%3/%4")
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(int(mode))
                                .arg(int(state));
        if (const auto found = rendered_.constFind(key); found != rendered_.constEnd()) {
            return *found;
        }
        QPixmap picture = Vector().pixmap(pixels, 1.0, mode, state);
        picture.setDevicePixelRatio(scale);
        rendered_.insert(key, picture);
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return size;
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return {QSize(kOfferedSide, kOfferedSide)};
    }
    QString key() const override { return QStringLiteral("RenderedOnceIconEngine"); }
    QIconEngine* clone() const override { return new RenderedOnceIconEngine(*this); }

private:
    // As large as a title bar or a task switcher shows it.
    static constexpr int kOfferedSide = 64;

    static const QIcon& Vector() {
        static const QIcon vector(QStringLiteral(":/numbrio/numbrio.svg"));
        return vector;
    }

    QHash<QString, QPixmap> rendered_;
};

} // namespace

void PrepareImageReading() {
    // Asking which formats can be read loads every plugin, and Qt keeps them loaded.
    Q_UNUSED(QImageReader::supportedImageFormats());
}

// One icon for the whole run, so that a size once rendered is found again rather
// than rendered anew by every window that shows it.
QIcon ProgramIcon() {
    static const QIcon icon(new RenderedOnceIconEngine);
    return icon;
}

} // namespace numbrio::art
