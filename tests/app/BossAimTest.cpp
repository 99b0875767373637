// The bot's aim in the last fight, in the arena as it stands: the monster pinned at x 240,
// its fist at rest, the boss at home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/BossAim.h"

namespace quakemor::app {
namespace {

using platform::Point;

constexpr Point SHOULDER{240, 228};
constexpr Point FIST_AT_REST{312, 248};
constexpr Point HULL{492, 166};
constexpr double MIN_TAP_X = 440;
// The head circles' centres as they stand at x 240.
constexpr Vec2 HEAD1{269, 152};
constexpr Vec2 HEAD2{320, 162};

BossAim::Knock knockOf(Point enemy, Point enemyVel = {})
{
    BossAim::Knock k;
    k.shoulder = SHOULDER;
    k.fist = FIST_AT_REST;
    k.enemy = enemy;
    k.enemyVel = enemyVel;
    k.hull = HULL;
    k.minTapX = MIN_TAP_X;
    return k;
}

TEST(BossAimTest, AFlyBetweenFistAndHullIsKnockedWithATapTheFistCanTake)
{
    const auto tap = BossAim::knockTap(knockOf({395, 205}));
    ASSERT_TRUE(tap);
    EXPECT_GE(tap->x, MIN_TAP_X) << "a tap left of the least reach would be moved and change the stroke";
    // Struck from below-left, toward the hull: the stroke rises to the right.
    const double degrees = std::atan2(tap->y - SHOULDER.y, tap->x - SHOULDER.x) * 180.0 / 3.14159265358979;
    EXPECT_LT(degrees, 0.0);
    EXPECT_GT(degrees, -60.0);
}

TEST(BossAimTest, NoKnockWhenNoStrokeCanSendTheEnemyToTheHull)
{
    struct Case {
        std::string what;
        BossAim::Knock knock;
    };
    BossAim::Knock behind = knockOf({395, 205});
    behind.hull = {100, 166};
    BossAim::Knock fleeing = knockOf({395, 205}, {40, 0});
    const std::vector<Case> cases{
        {"just launched, beyond the arm's reach", knockOf({522, 216})},
        {"the hull behind the monster", behind},
        {"gone from the stroke's path before the fist gets there", fleeing},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BossAim::knockTap(c.knock)) << c.what;
    }
}

TEST(BossAimTest, AShotIsMetOnlyOnceItIsAboutToEnterTheFistsReach)
{
    struct Case {
        std::string what;
        BossAim::Shot shot;
        Point fist;
        bool tap;
        bool soon;
    };
    const std::vector<Case> cases{
        {"just fired from the muzzle", {{482, 168}, {-4, 0}, 1.0, 8}, FIST_AT_REST, false, false},
        {"a few updates off: keep the fist free", {{400, 168}, {-4, 0}, 1.0, 8}, FIST_AT_REST, false, true},
        {"about to come within reach", {{388, 168}, {-4, 0}, 1.0, 8}, FIST_AT_REST, true, true},
        {"flying away", {{388, 168}, {4, 0}, 1.0, 8}, FIST_AT_REST, false, false},
        {"passing high over the monster", {{388, 20}, {-4, 0}, 1.0, 8}, FIST_AT_REST, false, false},
        {"the fist already stands in its way", {{388, 168}, {-4, 0}, 1.0, 8}, {360, 168}, false, false},
    };
    for (const Case& c : cases) {
        const BossAim::Guard guard{SHOULDER, {{c.fist.x, c.fist.y}, HEAD1, HEAD2}, MIN_TAP_X};
        const BossAim::Block block = BossAim::guardTap({c.shot}, guard);
        EXPECT_EQ(block.tap.has_value(), c.tap) << c.what;
        EXPECT_EQ(block.soon, c.soon) << c.what;
        if (block.tap) {
            EXPECT_GE(block.tap->x, MIN_TAP_X) << c.what;
            // Along the line from the shoulder to where the shot comes in.
            const double slope = (block.tap->y - SHOULDER.y) / (block.tap->x - SHOULDER.x);
            EXPECT_NEAR(slope, (168 - SHOULDER.y) / (376.0 - SHOULDER.x), 0.1) << c.what;
        }
    }
}

TEST(BossAimTest, AWeavingShotIsFollowedAlongItsWave)
{
    // High over the monster: straight on it passes over the head, weaving down it strikes it.
    const BossAim::Guard guard{SHOULDER, {{FIST_AT_REST.x, FIST_AT_REST.y}, HEAD1, HEAD2}, MIN_TAP_X};
    const BossAim::Shot straight{{330, 60}, {-2, 0}, 1.0, 8};
    BossAim::Shot weaving = straight;
    weaving.wave = 1;
    weaving.waveCentre = 60;
    const BossAim::Block toStraight = BossAim::guardTap({straight}, guard);
    EXPECT_FALSE(toStraight.soon);
    EXPECT_FALSE(toStraight.tap);
    const BossAim::Block toWeaving = BossAim::guardTap({weaving}, guard);
    EXPECT_TRUE(toWeaving.soon);
    EXPECT_FALSE(toWeaving.tap);
    // Six updates on it is about to come within reach.
    weaving.at = {318, BulletRules::WaveY(0, 60, 0.6, 1)};
    weaving.phase = 0.6;
    EXPECT_TRUE(BossAim::guardTap({weaving}, guard).tap);
}

} // namespace
} // namespace quakemor::app
