#pragma once

#include <cstdint>
#include <memory>

namespace quakemor::platform {

// A uniform source of reals in [0, 1). Every random draw of the game goes through
// Random::Next(), so a run is reproduced from its seed and tests can script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// Deterministic 64-bit generator (splitmix64); the same seed gives the same run.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    double next() override;

private:
    std::uint64_t state_;
};

class Random {
public:
    static double Next();
    // Replaces the source; nullptr restores a seeded default.
    static void Set(std::unique_ptr<RandomSource> source);
    static void Seed(std::uint64_t seed);
};

} // namespace quakemor::platform
