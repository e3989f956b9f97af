#pragma once

#include "model/MyNumbers.h"
#include "settings/SettingsLayout.h"

#include <QString>

// The player's numbers in the window's words, each through tr().
namespace numbrio {

// "EuroMillions needs 5 main numbers; only 4 are left after your exclusions."; empty for none.
QString RefusalText(const Lotto& game, const NumbersRefusal& refusal);
// "Your numbers for EuroMillions in the settings file are ignored: ..."; empty when
// the entry was taken.
QString IgnoredNumbersText(const Lotto& game, const settings::StoredNumbers& stored);

// "Your lines now come from 3,645,720 of 76,275,360 combinations."
QString CombinationsText(const Lotto& game, const MyNumbers& numbers);
// "2 favourites, 5 excluded", "1 favourite", "1 excluded"; empty for none.
QString NumbersSummaryText(const MyNumbers& numbers);

} // namespace numbrio
