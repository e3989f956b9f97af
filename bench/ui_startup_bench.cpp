// The main window's start-up cost, headless: construction with its whole load step
// (catalogue, promotions, panel arrangement), and the two commands run most often.

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "ui/main/PanelTable.h"
#include "ui/main/frmNumbrio.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
        numbrio::SetProgramFolderOverride(dir_.path().toStdString());
        QByteArray visible = "[lotteryvisible]\r\n";
        QByteArray order = "[lotteryorder]\r\n";
        int slot = 0;
        for (const numbrio::PanelRow& row : numbrio::PanelTable()) {
            const QByteArray key(row.key.data(), static_cast<qsizetype>(row.key.size()));
            const bool played = slot < 5;
            visible += key + (played ? "=1\r\n" : "=0\r\n");
            order += key + "=" + QByteArray::number(played ? slot++ : -1) + "\r\n";
        }
        QFile file(dir_.filePath(QStringLiteral("Numbrio.ini")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(visible + order + "[odds]\r\nviewall=0\r\n[league]\r\nsortby=0\r\n");
        }
        file.close();
        // Left alone a while, as a user's file is when the program starts.
        std::this_thread::sleep_for(numbrio::kCoarsestTimestampStep +
                                    std::chrono::milliseconds(100));
    }

private:
    int argc_ = 1;
    char name_[14] = "numbrio_bench";
    char* argv_[2] = {name_, nullptr};
    QTemporaryDir dir_;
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
    explicit SettingsFolder(const QByteArray& content) {
        QFile file(dir_.filePath(QStringLiteral("Numbrio.ini")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(content);
        }
        file.close();
        // Left alone a while, as a user's file is when the program starts: a
        // file changed just now is read anew at every read.
        std::this_thread::sleep_for(numbrio::kCoarsestTimestampStep +
                                    std::chrono::milliseconds(100));
        numbrio::SetProgramFolderOverride(dir_.path().toStdString());
    }
    ~SettingsFolder() { numbrio::SetProgramFolderOverride(fixtureFolder_); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

private:
    std::filesystem::path fixtureFolder_ = numbrio::ProgramFolder();
    QTemporaryDir dir_;
};

QByteArray InstalledSettings() {
    QFile file(QStringLiteral(NUMBRIO_SOURCE_DIR "/assets/Numbrio.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file installed with the program.
void BM_ArrangePanelsInstalled(benchmark::State& state) {
    EnsureFixture();
    const SettingsFolder folder(InstalledSettings());
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
}
BENCHMARK(BM_ArrangePanelsInstalled)->Unit(benchmark::kMillisecond);

// The installed content after the argument's megabytes of comment lines.
void BM_ArrangePanelsLargeFile(benchmark::State& state) {
    EnsureFixture();
    const QByteArray comment = "; " + QByteArray(61, 'x') + "\n";
    QByteArray content;
    content.reserve(state.range(0) * 1024 * 1024 + 1024);
    while (content.size() < state.range(0) * 1024 * 1024) {
        content += comment;
    }
    content += InstalledSettings();
    const SettingsFolder folder(content);
    frmNumbrio window;
    for (auto _ : state) {
        window.ArrangePanels();
    }
    state.SetLabel(std::to_string(content.size()) + " bytes");
}
BENCHMARK(BM_ArrangePanelsLargeFile)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    EnsureFixture();
    frmNumbrio window;
    for (auto _ : state) {
        window.Generate();
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

} // namespace
