// The main window's start-up cost, headless: construction with its whole load step
// (catalogue, promotions, panel arrangement), and the two commands run most often.

#include "SettingsFile.h"
#include "SettingsTestSupport.h"
#include "TemporaryFolder.h"

#include "model/Catalogue.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using numbrio::frmNumbrio;

// One application and one program folder with five played games (the most panels)
// for every benchmark here.
class Fixture {
public:
    Fixture() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
        numbrio::SetProgramFolderOverride(folder_.Path());
        std::vector<std::string_view> played;
        for (std::size_t i = 0; i < 5; ++i) {
            played.push_back(numbrio::kCatalogue[i].key);
        }
        numbrio::testing::WriteBytes(folder_ / "Numbrio.ini",
                                     numbrio::testing::SettingsFileText(played));
    }

private:
    int argc_ = 1;
    char name_[14] = "numbrio_bench";
    char* argv_[2] = {name_, nullptr};
    numbrio::testing::TemporaryFolder folder_;
    std::unique_ptr<QApplication> app_;
};

void EnsureFixture() {
    static Fixture fixture;
}

void BM_MainWindowLoad(benchmark::State& state) {
    EnsureFixture();
    for (auto _ : state) {
        frmNumbrio window;
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond);

// The same with the first painting of everything a user sees: the background and
// the played panels' logos are painted only when they come on screen.
void BM_MainWindowLoadAndPaint(benchmark::State& state) {
    EnsureFixture();
    for (auto _ : state) {
        frmNumbrio window;
        const QPixmap shot = window.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_MainWindowLoadAndPaint)->Unit(benchmark::kMillisecond);

void BM_ArrangePanels(benchmark::State& state) {
    EnsureFixture();
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
}
BENCHMARK(BM_ArrangePanels)->Unit(benchmark::kMillisecond);

// A settings file that is not this program's own is read from where the program
// keeps it; the fixture's folder comes back afterwards.
class SettingsFolder {
public:
    explicit SettingsFolder(const std::string& content) {
        numbrio::testing::WriteBytes(folder_ / "Numbrio.ini", content);
        numbrio::SetProgramFolderOverride(folder_.Path());
    }
    ~SettingsFolder() { numbrio::SetProgramFolderOverride(fixtureFolder_); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

private:
    std::filesystem::path fixtureFolder_ = numbrio::ProgramFolder();
    numbrio::testing::TemporaryFolder folder_;
};

// The settings file installed with the program.
void BM_ArrangePanelsInstalled(benchmark::State& state) {
    EnsureFixture();
    const SettingsFolder folder(numbrio::testing::InstalledSettings());
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
}
BENCHMARK(BM_ArrangePanelsInstalled)->Unit(benchmark::kMillisecond);

// Sets the file's times to now plus offset, as a program that touches it, or a
// clock that runs behind the file's, leaves them.
void DateFile(const std::filesystem::path& file, std::chrono::seconds offset) {
    const auto when = std::chrono::system_clock::now() + offset;
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const timespec time{static_cast<time_t>(seconds.count()),
                        static_cast<long>((since - seconds) / std::chrono::nanoseconds(1))};
    const timespec times[2] = {time, time};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// The argument's megabytes, left alone.
void BM_ArrangePanelsLargeFile(benchmark::State& state) {
    EnsureFixture();
    const std::string content = numbrio::testing::LargeSettings(state.range(0));
    const SettingsFolder folder(content);
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
    state.SetLabel(std::to_string(content.size()) + " bytes");
}
BENCHMARK(BM_ArrangePanelsLargeFile)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// 50 MB touched before every arrangement, as by a program that touches it every second.
void BM_ArrangePanelsLargeFileTouched(benchmark::State& state) {
    EnsureFixture();
    const SettingsFolder folder(numbrio::testing::LargeSettings(50));
    const auto file = numbrio::ProgramFolder() / "Numbrio.ini";
    frmNumbrio window;
    for (auto _ : state) {
        state.PauseTiming();
        DateFile(file, std::chrono::seconds(0));
        state.ResumeTiming();
        window.ArrangePanels();
    }
}
BENCHMARK(BM_ArrangePanelsLargeFileTouched)->Unit(benchmark::kMillisecond);

// 50 MB dated an hour ahead, as the program sees it with a clock an hour behind.
void BM_ArrangePanelsLargeFileAhead(benchmark::State& state) {
    EnsureFixture();
    const SettingsFolder folder(numbrio::testing::LargeSettings(50));
    DateFile(numbrio::ProgramFolder() / "Numbrio.ini", std::chrono::hours(1));
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
}
BENCHMARK(BM_ArrangePanelsLargeFileAhead)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    EnsureFixture();
    frmNumbrio window;
    for (auto _ : state) {
        window.Generate();
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

// The same on screen, with the repainting it causes: the ball labels and, behind
// them, the strips of the panels and the background that are painted again.
void BM_GenerateOnScreen(benchmark::State& state) {
    EnsureFixture();
    frmNumbrio window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.Generate();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_GenerateOnScreen)->Unit(benchmark::kMicrosecond);

} // namespace
