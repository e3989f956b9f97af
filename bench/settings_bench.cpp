#include "model/modNumbrio.h"
#include "settings/SettingsLayout.h"
#include "settings/modCommon_INI.h"

#include "TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace numbrio {
namespace {

// The keys the catalogue gives its games, in catalogue order.
const std::vector<std::string>& GameKeys() {
    static const std::vector<std::string> keys = [] {
        CreateLotteries();
        std::vector<std::string> result;
        for (const auto& lotto : gLotteries) {
            result.push_back(lotto->Key());
        }
        return result;
    }();
    return keys;
}

// A copy of the installed settings file in a folder of its own.
class InstalledCopy {
public:
    InstalledCopy() { Restore(); }

    void Restore() const {
        std::filesystem::copy_file(std::filesystem::path(NUMBRIO_SOURCE_DIR) / "assets" /
                                       "Numbrio.ini",
                                   File(), std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path File() const { return folder_ / "Numbrio.ini"; }

private:
    numbrio::testing::TemporaryFolder folder_;
};

void BM_ReadSetting(benchmark::State& state) {
    const InstalledCopy copy;
    const auto file = copy.File();
    for (auto _ : state) {
        // The last key of the second section: the longest way through the file.
        benchmark::DoNotOptimize(ReadSetting(settings::kSectionOrder, "wisconsin", file));
    }
}
BENCHMARK(BM_ReadSetting);

void BM_WriteSetting(benchmark::State& state) {
    const InstalledCopy copy;
    const auto file = copy.File();
    int place = 0;
    for (auto _ : state) {
        // A new value every time, so every write replaces the file.
        WriteSetting(settings::kSectionOrder, "powerball", std::to_string(place), file);
        place = (place + 1) % 5;
    }
}
BENCHMARK(BM_WriteSetting)->Unit(benchmark::kMicrosecond);

// The 62 writes of the Options window's OK: played games with their places,
// then the others with "0" and "-1".
void WriteOptionsOk(const std::filesystem::path& file, std::size_t firstPlayed) {
    for (std::size_t place = 0; place < 5; ++place) {
        const std::string& key = GameKeys()[(firstPlayed + place) % GameKeys().size()];
        WriteSetting(settings::kSectionVisible, key, "1", file);
        WriteSetting(settings::kSectionOrder, key, std::to_string(place), file);
    }
    for (std::size_t i = 5; i < GameKeys().size(); ++i) {
        const std::string& key = GameKeys()[(firstPlayed + i) % GameKeys().size()];
        WriteSetting(settings::kSectionVisible, key, "0", file);
        WriteSetting(settings::kSectionOrder, key, "-1", file);
    }
}

// Five other games each time: 20 of the 62 entries change, the most an OK can
// change in a file that meets the layout (skipped unchanged writes cost a read).
void BM_OptionsOk(benchmark::State& state) {
    const InstalledCopy copy;
    std::size_t firstPlayed = 0;
    for (auto _ : state) {
        WriteOptionsOk(copy.File(), firstPlayed);
        firstPlayed = (firstPlayed + 5) % GameKeys().size();
    }
}
BENCHMARK(BM_OptionsOk)->Unit(benchmark::kMillisecond);

// Every one of the 62 writes changes the file: only reachable from a file whose
// entries all hold something else, the bound for the writer itself.
void BM_OptionsOkAllChanged(benchmark::State& state) {
    const InstalledCopy copy;
    const auto file = copy.File();
    for (auto _ : state) {
        state.PauseTiming();
        copy.Restore();
        for (const std::string& key : GameKeys()) {
            WriteSetting(settings::kSectionVisible, key, "9", file);
            WriteSetting(settings::kSectionOrder, key, "9", file);
        }
        state.ResumeTiming();
        WriteOptionsOk(file, 0);
    }
}
BENCHMARK(BM_OptionsOkAllChanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace numbrio
