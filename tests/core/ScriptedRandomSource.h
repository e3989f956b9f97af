#pragma once

#include "platform/RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace numbrio::test {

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

// Puts a source in place for one scope and restores the default afterwards.
class SharedSourceOverride {
public:
    explicit SharedSourceOverride(RandomSource& source) { SetSharedRandomSource(&source); }
    ~SharedSourceOverride() { SetSharedRandomSource(nullptr); }
    SharedSourceOverride(const SharedSourceOverride&) = delete;
    SharedSourceOverride& operator=(const SharedSourceOverride&) = delete;
};

} // namespace numbrio::test
