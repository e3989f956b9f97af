/*
 * Holds the promotion line's 27 messages, each with the link it opens, and the helpers that lay
 * one out. The texts are only marked for translation under the context "numbrio::Promotions", so a
 * caller must translate them with that same context. The caller then measures the translated text
 * with PromotionTop and shows it through CaptionForDisplay. Both take the text with its "&&"
 * markers still in place, so the position counts a doubled marker as two characters while the
 * label shows one.
 */
#include "ui/main/Promotions.h"

#include <QList>
#include <QtGlobal>

namespace numbrio {

namespace {

// QT_TRANSLATE_NOOP only marks a literal and yields it unchanged, so each view points at a string
// literal ending in a null; translate can then be handed text.data(). Message n is entry n - 1,
// for n from 1 to 27. Several messages share one link. The last entry's "&&" shows as a single
// "&".
const std::array<Promotion, kPromoLast> kPromotions{{
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "There is a way you can play the UK Lotto with an "
                                              "amazing 702% increased chance of scooping "
                                              "the JACKPOT!..."),
     Link::SyndicateUkLotto},
    {QT_TRANSLATE_NOOP("numbrio::Promotions",
                       "You can play the UK Lotto and EuroMillions - for FREE..."),
     Link::SyndicateRewards},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "You could win £1,000 - for FREE..."),
     Link::SyndicateMatch5},
    {QT_TRANSLATE_NOOP("numbrio::Promotions",
                       "You could drive away in a £38,000 Mercedes CLK - for FREE..."),
     Link::PrizeAuction},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "There is a way you can play the EuroMillions with a whopping 3600% increased chance of "
         "scooping the JACKPOT!..."),
     Link::SyndicateEuroMillions},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "You could win a £38,000 Mercedes CLK - for FREE..."),
     Link::PrizeAuction},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "There is a way to make the Lottery work for YOU..."),
     Link::SyndicateRewards},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "You can download a FREE eBook that tells you how to "
                                              "play the lottery - without buying any "
                                              "tickets!..."),
     Link::WinEveryWeek},
    {QT_TRANSLATE_NOOP("numbrio::Promotions",
                       "You can win a cash prize every single week - for FREE..."),
     Link::WinEveryWeek},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "You really can win a cash prize every single week - for FREE - when you play 'a smarter "
         "way'..."),
     Link::SyndicateRewardsMovie},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "Most lottery winners are in syndicates..."),
     Link::SyndicateResults},
    {QT_TRANSLATE_NOOP("numbrio::Promotions",
                       "You can receive your UK Lotto and EuroMillions results via email..."),
     Link::SyndicateEmailResults},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "There is a 'smarter way' to play two of the richest "
                                              "tax-free lotteries in the world - for "
                                              "FREE..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "There is a way to radically improve your odds of winning two of the richest tax-free "
         "lotteries in the world..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "You can turn the lottery into your own business that pays you a high residual income..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "Selecting less common groups of numbers gives you a "
                                              "greater chance of being the only person "
                                              "to win the jackpot..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "The odds of winning the jackpot may be huge, but you only need to win it once..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "Win a lottery cash prize every week - FREE..."),
     Link::WinEveryWeek},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "Don't pick numbers that have already won, especially not from recent draws..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP("numbrio::Promotions",
                       "Many players believe that some numbers are lucky and therefore more likely "
                       "to come up. Of "
                       "course that isn't true, but a lot of people play this way..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "Don't pick numbers based on an arithmetic sequence, such as 3, 6, 9, 12, or 01, 11, 21, "
         "31, "
         "41. People like number patterns - you would be stunned at how many people pick this way "
         "every week..."),
     Link::SyndicateGuestArea},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "Don't pick numbers according to a 'tip' service. Just imagine how many other people will "
         "use the same numbers..."),
     Link::SyndicateGuestArea},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "Don't pick numbers purely according to family birthdays. There can be 31 days at most in "
         "a "
         "month - which means an awful lot of people pick all their numbers in that range..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "Don't make a pattern on your playslip. Diagonal or straight lines, star shapes, boxes, "
         "zig-zags etc. THOUSANDS of people pick their numbers in this way..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP(
         "numbrio::Promotions",
         "When you play in an Syndira syndicate, your chances of winning a EuroMillions cash prize "
         "jumps from 1 in 24 to an amazing 1 in 4..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "When you play in an Syndira syndicate, your chances "
                                              "of winning a UK Lotto cash prize jumps "
                                              "from 1 in 54 to an incredible 1 in 13..."),
     Link::Publisher},
    {QT_TRANSLATE_NOOP("numbrio::Promotions", "You can play the UK National Lotto && EuroMillions "
                                              "with massively increased odds of winning "
                                              "- for FREE..."),
     Link::Publisher},
}};

} // namespace

// The reference is to a static array and stays valid for the whole run.
const std::array<Promotion, kPromoLast>& PromotionTable() {
    return kPromotions;
}

// Counts Unicode code points, not UTF-16 units, so "£" and a character outside the basic plane
// each count one. "&&" counts two, because markers are not removed first.
int StoredLength(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

// For example, "&File" becomes "File" and "A && B" becomes "A & B". "&&&x" gives "&x": the first
// pair leaves one "&", and the third "&" drops before "x". The result is never longer than the
// input, so the reserve covers it.
QString CaptionForDisplay(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "&" in the last position has no character after it, so it is kept as it stands.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i; // the marker itself is not shown; "&&" leaves the second one
        }
        shown.append(text[i]);
    }
    return shown;
}

// For example, "You could win £1,000 - for FREE..." has 34 stored characters, giving 2100 - 7 * 34
// = 1862. At 300 characters the top reaches 0, and any longer text gives a negative top, since
// nothing clamps it.
int PromotionTop(const QString& text) {
    return kPromotionTopOfEmpty - kPromotionTwipsPerCharacter * StoredLength(text);
}

} // namespace numbrio
