#pragma once

#include <string_view>

namespace quakemor {

// What a particle does is chosen by the class of its clip; the class is looked up once, when
// the particle is spawned.
enum class ParticleKind {
    Other, ///< any other class: moves, never ends
    Explosion,
    MediumExplosion,
    BigExplosion,
    CollectedItem,
    Thunder,
    Flash,
    SmallBulletImpact,
    Tnt,
    TntSmoke,
    Smoke80,
    Smoke40,
    Smoke20,
    Debris, ///< brick, concrete and glass fragments, red and green glass bits
    MetalBit,
    BrokenHalf,
    DarkSmoke,
    BossBulletRing,
};

/// The kind of a particle clip class.
ParticleKind particleKindOf(std::string_view className);

} // namespace quakemor
