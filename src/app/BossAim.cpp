#include "app/BossAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quakemor::app {

namespace {
using platform::Point;

constexpr double ENEMY_FRICTION_X = 0.89; // an unhit enemy's own frictions
constexpr double ENEMY_FRICTION_Y = 0.98;
constexpr int STROKE_UPDATES = 6;         // a punch holds its target this long and a little more
constexpr int SUB_STEPS = 8;              // per update, so that the fast fist does not skip the enemy
constexpr double LOWEST_ANGLE = -90.0;    // degrees from the shoulder, straight up
constexpr double HIGHEST_ANGLE = 40.0;    // down toward the street
constexpr double ANGLE_STEP = 2.0;
constexpr double BEYOND_REACH = 60.0;     // the tap lies this far past the fist's stop
constexpr double SLOWEST_KNOCK = 6.0;
constexpr double FASTEST_KNOCK = 30.0;

double length(Point p) { return std::hypot(p.x, p.y); }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point times(Point a, double k) { return {a.x * k, a.y * k}; }
Point unit(Point a)
{
    const double l = length(a);
    return l > 0.0 ? times(a, 1.0 / l) : Point{};
}
Point lerp(Point a, Point b, double f) { return plus(a, times(minus(b, a), f)); }

// A tap along `toward` from the shoulder, far enough that the least reach does not move it.
Point tapAlong(Point shoulder, Point toward, double reach, double minTapX)
{
    const double along = std::max(reach + BEYOND_REACH, (minTapX + 4.0 - shoulder.x) / std::max(toward.x, 0.1));
    return plus(shoulder, times(toward, along));
}

// The enemy one update on.
void advance(BossAim::Knock& k)
{
    if (k.enemyFalls) {
        k.enemyVel.y += BossAim::GRAVITY;
    } else {
        k.enemyVel = {k.enemyVel.x * ENEMY_FRICTION_X, k.enemyVel.y * ENEMY_FRICTION_Y};
    }
    k.enemy = plus(k.enemy, k.enemyVel);
}

// How close an enemy leaving `from` at `vel`, `after` updates from now, passes the hull, which
// moves on at its own pace.
double missDistance(const BossAim::Knock& k, Point from, Point vel, int after)
{
    Point at = from;
    Point hull = plus(k.hull, times(k.hullVel, after));
    double nearest = length(minus(at, hull));
    for (int t = 0; t < BossAim::FLIGHT_UPDATES; ++t) {
        vel.y += BossAim::GRAVITY;
        at = plus(at, vel);
        hull = plus(hull, k.hullVel);
        nearest = std::min(nearest, length(minus(at, hull)));
    }
    return nearest;
}

// Where a stroke toward `stop` first touches the enemy and how the enemy then leaves, as
// the miss distance from the hull; none when the stroke never touches it.
std::optional<double> strokeMiss(const BossAim::Knock& start, Point stop)
{
    const double touch = BossAim::FIST_RADIUS + start.enemyRadius;
    BossAim::Knock k = start;
    Point fist = k.fist;
    for (int t = 1; t <= STROKE_UPDATES; ++t) {
        const Point fistTo = lerp(stop, fist, BossAim::FIST_SETTLE);
        const Point enemyFrom = k.enemy;
        advance(k);
        for (int step = 1; step <= SUB_STEPS; ++step) {
            const double f = static_cast<double>(step) / SUB_STEPS;
            const Point fistAt = lerp(fist, fistTo, f);
            const Point enemyAt = lerp(enemyFrom, k.enemy, f);
            if (length(minus(enemyAt, fistAt)) < touch) {
                const Point path = minus(fistTo, fist);
                const Point leaves = unit(plus(unit(minus(enemyAt, fistAt)), times(unit(path), BossAim::CARRY)));
                const double speed = std::clamp(length(path) * BossAim::SPEED_SHARE, SLOWEST_KNOCK, FASTEST_KNOCK);
                return missDistance(start, enemyAt, times(leaves, speed), t);
            }
        }
        fist = fistTo;
    }
    return std::nullopt;
}
} // namespace

std::optional<Point> BossAim::knockTap(const Knock& k)
{
    std::optional<Point> best;
    double bestMiss = k.hullRadius + k.enemyRadius - HULL_MARGIN;
    for (double degrees = LOWEST_ANGLE; degrees <= HIGHEST_ANGLE; degrees += ANGLE_STEP) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const Point toward{std::cos(angle), std::sin(angle)};
        // The arm stretches toward the tap and stops at its reach.
        const std::optional<double> miss = strokeMiss(k, plus(k.shoulder, times(toward, ARM_REACH)));
        if (miss && *miss < bestMiss) {
            bestMiss = *miss;
            best = tapAlong(k.shoulder, toward, ARM_REACH, k.minTapX);
        }
    }
    return best;
}

BossAim::Block BossAim::guardTap(const std::vector<Shot>& shots, const Guard& guard)
{
    Block block;
    int firstMeeting = LOOK_AHEAD + 1;
    for (Shot s : shots) {
        std::optional<Point> meeting;
        int meetingAt = 0;
        for (int t = 1; t <= LOOK_AHEAD; ++t) {
            s.vel = times(s.vel, s.friction);
            s.at = plus(s.at, s.vel);
            if (s.wave != 0) {
                s.phase += BulletRules::WAVE_STEP;
                s.at.y = BulletRules::WaveY(s.at.y, s.waveCentre, s.phase, s.wave);
            }
            if (!meeting && length(minus(s.at, guard.shoulder)) <= GUARD_REACH) {
                meeting = s.at;
                meetingAt = t;
            }
            const BulletRules::Hit hit = BulletRules::HitTest({s.at.x, s.at.y}, s.radius, guard.monster, false);
            if (hit == BulletRules::Hit::Body && meeting && meetingAt < firstMeeting) {
                firstMeeting = meetingAt;
                block.tap = tapAlong(guard.shoulder, unit(minus(*meeting, guard.shoulder)), GUARD_REACH, guard.minTapX);
            }
            if (hit != BulletRules::Hit::None) {
                break; // it meets the monster, or the fist already stands in its way
            }
        }
    }
    block.soon = firstMeeting <= KEEP_FREE;
    if (firstMeeting > FIST_ARRIVES) {
        block.tap.reset();
    }
    return block;
}

} // namespace quakemor::app
