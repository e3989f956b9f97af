/*
 * Maps each use of the settings file onto its section and key and converts the stored text. Every
 * read goes through Read, which passes the current settings path to ReadSetting. Every write goes
 * through Store, which refuses an installed file before calling WriteSettings. The number
 * conversions read only the plain leading decimal form, and the readers pick the one that matches
 * how each window reads the entry.
 */
#include "settings/SettingsLayout.h"

#include "model/Catalogue.h"

#include "platform/FileSystem.h"
#include "settings/SettingsLocation.h"
#include "settings/modCommon_INI.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace numbrio::settings {

namespace {

// The layout of the file: the only place that names its sections, keys and values.
constexpr std::string_view kSectionVisible = "lotteryvisible"; // key: game Key
constexpr std::string_view kSectionOrder = "lotteryorder";     // key: game Key
constexpr std::string_view kSectionOdds = "odds";
constexpr std::string_view kKeyViewAll = "viewall";
constexpr std::string_view kSectionLeague = "league";
constexpr std::string_view kKeySortBy = "sortby";

constexpr std::string_view kSectionNumbers = "mynumbers"; // key: game Key

constexpr std::string_view kPlayed = "1";
constexpr std::string_view kNotPlayed = "0";
// The number and its text must agree, because AddNotPlayed writes the text and CountsAsPlayed
// reads it back as a number.
constexpr int kPlaceNotPlayed = -1;
constexpr std::string_view kPlaceNotPlayedText = "-1";
constexpr std::string_view kListAll = "1";
constexpr std::string_view kListPlayedOnly = "0";
// Read values are compared as doubles against ToNumber, while writes use the text forms below.
constexpr double kSortByOdds = 0;
constexpr double kSortByLottery = 1;
constexpr std::string_view kSortByOddsText = "0";
constexpr std::string_view kSortByLotteryText = "1";
constexpr std::string_view kSectionLines = "lines";
constexpr std::string_view kKeyKeep = "keep";
constexpr std::string_view kKeyRetention = "retention";
constexpr std::string_view kKeep = "1";
constexpr std::string_view kDoNotKeep = "0";

std::string Read(std::string_view section, std::string_view key) {
    return ReadSetting(section, key, SettingsFilePath());
}

// The installed file is the package's: it is read, never written.
WriteResult Store(std::span<const SettingEntry> entries, const WaitNotice& waiting) {
    // A null choice means no location was chosen, so writes go to SettingsFilePath. In Installed
    // mode the error of the first unusable location is reported, or 0 when none was recorded.
    if (const SettingsLocation* chosen = ChosenSettingsLocation();
        chosen != nullptr && chosen->mode == SettingsMode::Installed) {
        return {WriteFailure::NoUserFolder, chosen->unusable.empty() ? 0 : chosen->unusable.front().error};
    }
    return WriteSettings(entries, SettingsFilePath(), waiting);
}

} // namespace

// The snapshot is held for the scope's whole life, which is what lets later reads reuse one parse.
SettingsReadScope::SettingsReadScope() : snapshot_(ProgramIniCache()) {}

double ToNumber(std::string_view text) {
    // Only spaces and tabs are skipped, so empty or all-blank text reads as 0.
    std::size_t position = text.find_first_not_of(" \t");
    if (position == std::string_view::npos) {
        return 0.0;
    }
    text.remove_prefix(position);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only the plain form: digits with an optional fraction, no exponent.
    position = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        ++position;
    }
    const std::size_t wholeDigits = position;
    std::size_t fractionDigits = 0;
    // A '.' followed by no digit is left out, so "5." parses as "5". ".5" has no whole digit but
    // one fraction digit and reads as 0.5.
    if (position < text.size() && text[position] == '.') {
        while (position + 1 + fractionDigits < text.size() &&
               text[position + 1 + fractionDigits] >= '0' &&
               text[position + 1 + fractionDigits] <= '9') {
            ++fractionDigits;
        }
        position += fractionDigits > 0 ? 1 + fractionDigits : 0;
    }
    // Text like "abc", "+" or "." reads as 0.
    if (wholeDigits == 0 && fractionDigits == 0) {
        return 0.0;
    }

    double magnitude = 0.0;
    // Only the counted characters are parsed. For example, "  -12.5x" is trimmed to "12.5", which
    // gives 12.5 and then -12.5.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + position, magnitude, std::chars_format::fixed);
    // A very long run of fraction digits under a zero whole part underflows to 0, while a huge
    // whole part becomes infinity.
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: too large, unless every whole digit is zero.
        const bool large =
            text.substr(0, wholeDigits).find_first_not_of('0') != std::string_view::npos;
        magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::int16_t ToWholeNumber(std::string_view text) {
    // Under the default rounding mode, "2.5" gives 2 and "3.5" gives 4. "40000" and infinity clamp
    // to 32767.
    const double rounded = std::nearbyint(ToNumber(text));
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (rounded <= kLowest) {
        return std::numeric_limits<std::int16_t>::min();
    }
    if (rounded >= kHighest) {
        return std::numeric_limits<std::int16_t>::max();
    }
    return static_cast<std::int16_t>(rounded);
}

bool ToFlag(std::string_view text) {
    return ToNumber(text) != 0.0;
}

// This accepts one sign and then an optional '.' before a required digit. So "-.5" holds a number,
// while "." and "+x" do not.
bool HoldsNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(start);
    if (text.front() == '+' || text.front() == '-') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// This differs from IsListedAsPlayed on fractions: "0.4" is a true flag, but it rounds to 0 and so
// is not listed as played.
bool ReadPlayedFlag(std::string_view gameKey) {
    return ToFlag(Read(kSectionVisible, gameKey));
}

bool IsListedAsPlayed(std::string_view gameKey) {
    return ToWholeNumber(Read(kSectionVisible, gameKey)) != 0;
}

// A missing entry reads as empty text, which gives none.
std::optional<bool> ReadListedAsPlayed(std::string_view gameKey) {
    const std::string text = Read(kSectionVisible, gameKey);
    if (!HoldsNumber(text)) {
        return std::nullopt;
    }
    return ToWholeNumber(text) != 0;
}

std::int16_t ReadPlace(std::string_view gameKey) {
    return ToWholeNumber(Read(kSectionOrder, gameKey));
}

// A missing entry reads as 0 and counts as played. "-1.4" rounds to -1 and does not.
bool CountsAsPlayed(std::string_view gameKey) {
    return ReadPlace(gameKey) != kPlaceNotPlayed;
}

// The comparison is exact: "2.0" gives slot 2, while "2.5", "-1" or any place from kMostPlayed up
// give none.
std::optional<int> ReadPanelSlot(std::string_view gameKey) {
    const double place = ToNumber(Read(kSectionOrder, gameKey));
    for (int slot = 0; slot < kMostPlayed; ++slot) {
        if (place == slot) {
            return slot;
        }
    }
    return std::nullopt;
}

bool ReadListAll() {
    return ToFlag(Read(kSectionOdds, kKeyViewAll));
}

void WriteListAll(bool listAll, const WaitNotice& waiting) {
    const SettingEntry entry{kSectionOdds, kKeyViewAll, listAll ? kListAll : kListPlayedOnly};
    // The WriteResult is dropped, so a failed write leaves the old value without any notice.
    Store(std::span(&entry, 1), waiting);
}

LeagueOrder ReadLeagueOrder() {
    // A missing entry reads as 0, which is kSortByOdds, so it gives ByOdds.
    const double sortBy = ToNumber(Read(kSectionLeague, kKeySortBy));
    if (sortBy == kSortByOdds) {
        return LeagueOrder::ByOdds;
    }
    return sortBy == kSortByLottery ? LeagueOrder::ByLottery : LeagueOrder::Neither;
}

void SaveLeagueChoice(bool listAll, LeagueOrder order, const WaitNotice& waiting) {
    // Both entries go through one Store call. Neither is stored as the lottery order.
    const std::array<SettingEntry, 2> entries{{
        {kSectionOdds, kKeyViewAll, listAll ? kListAll : kListPlayedOnly},
        {kSectionLeague, kKeySortBy,
         order == LeagueOrder::ByOdds ? kSortByOddsText : kSortByLotteryText},
    }};
    Store(entries, waiting);
}

bool ReadKeepLines() {
    // Absent (every settings file older than the keeping) means kept.
    const std::string stored = Read(kSectionLines, kKeyKeep);
    // Text that holds no number, such as "abc", also means kept. Only a numeric zero turns keeping
    // off.
    return !HoldsNumber(stored) || ToFlag(stored);
}

WriteResult WriteKeepLines(bool keep, const WaitNotice& waiting) {
    const SettingEntry entry{kSectionLines, kKeyKeep, keep ? kKeep : kDoNotKeep};
    return Store(std::span(&entry, 1), waiting);
}

int ReadLinesRetention() {
    // A stored "500" or "1000.5" matches no choice and keeps all lines. A missing entry reads as
    // 0, which is kKeepAllLines anyway.
    const double stored = ToNumber(Read(kSectionLines, kKeyRetention));
    for (const int choice : kRetentionChoices) {
        if (stored == choice) {
            return choice;
        }
    }
    return kKeepAllLines;
}

WriteResult WriteLinesRetention(int retention, const WaitNotice& waiting) {
    const std::string value = std::to_string(retention);
    const SettingEntry entry{kSectionLines, kKeyRetention, value};
    return Store(std::span(&entry, 1), waiting);
}

void PlayedSelection::AddPlayed(std::string_view gameKey, int place) {
    // The place is stored as its decimal text, so place 3 is written as "3".
    choices_.push_back({std::string(gameKey), true, std::to_string(place)});
}

void PlayedSelection::AddNotPlayed(std::string_view gameKey) {
    choices_.push_back({std::string(gameKey), false, std::string(kPlaceNotPlayedText)});
}

// Each choice yields two entries in the order it was added: the played entry, then the place. The
// entries view strings owned by choices_, so they are valid only while this selection lives
// unchanged.
std::vector<SettingEntry> PlayedSelection::Entries() const {
    std::vector<SettingEntry> entries;
    entries.reserve(choices_.size() * 2);
    for (const Choice& choice : choices_) {
        entries.push_back({kSectionVisible, choice.key, choice.played ? kPlayed : kNotPlayed});
        entries.push_back({kSectionOrder, choice.key, choice.place});
    }
    return entries;
}

WriteResult PlayedSelection::Save(const WaitNotice& waiting) const {
    // The temporary vector lives until the end of the full expression, so the span Store receives
    // stays valid during the write.
    return Store(Entries(), waiting);
}

StoredNumbers ReadMyNumbers(const Lotto& game) {
    // The raw text is kept only when the entry is ignored, either because it does not parse or
    // because RefusalFor returns a refusal. Accepted numbers are returned normalised.
    const std::string text = Read(kSectionNumbers, game.Key());
    const auto numbers = ParseMyNumbers(text);
    if (!numbers) {
        return {{}, StoredNumbers::Ignored::NotAList, text, {}};
    }
    if (NumbersRefusal refusal = RefusalFor(game, *numbers)) {
        return {{}, StoredNumbers::Ignored::Refused, text, refusal};
    }
    return {numbers->Normalised(), StoredNumbers::Ignored::No, {}, {}};
}

void NumbersChoice::Set(std::string_view gameKey, const MyNumbers& numbers) {
    // Setting the same key twice appends two entries, which Entries passes on in that order.
    choices_.emplace_back(std::string(gameKey), FormatMyNumbers(numbers));
}

std::vector<SettingEntry> NumbersChoice::Entries() const {
    std::vector<SettingEntry> entries;
    entries.reserve(choices_.size());
    for (const auto& [key, text] : choices_) {
        entries.push_back({kSectionNumbers, key, text});
    }
    return entries;
}

WriteResult NumbersChoice::Save(const WaitNotice& waiting) const {
    return Store(Entries(), waiting);
}
void PrepareSettingsFile() {
    // The signal is ignored before any write can happen. Temporary files are then looked for at
    // the path FollowLink gives for the settings file.
    IgnoreFileSizeSignal();
    int error = 0;
    RemoveStaleTemporaryFiles(FollowLink(SettingsFilePath(), error));
}

} // namespace numbrio::settings
