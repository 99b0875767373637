/*
 * Decides hits, magnet pull, wave height and leaving the view from the numbers passed in. It keeps
 * no state, so equal inputs give equal results and the caller must store what comes back.
 */
#include "entities/enemies/bullets/BulletRules.h"

#include <array>
#include <cmath>

namespace quakemor {

namespace {

// The five hit circles: a centre offset from one of the head circles' centres, and a reach
// that the bullet's radius widens.
struct HitCircle {
    bool fromHead2;
    double dx;
    double dy;
    double reach;
};

constexpr std::array<HitCircle, 5> HitCircles{{
    {false, 0, 0, 48},
    {true, 0, 0, 24},
    {false, -13, -47, 24},
    {false, -31, 85, 44},
    {false, -12, 125, 48},
}};

} // namespace

BulletRules::Hit BulletRules::HitTest(Vec2 bullet, double radius, const Targets& targets, bool dead)
{
    // Fist before body: a bullet touching both counts as blocked and does no damage.
    if (Utils::CircleHitTest(targets.fist, radius + FIST_REACH, bullet)) {
        return Hit::Fist;
    }
    if (dead) {
        return Hit::None;
    }
    for (const HitCircle& circle : HitCircles) {
        const Vec2 anchor = circle.fromHead2 ? targets.head2 : targets.head1;
        // With radius 3 the first circle reaches 51 px from head circle 1's centre.
        if (Utils::CircleHitTest({anchor.x + circle.dx, anchor.y + circle.dy}, radius + circle.reach, bullet)) {
            return Hit::Body;
        }
    }
    return Hit::None;
}

Vec2 BulletRules::MagnetVelocity(Vec2 bullet, Vec2 velocity, Vec2 fist)
{
    const double dx = fist.x - bullet.x;
    const double dy = fist.y - bullet.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The zero test also guards the divisions by distance below.
    if (distance > MAGNET_REACH || distance == 0.0) {
        return velocity;
    }
    // At 112 px k is 128 / 512 = 0.25, so an x velocity of 4 with the fist straight to the left
    // becomes 4 + (-1 - 4) * 0.25 = 2.75. k stays below 0.47, so one update never turns the bullet
    // fully.
    const double k = (MAGNET_REACH - distance) / MAGNET_SOFTNESS;
    return {velocity.x + (dx / distance - velocity.x) * k, velocity.y + (dy / distance - velocity.y) * k};
}

double BulletRules::WaveY(double y, double originalY, double phase, int mode)
{
    if (mode == 1) return originalY + WAVE_HEIGHT * std::sin(phase);
    if (mode == 2) return originalY - WAVE_HEIGHT * std::sin(phase);
    return y;
}

bool BulletRules::OutsideKillBox(Vec2 bullet, double radius, Vec2 camera)
{
    return bullet.x + radius < camera.x || bullet.x - radius > camera.x + KILL_BOX_WIDTH ||
           bullet.y + radius < camera.y || bullet.y - radius > camera.y + KILL_BOX_HEIGHT;
}

} // namespace quakemor
