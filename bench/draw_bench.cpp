#include "model/modNumbrio.h"
#include "platform/ClockMixedSource.h"
#include "platform/RandomSource.h"

#include <benchmark/benchmark.h>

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
