#pragma once

#include <cstdint>
#include <functional>

namespace numbrio {

// The program's one random source. Every random whole number reseeds it from
// the clock first; a reseed mixes the clock into the running state, so any
// number of reseeds within one clock tick still gives fresh numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void ReseedFromClock() = 0;
    // Uniform r with 0 <= r < 1, single precision (24 random bits).
    virtual float NextUniform() = 0;
};

// The source the draw and the promotion line use.
RandomSource& SharedRandomSource();
// Tests put their own source in place; nullptr restores the default one.
void SetSharedRandomSource(RandomSource* source);

// floor(r * (upper - lower + 1)) + lower after a reseed, r from the shared source.
std::int32_t RandomWholeNumber(std::int32_t lower, std::int32_t upper);
// The same number kept in 16 bits, as the promotion line takes it.
std::int16_t RandomBetween(std::int32_t lower, std::int32_t upper);

} // namespace numbrio
