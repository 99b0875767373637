#pragma once

#include <deque>
#include <memory>
#include <utility>

#include "platform/core/Random.h"

namespace quakemor {

// A random source for tests: draws the scripted values, then 0.5.
class ScriptedRandom final : public platform::RandomSource {
public:
    explicit ScriptedRandom(std::deque<double> values) : values_(std::move(values)) {}
    double next() override
    {
        if (values_.empty()) return 0.5;
        const double value = values_.front();
        values_.pop_front();
        return value;
    }

    /// Makes it the game's source; Random::Set(nullptr) restores the seeded one.
    static void Script(std::deque<double> values)
    {
        platform::Random::Set(std::make_unique<ScriptedRandom>(std::move(values)));
    }

private:
    std::deque<double> values_;
};

} // namespace quakemor
