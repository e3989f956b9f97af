// The main window's start-up cost, headless: construction with its whole load step
// (catalogue, promotions, panel arrangement), and the two commands run most often.

#include "SettingsFile.h"
#include "TemporaryFolder.h"

#include "model/Catalogue.h"
#include "platform/ProgramFolder.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>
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
