#include "platform/RandomSource.h"

#include "platform/ClockMixedSource.h"

#include <algorithm>
#include <chrono>
#include <random>

#include <time.h>

namespace numbrio {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// SplitMix64's finaliser: a bijective 64-bit mixer with full avalanche.
std::uint64_t Mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void AvoidZeroState(ClockMixedSource::State& state) {
    // xoshiro never leaves the all-zero state.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        state[0] = kGolden;
    }
}

ClockMixedSource::State EntropySeed() {
    std::random_device device;
    ClockMixedSource::State seed{};
    for (auto& word : seed) {
        word = (std::uint64_t{device()} << 32) | std::uint64_t{device()};
    }
    return seed;
}

RandomSource* gInjectedSource = nullptr;

RandomSource& DefaultSource() {
    static ClockMixedSource source;
    return source;
}

} // namespace

std::uint64_t ClockNanoseconds() {
#if defined(CLOCK_MONOTONIC_COARSE)
    // The coarse clock costs a quarter of the fine one, and the draw reads it
    // before every number; the running state, not the clock, carries the entropy.
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
        return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL +
               static_cast<std::uint64_t>(now.tv_nsec);
    }
#endif
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

ClockMixedSource::ClockMixedSource() : ClockMixedSource(EntropySeed(), &ClockNanoseconds) {}

ClockMixedSource::ClockMixedSource(const State& seed, Clock clock) : state_(seed), clock_(clock) {
    AvoidZeroState(state_);
}

void ClockMixedSource::ReseedFromClock() {
    // The count makes equal readings within one tick mix in different words.
    ++reseeds_;
    state_[1] ^= Mix64(clock_() + kGolden * reseeds_);
    AvoidZeroState(state_);
}

std::uint64_t ClockMixedSource::NextBits() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

float ClockMixedSource::NextUniform() {
    // The top 24 bits, exactly representable as a float below 1.
    return static_cast<float>(NextBits() >> 40) * 0x1.0p-24f;
}

RandomSource& SharedRandomSource() {
    return gInjectedSource != nullptr ? *gInjectedSource : DefaultSource();
}

void SetSharedRandomSource(RandomSource* source) {
    gInjectedSource = source;
}

std::int32_t RandomWholeNumber(std::int32_t lower, std::int32_t upper) {
    const std::int64_t count = std::int64_t{upper} - lower + 1;
    if (count <= 0) {
        return lower;
    }
    RandomSource& source = SharedRandomSource();
    source.ReseedFromClock();
    const double r = source.NextUniform();
    // Only a source breaking 0 <= r < 1 could leave the range; keep it inside.
    if (!(r >= 0.0 && r < 1.0)) {
        return r >= 1.0 ? upper : lower;
    }
    // r * count is not negative, so truncation is the floor.
    const auto offset = static_cast<std::int64_t>(r * static_cast<double>(count));
    return static_cast<std::int32_t>(lower + std::min(offset, count - 1));
}

std::int16_t RandomBetween(std::int32_t lower, std::int32_t upper) {
    return static_cast<std::int16_t>(RandomWholeNumber(lower, upper));
}

} // namespace numbrio
