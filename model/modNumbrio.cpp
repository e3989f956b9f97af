/*
 * Builds the list of games from the catalogue rows and finds a game by its key with a linear
 * search over that list.
 */
#include "model/modNumbrio.h"

#include "model/Catalogue.h"

namespace numbrio {

std::vector<std::shared_ptr<Lotto>> gLotteries;
std::string gSelectedLottery;

void CreateLotteries() {
    gSelectedLottery = std::string(kSyndicateTitle);
    std::vector<std::shared_ptr<Lotto>> lotteries;
    lotteries.reserve(kCatalogue.size());
    for (const GameRow& row : kCatalogue) {
        lotteries.push_back(SetUpLotto(row));
    }
    // The list is built aside and moved in whole, so gLotteries changes only once every game is
    // set up.
    gLotteries = std::move(lotteries);
}

std::shared_ptr<Lotto> gLotto(std::string_view key) {
    for (const auto& lotto : gLotteries) {
        if (lotto->Key() == key) {
            return lotto;
        }
    }
    return nullptr;
}

} // namespace numbrio
