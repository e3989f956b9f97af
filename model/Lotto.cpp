#include "model/Lotto.h"

#include "model/MyNumbers.h"
#include "platform/RandomSource.h"

#include <algorithm>
#include <charconv>

namespace numbrio {

namespace {

const std::string kNoText;

bool IsTier(int n) {
    return n >= 1 && n <= Lotto::kTierCount;
}

} // namespace

void Lotto::SetLogo(std::string value) {
    logo_ = std::move(value);
    // Parsed here once: every picture of the game is chosen by this number.
    const std::size_t start = logo_.find_first_not_of(" \t");
    int number = 0;
    if (start != std::string::npos) {
        const char* first = logo_.data() + start;
        if (*first == '+') {
            ++first;
        }
        std::from_chars(first, logo_.data() + logo_.size(), number);
    }
    logoNumber_ = number;
}

const std::string& Lotto::Match(int n) const {
    return IsTier(n) ? match_[n - 1] : kNoText;
}

void Lotto::SetMatch(int n, std::string value) {
    if (IsTier(n)) {
        match_[n - 1] = std::move(value);
    }
}

const std::string& Lotto::Odds(int n) const {
    return IsTier(n) ? odds_[n - 1] : kNoText;
}

void Lotto::SetOdds(int n, std::string value) {
    if (IsTier(n)) {
        odds_[n - 1] = std::move(value);
    }
}

std::int16_t Lotto::MainBall(int n) const {
    return (n >= 1 && n <= kMainSlots) ? mainBall_[n - 1] : std::int16_t{0};
}

std::int16_t Lotto::ExtraBall(int n) const {
    return (n >= 1 && n <= kExtraSlots) ? extraBall_[n - 1] : std::int16_t{0};
}

void Lotto::ReleaseBalls() {
    ResetBalls();
    // A record the draw cannot serve would make the retry below wait forever;
    // it keeps its empty slots instead.
    if (!CanDraw()) {
        return;
    }

    // All seven slots are drawn whatever MainBalls says; FillSpareBalls then
    // overwrites the unused ones so that sorting leaves the real balls in front.
    Exclusions taken;
    taken.fill(kNoExclusion);
    Exclusions none;
    none.fill(kNoExclusion);
    for (int k = 0; k < kMainSlots; ++k) {
        mainBall_[k] = RandomBall(mainLower_, mainUpper_, mainDuplicate_ ? none : taken);
        if (k < kExclusions) {
            taken[k] = mainBall_[k];
        }
    }
    FillSpareBalls();
    if (sortBalls_) {
        SortMainBalls();
    }

    if (extraBalls_ > 0) {
        extraBall_[0] = RandomBall(extraLower_, extraUpper_, none);
        Exclusions first = none;
        first[0] = extraBall_[0];
        extraBall_[1] = RandomBall(extraLower_, extraUpper_, first);
        OrderExtraBalls();
    }
}

namespace {

// count numbers of pool, each once, uniformly: the first steps of a Fisher-Yates
// shuffle. One random number a ball and no retry, however many numbers are excluded.
void DrawFromPool(const NumberList& pool, int count, std::int16_t* out) {
    const auto last = static_cast<std::int32_t>(pool.size()) - 1;
    // Every catalogue pool fits a copy on the stack; a larger one keeps only the few
    // places the shuffle has exchanged.
    constexpr std::size_t kCopied = 128;
    if (pool.size() <= kCopied) {
        std::array<std::int16_t, kCopied> shuffled;
        std::copy(pool.begin(), pool.end(), shuffled.begin());
        for (std::int32_t place = 0; place < count; ++place) {
            const auto chosen = static_cast<std::size_t>(RandomWholeNumber(place, last));
            std::swap(shuffled[static_cast<std::size_t>(place)], shuffled[chosen]);
            out[place] = shuffled[static_cast<std::size_t>(place)];
        }
        return;
    }
    constexpr int kMostMoved = 2 * Lotto::kMainSlots;
    std::array<std::int32_t, kMostMoved> movedPlace{};
    std::array<std::int16_t, kMostMoved> movedValue{};
    int moved = 0;
    const auto at = [&](std::int32_t place) {
        for (int i = 0; i < moved; ++i) {
            if (movedPlace[i] == place) {
                return movedValue[i];
            }
        }
        return pool[static_cast<std::size_t>(place)];
    };
    const auto put = [&](std::int32_t place, std::int16_t value) {
        for (int i = 0; i < moved; ++i) {
            if (movedPlace[i] == place) {
                movedValue[i] = value;
                return;
            }
        }
        movedPlace[moved] = place;
        movedValue[moved] = value;
        ++moved;
    };
    for (std::int32_t place = 0; place < count; ++place) {
        const std::int32_t chosen = RandomWholeNumber(place, last);
        const std::int16_t picked = at(chosen);
        put(chosen, at(place));
        put(place, picked);
        out[place] = picked;
    }
}

} // namespace

void Lotto::ReleaseBalls(const NumberRule& rule) {
    const MyNumbers& numbers = rule.numbers_;
    // Without numbers of the player's the draw is the plain one, retries and all.
    if (numbers.Empty()) {
        ReleaseBalls();
        return;
    }
    ResetBalls();
    const auto mainDrawn = static_cast<int>(mainBalls_) - static_cast<int>(numbers.mainFavourites.size());
    const auto extraDrawn = static_cast<int>(extraBalls_) - static_cast<int>(numbers.extraFavourites.size());
    // A rule made for another game could ask for more than the slots or the pool hold.
    if (!CanDraw() || mainDuplicate_ || mainDrawn < 0 || extraDrawn < 0 || rule.mainPool_.size() < std::size_t(mainDrawn) ||
        rule.extraPool_.size() < std::size_t(extraDrawn)) {
        return;
    }
    std::copy(numbers.mainFavourites.begin(), numbers.mainFavourites.end(), mainBall_.begin());
    DrawFromPool(rule.mainPool_, mainDrawn, mainBall_.data() + numbers.mainFavourites.size());
    FillSpareBalls();
    if (sortBalls_) {
        SortMainBalls();
    }
    if (extraBalls_ > 0) {
        std::copy(numbers.extraFavourites.begin(), numbers.extraFavourites.end(), extraBall_.begin());
        DrawFromPool(rule.extraPool_, extraDrawn, extraBall_.data() + numbers.extraFavourites.size());
        OrderExtraBalls();
    }
}

bool Lotto::CanDraw() const {
    if (mainBalls_ < 1 || mainBalls_ > kMainSlots || extraBalls_ < 0 || extraBalls_ > kExtraSlots) {
        return false;
    }
    // -1 marks an unused exclusion, so a negative ball could never be excluded.
    if (mainLower_ < 0 || extraLower_ < 0 || mainLower_ > mainUpper_ || extraLower_ > extraUpper_) {
        return false;
    }
    // The bounds are 16-bit and non-negative here, so every number of the range
    // fits the 16-bit slots. What remains is enough numbers for the exclusions.
    const std::int32_t mainRange = std::int32_t{mainUpper_} - mainLower_ + 1;
    const std::int32_t extraRange = std::int32_t{extraUpper_} - extraLower_ + 1;
    if (!mainDuplicate_ && mainRange < kMainSlots) {
        return false;
    }
    return extraBalls_ == 0 || extraRange >= kExtraSlots;
}

void Lotto::ResetBalls() {
    mainBall_.fill(0);
    extraBall_.fill(0);
}

std::int16_t Lotto::RandomBall(std::int32_t lower, std::int32_t upper,
                               const Exclusions& exclusions) {
    for (;;) {
        // RandomWholeNumber reseeds before every attempt, retries included.
        const auto value = static_cast<std::int16_t>(RandomWholeNumber(lower, upper));
        if (std::find(exclusions.begin(), exclusions.end(), value) == exclusions.end()) {
            return value;
        }
    }
}

void Lotto::FillSpareBalls() {
    for (int k = kMainSlots; k >= 2; --k) {
        if (mainBalls_ < k) {
            mainBall_[k - 1] = mainUpper_;
        }
    }
}

void Lotto::SortMainBalls() {
    if (mainBalls_ <= 1) {
        return;
    }
    int pair = 0;
    while (pair < kMainSlots - 1) {
        if (mainBall_[pair] > mainBall_[pair + 1]) {
            SwapBalls(mainBall_[pair], mainBall_[pair + 1]);
            pair = 0;
        } else {
            ++pair;
        }
    }
}

void Lotto::OrderExtraBalls() {
    if (extraBalls_ < 2) {
        extraBall_[1] = extraUpper_;
    }
    while (extraBall_[0] > extraBall_[1]) {
        SwapBalls(extraBall_[0], extraBall_[1]);
    }
}

void Lotto::SwapBalls(std::int16_t& left, std::int16_t& right) {
    const std::int16_t held = left;
    left = right;
    right = held;
}

} // namespace numbrio
