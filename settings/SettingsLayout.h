#pragma once

#include "model/MyNumbers.h"
#include "settings/modCommon_INI.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything the settings file holds: where it is, and one reader or writer for
// each use the windows make of it, each with its own conversion of the stored
// text. The sections, keys and stored values are named only in SettingsLayout.cpp.
namespace numbrio::settings {

inline constexpr std::string_view kFileName = "Numbrio.ini";

// The settings file every reader and writer uses: the one chosen at start-up
// (SettingsLocation.h), or the program folder's when no choice was made.
std::filesystem::path SettingsFilePath();

// Guards one operation's reads of the settings file (a window's loading, an
// arrangement of the panels): while it lives, the first read reads and parses the
// file and every other read uses that copy; without it, each of a thousand reads
// would parse the file again. Declared first in the operation's scope:
//     const settings::SettingsReadScope readsShareOneParse;
class SettingsReadScope {
public:
    [[nodiscard]] SettingsReadScope();

private:
    IniCache::Snapshot snapshot_;
};

// The leading decimal number of the text, 0 when there is none.
double ToNumber(std::string_view text);
// The number rounded to the nearest integer, halves to even, kept in 16 bits.
std::int16_t ToWholeNumber(std::string_view text);
// A nonzero number is true.
bool ToFlag(std::string_view text);
// Whether the text starts with a number (after blanks and a sign) for the
// conversions above to read; otherwise they give 0 for want of one.
bool HoldsNumber(std::string_view text);

// ---- What is played

// The game's played entry read as a flag: its panel shows, it is in the Played list.
bool ReadPlayedFlag(std::string_view gameKey);
// The same entry read as a whole number, as the odds and league windows read it:
// anything but 0 lists the game among the played ones.
bool IsListedAsPlayed(std::string_view gameKey);
// The same, for the odds window, which cannot read a missing entry or one that holds
// no number: none then.
std::optional<bool> ReadListedAsPlayed(std::string_view gameKey);

// ---- A game's place

// The game's place read as a whole number, as the Options window matches it to a row.
std::int16_t ReadPlace(std::string_view gameKey);
// Whether the place marks the game as played: anything but the place of a game
// not played, a missing entry included.
bool CountsAsPlayed(std::string_view gameKey);
// The panel slot of the game: its place read as a number, when it is exactly
// 0, 1, 2, 3 or 4.
std::optional<int> ReadPanelSlot(std::string_view gameKey);

// ---- The list-all choice of the odds and league windows

bool ReadListAll();
// Silent: a write that cannot be done leaves the old choice. waiting is told
// when the save has to wait for another writer.
void WriteListAll(bool listAll, const WaitNotice& waiting = {});

// ---- The league order

enum class LeagueOrder { ByOdds, ByLottery, Neither };
// Neither for any stored number but the two of an order.
LeagueOrder ReadLeagueOrder();
// The list-all choice, then the order (any but ByOdds stores "by lottery"), in
// one write. Silent, as WriteListAll.
void SaveLeagueChoice(bool listAll, LeagueOrder order, const WaitNotice& waiting = {});

// ---- The keeping of drawn lines

// Whether each draw's lines are kept: true unless the entry holds 0, so a file
// without it (every older one) keeps them.
bool ReadKeepLines();
WriteResult WriteKeepLines(bool keep, const WaitNotice& waiting = {});

// How many of the newest lines are kept; the oldest beyond are deleted.
inline constexpr int kKeepAllLines = 0;
inline constexpr int kRetentionChoices[] = {kKeepAllLines, 1000, 10000};
// One of kRetentionChoices: any other stored value, or none, keeps all.
int ReadLinesRetention();
// retention is one of kRetentionChoices.
WriteResult WriteLinesRetention(int retention, const WaitNotice& waiting = {});

// ---- Saving the Options selection

// The Options window's choice in the order its OK visits the lists, saved at
// once: the file ends up as the one write per entry in that order would leave
// it, but a crash or a second program saving at the same moment leaves the
// old choice or the new one whole, never a mix.
class PlayedSelection {
public:
    void AddPlayed(std::string_view gameKey, int place);
    void AddNotPlayed(std::string_view gameKey);
    WriteResult Save(const WaitNotice& waiting = {}) const;
    // The entries Save writes, in order.
    std::vector<SettingEntry> Entries() const;

private:
    struct Choice {
        std::string key;
        bool played = false;
        std::string place; // as stored
    };
    std::vector<Choice> choices_;
};

// ---- The player's own numbers of each game

struct StoredNumbers {
    enum class Ignored {
        No,
        NotAList, // the entry is no list of favourite and excluded numbers
        Refused,  // the game refuses the numbers, as refusal says
    };
    MyNumbers numbers; // none when the entry is missing, empty or ignored
    Ignored ignored = Ignored::No;
    std::string entry; // the entry as written, when it was ignored
    NumbersRefusal refusal;
};
// The numbers stored for the game. An entry the game refuses, hand-edited or
// left by a program that knew other rules, is ignored: the game draws plainly.
StoredNumbers ReadMyNumbers(const Lotto& game);

// The My Numbers window's changes, saved at once as PlayedSelection's are.
class NumbersChoice {
public:
    void Set(std::string_view gameKey, const MyNumbers& numbers);
    bool Empty() const { return choices_.empty(); }
    WriteResult Save(const WaitNotice& waiting = {}) const;
    std::vector<SettingEntry> Entries() const;

private:
    std::vector<std::pair<std::string, std::string>> choices_; // key, stored text
};

// Once at start, before any window: writes past the file-size limit fail as
// writes rather than end the program, and temporary files that killed writers
// left beside the settings file are removed.
void PrepareSettingsFile();

} // namespace numbrio::settings
