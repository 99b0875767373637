#pragma once

#include "platform/core/Random.h"

namespace quakemor {

// A random source whose every draw gives the same value.
class FixedRandom final : public platform::RandomSource {
public:
    explicit FixedRandom(double value) : value_(value) {}
    double next() override { return value_; }

private:
    double value_;
};

} // namespace quakemor
