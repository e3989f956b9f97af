#pragma once

#include "platform/Links.h"

#include <QString>

#include <array>
#include <string_view>

namespace numbrio {

// One message of the promotion line and the page it leads to.
struct Promotion {
    std::string_view text; // UTF-8, as stored: "&&" stands for one "&"
    Link link;
};

inline constexpr int kPromoFirst = 1;
inline constexpr int kPromoLast = 27;

// Message n is entry n - 1.
const std::array<Promotion, kPromoLast>& PromotionTable();

// Characters of the text as stored ("&&" counts two, "£" one).
int StoredLength(const QString& text);
// What a caption with access-key markers shows: "&&" becomes "&" and a lone
// "&" before a character disappears.
QString CaptionForDisplay(const QString& text);
// Top of the promotion line in twips: a message starts kPromotionTopOfEmpty less
// kPromotionTwipsPerCharacter for each stored character, so longer ones start higher.
inline constexpr int kPromotionTopOfEmpty = 2100;
inline constexpr int kPromotionTwipsPerCharacter = 7;
int PromotionTop(const QString& text);

} // namespace numbrio
