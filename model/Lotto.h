#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace numbrio {

class NumberRule;

// One lottery game: its drawing parameters, its texts and prize tiers, and the
// nine ball slots of its most recent draw.
class Lotto {
public:
    static constexpr int kTierCount = 12;
    static constexpr int kMainSlots = 7;
    static constexpr int kExtraSlots = 2;

    const std::string& Key() const { return key_; }
    void SetKey(std::string value) { key_ = std::move(value); }
    const std::string& OddsOverall() const { return oddsOverall_; }
    void SetOddsOverall(std::string value) { oddsOverall_ = std::move(value); }
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string value) { picture_ = std::move(value); }
    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& Description() const { return description_; }
    void SetDescription(std::string value) { description_ = std::move(value); }
    const std::string& Rules() const { return rules_; }
    void SetRules(std::string value) { rules_ = std::move(value); }
    const std::string& Logo() const { return logo_; }
    void SetLogo(std::string value);
    // The picture number Logo names: its leading whole number, 0 when it has none.
    int LogoNumber() const { return logoNumber_; }
    const std::string& Country() const { return country_; }
    void SetCountry(std::string value) { country_ = std::move(value); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }

    // Tier n, 1 (top prize) to 12; other n read empty and are not written.
    const std::string& Match(int n) const;
    void SetMatch(int n, std::string value);
    const std::string& Odds(int n) const;
    void SetOdds(int n, std::string value);

    bool MainDuplicate() const { return mainDuplicate_; }
    void SetMainDuplicate(bool value) { mainDuplicate_ = value; }
    bool SortBalls() const { return sortBalls_; }
    void SetSortBalls(bool value) { sortBalls_ = value; }

    std::int16_t MainBalls() const { return mainBalls_; }
    void SetMainBalls(std::int16_t value) { mainBalls_ = value; }
    std::int16_t ExtraBalls() const { return extraBalls_; }
    void SetExtraBalls(std::int16_t value) { extraBalls_ = value; }
    std::int16_t MainLower() const { return mainLower_; }
    void SetMainLower(std::int16_t value) { mainLower_ = value; }
    std::int16_t MainUpper() const { return mainUpper_; }
    void SetMainUpper(std::int16_t value) { mainUpper_ = value; }
    std::int16_t ExtraLower() const { return extraLower_; }
    void SetExtraLower(std::int16_t value) { extraLower_ = value; }
    std::int16_t ExtraUpper() const { return extraUpper_; }
    void SetExtraUpper(std::int16_t value) { extraUpper_ = value; }

    // Slot n of the last draw, 1 to 7 (main) or 1 to 2 (extra); other n read 0.
    std::int16_t MainBall(int n) const;
    std::int16_t ExtraBall(int n) const;

    // Draws a new set of balls into all nine slots. A record whose parameters
    // cannot be drawn (counts, bounds or ranges out of bounds) gets nine zeros.
    void ReleaseBalls();
    // The same slots drawn under the player's numbers: the favourites are in the
    // line and the rest is drawn from the rule's allowed numbers alone, each draw
    // reseeded as above. The rule must have been made for this game.
    void ReleaseBalls(const NumberRule& rule);

private:
    static constexpr int kExclusions = 6;
    // Marks an exclusion place that excludes nothing; no ball is ever negative.
    static constexpr std::int16_t kNoExclusion = -1;
    using Exclusions = std::array<std::int16_t, kExclusions>;

    bool CanDraw() const;
    void ResetBalls();
    static std::int16_t RandomBall(std::int32_t lower, std::int32_t upper,
                                   const Exclusions& exclusions);
    void FillSpareBalls();
    void SortMainBalls();
    void OrderExtraBalls();
    static void SwapBalls(std::int16_t& left, std::int16_t& right);

    std::int16_t mainBalls_ = 0;
    std::int16_t extraBalls_ = 0;
    std::int16_t mainLower_ = 0;
    std::int16_t mainUpper_ = 0;
    std::int16_t extraLower_ = 0;
    std::int16_t extraUpper_ = 0;
    std::array<std::int16_t, kMainSlots> mainBall_{};
    std::array<std::int16_t, kExtraSlots> extraBall_{};
    bool mainDuplicate_ = false;
    bool sortBalls_ = false;
    std::string title_;
    std::string country_;
    std::string name_;
    std::string logo_;
    int logoNumber_ = 0;
    std::string rules_;
    std::string description_;
    std::string picture_;
    std::array<std::string, kTierCount> match_;
    std::array<std::string, kTierCount> odds_;
    std::string oddsOverall_;
    std::string key_;
};

} // namespace numbrio
