#pragma once

#include <optional>
#include <vector>

#include "entities/enemies/bullets/BulletRules.h"
#include "platform/display/Geometry.h"

namespace quakemor::app {

// The test bot's aim in the last fight, over plain numbers: where to tap so that the fist
// knocks an enemy into the boss's hull, and when to put the fist in the way of a shot before
// it meets the monster. World px, y downward, velocities in px per update.
//
// A struck enemy leaves along the contact normal bent toward the fist's own path, at about
// two thirds of the fist's speed (measured over many knocks in the last fight).
class BossAim {
public:
    struct Knock {
        platform::Point shoulder;  ///< where the arm turns: the monster's trunk
        platform::Point fist;      ///< the fist's centre now
        platform::Point enemy;     ///< the enemy's centre now
        platform::Point enemyVel;
        double enemyRadius = 12.0;
        bool enemyFalls = false;   ///< hit already: gravity moves it, not its own frictions
        platform::Point hull;      ///< the centre of the boss's body circle
        platform::Point hullVel;
        double hullRadius = 25.0;
        double minTapX = 0.0;      ///< a tap left of this is moved to it
    };
    struct Shot {
        platform::Point at;
        platform::Point vel;
        double friction = 1.0;
        double radius = 0.0;
        int wave = 0;            ///< a boss bullet's wave mode, 0 for a straight shot
        double waveCentre = 0.0; ///< the line it weaves about
        double phase = 0.0;      ///< its wave phase now
    };
    struct Guard {
        platform::Point shoulder;
        BulletRules::Targets monster; ///< the fist and the head circles now
        double minTapX = 0.0;
    };
    struct Block {
        std::optional<platform::Point> tap; ///< tap now to meet a shot
        bool soon = false;                  ///< a shot needs the fist shortly: keep it free
    };

    static constexpr double FIST_RADIUS = 28.8;
    static constexpr double ARM_REACH = 160.0;   ///< px from the shoulder the stretched fist gets to
    static constexpr double FIST_SETTLE = 0.25;  ///< share of the way to its stop left after an update
    static constexpr double CARRY = 0.7;         ///< weight of the fist's path beside the contact normal
    static constexpr double SPEED_SHARE = 0.65;  ///< a struck enemy's speed over the fist's
    static constexpr double HULL_MARGIN = 4.0;   ///< px of a sure strike, inside the touching distance
    static constexpr double GRAVITY = 0.25;      ///< px per update, each update, on a falling body
    static constexpr int FLIGHT_UPDATES = 30;
    static constexpr double GUARD_REACH = 150.0; ///< the fist meets a shot this far from the shoulder
    static constexpr int FIST_ARRIVES = 3;       ///< updates from a tap until the fist is out there
    static constexpr int KEEP_FREE = 14;         ///< updates a punch keeps the fist busy
    static constexpr int LOOK_AHEAD = 60;        ///< updates of a shot's flight looked at

    /// The tap that sends the enemy into the hull, or none when no stroke of the fist does.
    static std::optional<platform::Point> knockTap(const Knock& knock);
    /// Whether one of the shots will strike the monster and, once it is about to come within
    /// the fist's reach, the tap that puts the fist in its way.
    static Block guardTap(const std::vector<Shot>& shots, const Guard& guard);
};

} // namespace quakemor::app
