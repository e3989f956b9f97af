#pragma once

#include "platform/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace numbrio::testing {

// Hands out a fixed list of uniform numbers and logs every call: 'R' for a
// reseed, 'N' for a number. Running out throws, so a draw that wants more
// numbers than scripted fails loudly instead of spinning.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<float> values) : values_(std::move(values)) {}

    void ReseedFromClock() override { log_ += 'R'; }
    float NextUniform() override {
        log_ += 'N';
        if (next_ >= values_.size()) {
            throw std::runtime_error("scripted random numbers used up");
        }
        return values_[next_++];
    }

    const std::string& Log() const { return log_; }
    std::size_t Used() const { return next_; }
    std::size_t Size() const { return values_.size(); }

    // The uniform number that maps to `value` in [lower, upper].
    static float For(int value, int lower, int upper) {
        return (static_cast<float>(value - lower) + 0.5f) / static_cast<float>(upper - lower + 1);
    }

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
    std::string log_;
};

// Hands out the queued values first, then a fixed pseudo-random stream that never
// runs out, so a window test picks the promotion message it needs and the draws
// after it still get fresh numbers.
class QueuedRandomSource final : public RandomSource {
public:
    void ReseedFromClock() override {}
    float NextUniform() override {
        if (!queued.empty()) {
            const float value = queued.front();
            queued.pop_front();
            return value;
        }
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ULL << 24);
    }

    std::deque<float> queued;

private:
    std::uint64_t state_ = 12345;
};

// Puts a source in place for one scope and restores the default afterwards.
class SharedSourceOverride {
public:
    explicit SharedSourceOverride(RandomSource& source) { SetSharedRandomSource(&source); }
    ~SharedSourceOverride() { SetSharedRandomSource(nullptr); }
    SharedSourceOverride(const SharedSourceOverride&) = delete;
    SharedSourceOverride& operator=(const SharedSourceOverride&) = delete;
};

} // namespace numbrio::testing
