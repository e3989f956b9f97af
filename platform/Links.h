#pragma once

#include <string_view>

// Every web address the program opens, in one table. The syndicate and the
// publisher have not supplied their addresses yet, so all of them stand under
// the reserved example domain until they do.
namespace numbrio {

enum class Link {
    Publisher,
    SyndicateUkLotto,
    SyndicateRewards,
    SyndicateMatch5,
    PrizeAuction,
    SyndicateEuroMillions,
    WinEveryWeek,
    SyndicateRewardsMovie,
    SyndicateResults,
    SyndicateEmailResults,
    SyndicateGuestArea,
};

std::string_view LinkAddress(Link link);

// What the publisher-address labels show (not what they open: they open Link::Publisher).
inline constexpr std::string_view kPublisherDisplayAddress = "numbrio.example.com";

} // namespace numbrio
