#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsLayout.h"
#include "settings/modCommon_INI.h"

#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace numbrio {
namespace {

using testing::GameKeys;

// A copy of the installed settings file in a folder of its own, after the given
// megabytes of comment lines.
class InstalledCopy {
public:
    explicit InstalledCopy(std::int64_t megabytes = 0)
        : content_(testing::LargeSettings(megabytes)) {
        Restore();
    }

    void Restore() const { testing::WriteBytes(File(), content_); }
    std::filesystem::path File() const { return folder_ / "Numbrio.ini"; }

private:
    std::string content_;
    numbrio::testing::TemporaryFolder folder_;
};

// Read and parsed afresh each time, as every read outside an operation is.
void BM_ReadSetting(benchmark::State& state) {
    const InstalledCopy copy(state.range(0));
    const auto file = copy.File();
    for (auto _ : state) {
        // The last key of the second section: the longest way through the file.
        benchmark::DoNotOptimize(ReadSetting("lotteryorder", "wisconsin", file));
    }
}
BENCHMARK(BM_ReadSetting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One operation's reads, as the Options window's loading makes them: every game's
// two entries and one parse of the file.
void BM_ReadOperation(benchmark::State& state) {
    const InstalledCopy copy(state.range(0));
    const auto file = copy.File();
    for (auto _ : state) {
        const settings::SettingsReadScope readsShareOneParse;
        for (const std::string_view key : GameKeys()) {
            benchmark::DoNotOptimize(ReadSetting("lotteryvisible", key, file));
            benchmark::DoNotOptimize(ReadSetting("lotteryorder", key, file));
        }
    }
}
BENCHMARK(BM_ReadOperation)->Arg(0)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_WriteSetting(benchmark::State& state) {
    const InstalledCopy copy;
    const auto file = copy.File();
    int place = 0;
    for (auto _ : state) {
        // A new value every time, so every write replaces the file.
        WriteSetting("lotteryorder", "powerball", std::to_string(place), file);
        place = (place + 1) % 5;
    }
}
BENCHMARK(BM_WriteSetting)->Unit(benchmark::kMicrosecond);

// The Options window's OK: played games with their places, then the others
// with "0" and "-1", saved in one write.
void SaveOptionsOk(std::size_t firstPlayed) {
    settings::PlayedSelection selection;
    for (std::size_t place = 0; place < 5; ++place) {
        selection.AddPlayed(GameKeys()[(firstPlayed + place) % GameKeys().size()],
                            static_cast<int>(place));
    }
    for (std::size_t i = 5; i < GameKeys().size(); ++i) {
        selection.AddNotPlayed(GameKeys()[(firstPlayed + i) % GameKeys().size()]);
    }
    selection.Save();
}

// Five other games each time: 20 of the 62 entries change, the most an OK can
// change in a file that meets the layout.
void BM_OptionsOk(benchmark::State& state) {
    const InstalledCopy copy;
    SetProgramFolderOverride(copy.File().parent_path());
    std::size_t firstPlayed = 0;
    for (auto _ : state) {
        SaveOptionsOk(firstPlayed);
        firstPlayed = (firstPlayed + 5) % GameKeys().size();
    }
    SetProgramFolderOverride({});
}
BENCHMARK(BM_OptionsOk)->Unit(benchmark::kMillisecond);

// Every one of the 62 entries changes: only reachable from a file whose entries
// all hold something else, the bound for the writer itself.
void BM_OptionsOkAllChanged(benchmark::State& state) {
    const InstalledCopy copy;
    const auto file = copy.File();
    SetProgramFolderOverride(file.parent_path());
    for (auto _ : state) {
        state.PauseTiming();
        copy.Restore();
        for (const std::string_view key : GameKeys()) {
            WriteSetting("lotteryvisible", key, "9", file);
            WriteSetting("lotteryorder", key, "9", file);
        }
        state.ResumeTiming();
        SaveOptionsOk(0);
    }
    SetProgramFolderOverride({});
}
BENCHMARK(BM_OptionsOkAllChanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace numbrio
