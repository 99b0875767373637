#pragma once

#include <box2d/b2_math.h>

class b2Fixture;

namespace quakemor {

class ContactSink;
class Properties;

// The post-solve contact rules: a pure function of the two fixtures' records and the
// contact's impulse, acting only through the sink.
class ContactRules {
public:
    /// One fixture of a contact, as the engine reported it.
    struct Side {
        const Properties* prop = nullptr;
        b2Fixture* fixture = nullptr;
        int centreX = 0; ///< its box centre in whole pixels, halves upward (read for bricks)
        int centreY = 0;
    };

    static constexpr double FIST_ENEMY_IMPULSE = 50.0;
    static constexpr double ENEMY_ENEMY_IMPULSE = 50.0;
    static constexpr double HURT_AMOUNT = 5.0;

    /// impulse: the largest normal impulse over the manifold's points; normal: the contact's.
    static void Apply(const Side& a, const Side& b, double impulse, const b2Vec2& normal, ContactSink& sink);
    /// False when no rule can act on the pair, whatever the impulse: most contacts of a
    /// collapse (brick on brick, brick on the street), which then cost no manifold or boxes.
    static bool MayApply(const Properties& a, const Properties& b);
};

} // namespace quakemor
