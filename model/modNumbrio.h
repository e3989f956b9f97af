#pragma once

#include "model/Lotto.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numbrio {

// The title that stands for the advertised syndicate in lists and selections.
inline constexpr std::string_view kSyndicateTitle = "Syndira";

// The 31 games in catalogue order; filled by CreateLotteries and never reordered.
extern std::vector<std::shared_ptr<Lotto>> gLotteries;

// Title of the game whose pop-up menu is open, "Syndira" otherwise.
extern std::string gSelectedLottery;

// Builds every game from the catalogue tables, gLotteries and the handles.
void CreateLotteries();

// The handle gLotto_<key>: the same record as the game's entry in gLotteries,
// or nullptr for a key the catalogue does not know (or before CreateLotteries).
std::shared_ptr<Lotto> gLotto(std::string_view key);

} // namespace numbrio
