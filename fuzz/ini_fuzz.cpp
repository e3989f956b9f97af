// Arbitrary file bytes, then reads and writes of sections, keys and values taken
// from the input, or the typed readers and the Options window's save. Aborts when
// a read disagrees with the file's rules, when a write touches any line but its
// own, when a written value does not read back, when a refused write changes
// anything, when many entries written at once differ from the same entries
// written one by one, or when a saved selection does not read back as saved.

#include "model/Catalogue.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"
#include "settings/modCommon_INI.h"

#include "SettingsTestSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using numbrio::testing::GameKeys;
using numbrio::testing::SelectionOf;

using numbrio::kMaxSettingLength;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "ini_fuzz: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) {
        Fail(what);
    }
}

// ------------------------------------------------ the file's rules, spelled out plainly

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Whole lines, each with its own line ending.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::size_t length = newline == std::string_view::npos ? text.size() : newline + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// A line without its ending: "\r\n", "\n", or a lone "\r" that ends the file.
std::string_view Content(std::string_view line) {
    if (line.ends_with("\r\n")) {
        return line.substr(0, line.size() - 2);
    }
    return (line.ends_with('\n') || line.ends_with('\r')) ? line.substr(0, line.size() - 1) : line;
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// Every entry in file order, with the section it belongs to.
std::vector<Entry> Entries(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<Entry> entries;
    bool inSection = false;
    std::string section;
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view content = Content(line);
        const std::string_view trimmed = Trim(content);
        if (trimmed.empty() || trimmed.front() == ';') {
            continue;
        }
        if (trimmed.front() == '[') {
            const auto close = trimmed.find(']');
            if (close != std::string_view::npos) {
                inSection = true;
                section = Trim(trimmed.substr(1, close - 1));
            }
            continue;
        }
        const auto equals = content.find('=');
        if (inSection && equals != std::string_view::npos) {
            entries.push_back({section, std::string(Trim(content.substr(0, equals))),
                               std::string(Trim(content.substr(equals + 1)))});
        }
    }
    return entries;
}

std::string ExpectedRead(const std::vector<Entry>& entries, std::string_view section,
                         std::string_view key) {
    for (const Entry& entry : entries) {
        if (SameName(entry.section, Trim(section)) && SameName(entry.key, Trim(key))) {
            std::string value = entry.value.substr(0, kMaxSettingLength);
            return value.substr(0, value.find('\0'));
        }
    }
    return {};
}

// ------------------------------------------------ the scratch folder

std::filesystem::path& ScratchFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = [] {
        // The run's script names a folder it removes afterwards (memory-backed
        // where it can: the writer flushes every file); the fuzzer may end
        // without running its exit handlers.
        const char* given = std::getenv("NUMBRIO_FUZZ_SCRATCH");
        const std::filesystem::path base =
            given ? std::filesystem::path(given) : std::filesystem::temp_directory_path();
        std::string pattern = (base / "numbrio-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("no scratch folder");
        }
        ScratchFolder() = pattern;
        std::atexit(RemoveScratchFolder);
        return ScratchFolder() / "Numbrio.ini";
    }();
    return file;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[8192];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

void WriteAll(const std::filesystem::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        Fail("cannot prepare the file");
    }
    ::close(fd);
}

// The writer leaves nothing behind but the settings file itself and the copy
// written one entry at a time.
bool OnlyTheFileInScratchFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        if (entry.path().filename() != "Numbrio.ini" && entry.path().filename() != "singles.ini") {
            return false;
        }
    }
    return true;
}

// ------------------------------------------------ checks of one write

// Only the entry's own line may change, or one or two lines come in at one place
// (after a last line that got its missing line ending).
void CheckOtherLinesKept(std::string_view before, std::string_view after, std::string_view key,
                         std::string_view value) {
    const auto oldLines = SplitLines(before);
    const auto newLines = SplitLines(after);
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() &&
           oldLines[prefix] == newLines[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix + prefix < oldLines.size() && suffix + prefix < newLines.size() &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t oldChanged = oldLines.size() - prefix - suffix;
    const std::size_t newChanged = newLines.size() - prefix - suffix;
    Check(oldChanged <= 1, "a write changed more than one old line");
    Check(newChanged >= oldChanged && newChanged <= 3, "a write changed too many lines");
    if (oldChanged == 1 && newChanged == 1) {
        // The entry replaced where it stands: same text up to the '=', same line ending.
        const std::string_view was = oldLines[prefix];
        const std::string_view now = newLines[prefix];
        const auto equals = was.find('=');
        Check(equals != std::string_view::npos &&
                  now.substr(0, equals + 1) == was.substr(0, equals + 1),
              "a replaced entry lost its key");
        Check(Content(now).ends_with(value), "a replaced entry lost its value");
        Check(was.substr(Content(was).size()) == now.substr(Content(now).size()),
              "a replaced entry lost its line ending");
        Check(SameName(Trim(was.substr(0, equals)), Trim(key)), "another entry was replaced");
    } else if (oldChanged == 1) {
        const std::string_view was = oldLines[prefix];
        Check(prefix + 1 == oldLines.size() && !was.ends_with('\n'),
              "a line other than an unfinished last line changed");
        Check(newLines[prefix].starts_with(was) && newLines[prefix].ends_with('\n') &&
                  Content(newLines[prefix]) == Content(was),
              "the unfinished last line was not just finished");
    }
}

void CheckWrite(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view value) {
    const bool existed = std::filesystem::exists(file);
    const std::string before = ReadAll(file);
    const auto entriesBefore = Entries(before);
    const bool storable = numbrio::IsStorableSetting(section, key, value);
    numbrio::WriteSetting(section, key, value, file);
    const std::string after = ReadAll(file);
    Check(OnlyTheFileInScratchFolder(), "a write left a stray file");
    if (!storable) {
        Check(after == before && std::filesystem::exists(file) == existed,
              "a refused write changed the file");
        return;
    }
    const std::string expected(Trim(value).substr(0, kMaxSettingLength));
    Check(numbrio::ReadSetting(section, key, file) == expected,
          "a written value does not read back");
    CheckOtherLinesKept(before, after, key, value);

    // Every other entry reads as before.
    const auto entriesAfter = Entries(after);
    for (std::size_t i = 0; i < entriesBefore.size() && i < 64; ++i) {
        const Entry& other = entriesBefore[i];
        if (SameName(other.section, Trim(section)) && SameName(other.key, Trim(key))) {
            continue;
        }
        Check(ExpectedRead(entriesAfter, other.section, other.key) ==
                  ExpectedRead(entriesBefore, other.section, other.key),
              "a write changed another entry");
    }
}

// A name: new bytes, or a piece of the file so that names often meet the file's own.
std::string PickName(FuzzedDataProvider& input, std::string_view file) {
    if (!file.empty() && input.ConsumeBool()) {
        const std::size_t begin = input.ConsumeIntegralInRange<std::size_t>(0, file.size() - 1);
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 24);
        return std::string(file.substr(begin, length));
    }
    return input.ConsumeRandomLengthString(24);
}

// ------------------------------------------------ many entries, and the typed layer

// The same entries one write each on a copy, then all at once on the file: the
// bytes must agree.
void CheckWrittenAtOnce(const std::filesystem::path& file,
                        const std::vector<numbrio::SettingEntry>& entries) {
    const bool existed = std::filesystem::exists(file);
    const std::filesystem::path singles = ScratchFolder() / "singles.ini";
    std::filesystem::remove(singles);
    if (existed) {
        WriteAll(singles, ReadAll(file));
    }
    for (const auto& entry : entries) {
        numbrio::WriteSetting(entry.section, entry.key, entry.value, singles);
    }
    Check(numbrio::WriteSettings(entries, file).Ok(), "a write of many entries failed");
    Check(ReadAll(file) == ReadAll(singles), "many entries at once differ from one by one");
    Check(std::filesystem::exists(file) == std::filesystem::exists(singles),
          "many entries at once made a file one by one did not");
    std::filesystem::remove(singles);
    Check(OnlyTheFileInScratchFolder(), "a write left a stray file");
}

// The typed readers convert what a plain read finds.
void CheckTypedReaders(const std::filesystem::path& file) {
    namespace settings = numbrio::settings;
    for (const std::string_view key : GameKeys()) {
        const std::string visible = numbrio::ReadSetting("lotteryvisible", key, file);
        const std::string place = numbrio::ReadSetting("lotteryorder", key, file);
        Check(settings::ReadPlayedFlag(key) == settings::ToFlag(visible), "played flag");
        Check(settings::IsListedAsPlayed(key) == (settings::ToWholeNumber(visible) != 0),
              "listed as played");
        Check(settings::ReadPlace(key) == settings::ToWholeNumber(place), "place");
        const auto slot = settings::ReadPanelSlot(key);
        const double number = settings::ToNumber(place);
        Check(slot ? number == *slot
                   : !(number == 0 || number == 1 || number == 2 || number == 3 || number == 4),
              "panel slot");
    }
    const bool listAll = settings::ReadListAll();
    Check(listAll == settings::ToFlag(numbrio::ReadSetting("odds", "viewall", file)), "list all");
    const double sortBy = settings::ToNumber(numbrio::ReadSetting("league", "sortby", file));
    const auto order = settings::ReadLeagueOrder();
    Check(order == (sortBy == 0   ? settings::LeagueOrder::ByOdds
                    : sortBy == 1 ? settings::LeagueOrder::ByLottery
                                  : settings::LeagueOrder::Neither),
          "league order");
}

// An Options save of a selection from the input, checked against single writes
// and then against the layout's invariants, read back as the windows read.
void CheckOptionsSave(FuzzedDataProvider& input, const std::filesystem::path& file) {
    namespace settings = numbrio::settings;
    std::vector<std::string_view> played;
    const int count = input.ConsumeIntegralInRange(0, 7); // the file may hold more than 5
    for (int i = 0; i < count; ++i) {
        const std::string_view key =
            GameKeys()[input.ConsumeIntegralInRange<std::size_t>(0, GameKeys().size() - 1)];
        if (std::find(played.begin(), played.end(), key) == played.end()) {
            played.push_back(key);
        }
    }
    CheckWrittenAtOnce(file, SelectionOf(played).Entries());
    for (const std::string_view key : GameKeys()) {
        const auto at = std::find(played.begin(), played.end(), key);
        const int place = at == played.end() ? -1 : static_cast<int>(at - played.begin());
        Check(settings::ReadPlayedFlag(key) == (place >= 0), "a saved game's flag");
        Check(settings::IsListedAsPlayed(key) == (place >= 0), "a saved game's listing");
        Check(settings::ReadPlace(key) == place, "a saved game's place");
        Check(settings::CountsAsPlayed(key) == (place >= 0), "a saved game's count");
        Check(settings::ReadPanelSlot(key) ==
                  (place >= 0 && place < 5 ? std::optional<int>(place) : std::nullopt),
              "a saved game's slot");
    }
    CheckTypedReaders(file);
}

} // namespace

// Settings files up to this size are tried (the runs allow inputs of 2 MiB).
constexpr std::size_t kLargestFile = 2 << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::filesystem::path& file = ScratchFile();
    const std::string text = input.ConsumeRandomLengthString(kLargestFile);
    if (input.ConsumeBool()) {
        WriteAll(file, text);
    } else {
        std::filesystem::remove(file);
    }

    numbrio::SetProgramFolderOverride(ScratchFolder());
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        CheckTypedReaders(file);
        CheckOptionsSave(input, file);
        CheckOptionsSave(input, file);
        return 0;
    case 1: {
        std::vector<std::string> texts;
        const std::string current = ReadAll(file);
        const int count = input.ConsumeIntegralInRange(1, 8);
        for (int i = 0; i < count * 3; ++i) {
            texts.push_back(i % 3 == 2 ? input.ConsumeRandomLengthString(12)
                                       : PickName(input, current));
        }
        std::vector<numbrio::SettingEntry> entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back({texts[3 * i], texts[3 * i + 1], texts[3 * i + 2]});
        }
        CheckWrittenAtOnce(file, entries);
        return 0;
    }
    default:
        break;
    }

    const int operations = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < operations; ++i) {
        const std::string current = ReadAll(file);
        const std::string section = PickName(input, current);
        const std::string key = PickName(input, current);
        if (input.ConsumeBool()) {
            const std::string got = numbrio::ReadSetting(section, key, file);
            Check(got == ExpectedRead(Entries(current), section, key), "a read disagrees");
            Check(ReadAll(file) == current, "a read changed the file");
        } else {
            const std::string value =
                input.ConsumeBool() ? input.ConsumeRandomLengthString(300) : std::string(300, 'v');
            CheckWrite(file, section, key, value);
        }
    }
    return 0;
}
