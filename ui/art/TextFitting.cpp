#include "ui/art/TextFitting.h"

#include "ui/common/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace numbrio::art {

QFont ArtFont(double pixelSize, bool bold, int stretch) {
    QFont font = SansFont(8.25, bold ? FontStyle::Bold : FontStyle::Regular);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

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

} // namespace

double LinePitch(const QFontMetricsF& metrics) {
    return metrics.height() * 0.9;
}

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

void DrawFittedText(QPainter& painter, const QRectF& box, const FittedText& fitted,
                    const QColor& colour, const QColor& shadow) {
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

} // namespace numbrio::art
