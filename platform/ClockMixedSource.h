#pragma once

#include "platform/RandomSource.h"

#include <array>
#include <cstdint>

namespace numbrio {

// Nanoseconds of the monotonic system clock.
std::uint64_t ClockNanoseconds();

// The program's default random source: xoshiro256** seeded once from the
// operating system's entropy. A reseed folds a hashed clock reading (and a
// running count) into the state with XOR, a bijection, so the seeded bits are
// never lost and any number of reseeds within one clock tick keeps the output
// uniform and independent.
class ClockMixedSource final : public RandomSource {
public:
    using State = std::array<std::uint64_t, 4>;
    using Clock = std::uint64_t (*)();

    ClockMixedSource();
    // Fixed seed and clock, so tests can freeze time or replay a stream.
    ClockMixedSource(const State& seed, Clock clock);

    void ReseedFromClock() override;
    float NextUniform() override;
    std::uint64_t NextBits();

private:
    State state_{};
    Clock clock_;
    std::uint64_t reseeds_ = 0;
};

} // namespace numbrio
