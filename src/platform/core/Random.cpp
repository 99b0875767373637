/*
 * Holds the one process-wide source that every draw through Random comes from. Until it is
 * replaced it is a generator seeded with 1, so even an unseeded run repeats itself.
 */
#include "platform/core/Random.h"

namespace quakemor::platform {

namespace {
std::unique_ptr<RandomSource>& source()
{
    static std::unique_ptr<RandomSource> instance = std::make_unique<SeededRandom>(1);
    return instance;
}
} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) : state_(seed) {}

double SeededRandom::next()
{
    // The state only steps by a constant and the mixing works on a copy, so a seed of 0 is as
    // usable as another.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // 53 high bits give every double in [0, 1) on a 2^-53 grid.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double Random::Next() { return source()->next(); }

void Random::Set(std::unique_ptr<RandomSource> replacement)
{
    source() = replacement ? std::move(replacement) : std::make_unique<SeededRandom>(1);
}

void Random::Seed(std::uint64_t seed) { source() = std::make_unique<SeededRandom>(seed); }

} // namespace quakemor::platform
