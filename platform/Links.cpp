/*
 * Maps each Link to its web address through a fixed table that has one entry for every enumerator.
 */
#include "platform/Links.h"

#include <array>
#include <utility>

namespace numbrio {

namespace {

// Every address carries the publisher's referral tag where the syndicate asks for one.
constexpr std::array<std::pair<Link, std::string_view>, 11> kAddresses{{
    {Link::Publisher, "https://www.syndira.example.com/?ref=numbrio"},
    {Link::SyndicateUkLotto, "https://www.syndira.example.com/uk-lotto/?ref=numbrio"},
    {Link::SyndicateRewards, "https://www.syndira.example.com/rewards/?ref=numbrio"},
    {Link::SyndicateMatch5, "https://www.syndira.example.com/match-5/?ref=numbrio"},
    {Link::PrizeAuction, "https://www.prize-auction.example.org/auction/mercedes-clk"},
    {Link::SyndicateEuroMillions, "https://www.syndira.example.com/euromillions/?ref=numbrio"},
    {Link::WinEveryWeek, "https://www.numbrio.example.com/win-every-week.html"},
    {Link::SyndicateRewardsMovie, "https://www.syndira.example.com/rewards/?ref=numbrio&movie=1"},
    {Link::SyndicateResults, "https://www.syndira.example.com/results/?ref=numbrio"},
    {Link::SyndicateEmailResults, "https://www.syndira.example.com/email-results/?ref=numbrio"},
    {Link::SyndicateGuestArea, "https://www.syndira.example.com/guest/?ref=numbrio"},
}};

} // namespace

std::string_view LinkAddress(Link link) {
    // A linear search is enough for a table of eleven entries.
    for (const auto& [key, address] : kAddresses) {
        if (key == link) {
            return address;
        }
    }
    // This line is only reached for a Link value outside the enumerators, for example one made by
    // a cast. Such a value gets the first entry, the publisher's address.
    return kAddresses.front().second;
}

} // namespace numbrio
