#include "model/MyNumbers.h"
#include "model/modNumbrio.h"
#include "platform/ClockMixedSource.h"
#include "platform/RandomSource.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <variant>

namespace {

void BM_ReleaseBallsOneGame(benchmark::State& state) {
    numbrio::CreateLotteries();
    const auto lotto = numbrio::gLotto("euromillions");
    for (auto _ : state) {
        lotto->ReleaseBalls();
        benchmark::DoNotOptimize(lotto->ExtraBall(2));
    }
}
BENCHMARK(BM_ReleaseBallsOneGame);

// The generate button: every game of the catalogue, played or not.
void BM_ReleaseBallsAllGames(benchmark::State& state) {
    numbrio::CreateLotteries();
    for (auto _ : state) {
        for (const auto& lotto : numbrio::gLotteries) {
            lotto->ReleaseBalls();
        }
        benchmark::DoNotOptimize(numbrio::gLotteries.back()->MainBall(1));
    }
}
BENCHMARK(BM_ReleaseBallsAllGames)->Unit(benchmark::kMicrosecond);

// A draw under favourite and excluded numbers beside the plain draw of the same game,
// in turns of a thousand draws each, the one that goes first changing every turn;
// "ratio" is the constrained draws' processor time over the plain ones' (the
// thread's own time: on a shared machine the wall clock counts other programs too).
void ConstrainedBesidePlain(benchmark::State& state, const char* key, const numbrio::MyNumbers& numbers) {
    numbrio::CreateLotteries();
    const auto lotto = numbrio::gLotto(key);
    const auto made = numbrio::NumberRule::Make(*lotto, numbers);
    if (!std::holds_alternative<numbrio::NumberRule>(made)) {
        state.SkipWithError(std::get<std::string>(made).c_str());
        return;
    }
    const auto& rule = std::get<numbrio::NumberRule>(made);
    constexpr int kTurn = 1000;
    const auto now = [] {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    };
    std::chrono::nanoseconds plain{};
    std::chrono::nanoseconds constrained{};
    bool plainFirst = true;
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            const bool plainNow = (half == 0) == plainFirst;
            const auto start = now();
            for (int i = 0; i < kTurn; ++i) {
                if (plainNow) {
                    lotto->ReleaseBalls();
                } else {
                    lotto->ReleaseBalls(rule);
                }
                benchmark::DoNotOptimize(lotto->ExtraBall(2));
            }
            (plainNow ? plain : constrained) += now() - start;
        }
        plainFirst = !plainFirst;
    }
    const double turns = static_cast<double>(state.iterations()) * kTurn;
    state.counters["plain_ns"] = std::chrono::duration<double, std::nano>(plain).count() / turns;
    state.counters["constrained_ns"] = std::chrono::duration<double, std::nano>(constrained).count() / turns;
    state.counters["ratio"] = std::chrono::duration<double>(constrained) / std::chrono::duration<double>(plain);
}
BENCHMARK_CAPTURE(ConstrainedBesidePlain, euromillions_some, "euromillions",
                  numbrio::MyNumbers{{7, 19}, {1, 2, 3, 4, 5, 6, 40, 41, 42}, {9}, {}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConstrainedBesidePlain, euromillions_one_excluded, "euromillions",
                  numbrio::MyNumbers{{}, {13}, {}, {}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConstrainedBesidePlain, dailyplay_most_excluded, "dailyplay",
                  numbrio::MyNumbers{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {}, {}})
    ->Unit(benchmark::kMillisecond);

// The parts of one random number: the clock read dominates, as every number
// reseeds first.
void BM_ClockRead(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numbrio::ClockNanoseconds());
    }
}
BENCHMARK(BM_ClockRead);

void BM_RandomWholeNumber(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numbrio::RandomWholeNumber(1, 49));
    }
}
BENCHMARK(BM_RandomWholeNumber);

void BM_CreateLotteries(benchmark::State& state) {
    for (auto _ : state) {
        numbrio::CreateLotteries();
        benchmark::DoNotOptimize(numbrio::gLotteries.data());
    }
}
BENCHMARK(BM_CreateLotteries)->Unit(benchmark::kMicrosecond);

} // namespace
