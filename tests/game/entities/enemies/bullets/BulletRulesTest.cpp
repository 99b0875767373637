#include <gtest/gtest.h>

#include <cmath>

#include "entities/enemies/bullets/BulletRules.h"

namespace quakemor {
namespace {

using Hit = BulletRules::Hit;

// The monster's targets far apart, so each reach is seen on its own.
constexpr BulletRules::Targets Apart{{1000, 1000}, {0, 0}, {500, 0}};

TEST(BulletRulesTest, ReachesAreStrictAndWidenedByTheRadius)
{
    const struct {
        Vec2 bullet;
        double radius;
        bool dead;
        Hit expected;
    } rows[] = {
        // The fist: radius + 28, so a small bullet is blocked within 31 px.
        {{1030.9, 1000}, 3, false, Hit::Fist},
        {{1031, 1000}, 3, false, Hit::None},
        {{1000, 1035.9}, 8, false, Hit::Fist},
        // Head circle 1: radius + 48, so a small bullet hurts within 51 px.
        {{50.9, 0}, 3, false, Hit::Body},
        {{51, 0}, 3, false, Hit::None},
        // Head circle 2: radius + 24.
        {{500, 26.9}, 3, false, Hit::Body},
        {{500, 27}, 3, false, Hit::None},
        // The three circles placed from head circle 1.
        {{-13, -47 - 26.9}, 3, false, Hit::Body},
        {{-13, -47 - 27}, 3, false, Hit::None},
        {{-31 - 46.9, 85}, 3, false, Hit::Body},
        {{-31 - 47, 85}, 3, false, Hit::None},
        {{-12, 125 + 50.9}, 3, false, Hit::Body},
        {{-12, 125 + 51}, 3, false, Hit::None},
        // A dead bullet is still blocked by the fist, but hurts nobody.
        {{1030, 1000}, 3, true, Hit::Fist},
        {{0, 0}, 3, true, Hit::None},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BulletRules::HitTest(row.bullet, row.radius, Apart, row.dead), row.expected)
            << row.bullet.x << ", " << row.bullet.y << " radius " << row.radius;
    }
}

TEST(BulletRulesTest, TheFistIsTestedBeforeTheHead)
{
    const BulletRules::Targets together{{10, 0}, {0, 0}, {40, 0}};
    EXPECT_EQ(BulletRules::HitTest({5, 0}, 3, together, false), Hit::Fist);
}

TEST(BulletRulesTest, TheMagnetPullsNearBulletsTowardOnePixelPerUpdateAtTheFist)
{
    const Vec2 fist{0, 0};
    // 240 px away: k = 0, the velocity is kept.
    const Vec2 kept = BulletRules::MagnetVelocity({240, 0}, {-4, 1}, fist);
    EXPECT_EQ(kept.x, -4);
    EXPECT_EQ(kept.y, 1);
    // 112 px away: k = 128 / 512 = 0.25 toward the unit vector (-1, 0).
    const Vec2 pulled = BulletRules::MagnetVelocity({112, 0}, {2, 1}, fist);
    EXPECT_DOUBLE_EQ(pulled.x, 2 + (-1 - 2) * 0.25);
    EXPECT_DOUBLE_EQ(pulled.y, 1 + (0 - 1) * 0.25);
    // Diagonal: the unit vector is (-0.6, -0.8) at 100 px, k = 140 / 512.
    const Vec2 diagonal = BulletRules::MagnetVelocity({60, 80}, {0, 0}, fist);
    EXPECT_DOUBLE_EQ(diagonal.x, -0.6 * 140.0 / 512.0);
    EXPECT_DOUBLE_EQ(diagonal.y, -0.8 * 140.0 / 512.0);
    // At the fist's centre the pull has no direction: nothing changes, nothing is NaN.
    const Vec2 centre = BulletRules::MagnetVelocity(fist, {3, -2}, fist);
    EXPECT_EQ(centre.x, 3);
    EXPECT_EQ(centre.y, -2);
}

TEST(BulletRulesTest, TheKillBoxIs412By240AtTheCameraWidenedByTheRadius)
{
    const Vec2 camera{100, 50};
    const struct {
        Vec2 bullet;
        bool outside;
    } rows[] = {
        {{97, 100}, false},  {{96.9, 100}, true}, // left edge: x + 3 < 100
        {{515, 100}, false}, {{515.1, 100}, true}, // right edge: x - 3 > 512, not 420
        {{200, 47}, false},  {{200, 46.9}, true},
        {{200, 293}, false}, {{200, 293.1}, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BulletRules::OutsideKillBox(row.bullet, 3, camera), row.outside) << row.bullet.x << ", " << row.bullet.y;
    }
}

TEST(BulletRulesTest, TheTwoWavesMirrorEachOtherAndModeZeroKeepsY)
{
    EXPECT_DOUBLE_EQ(BulletRules::WaveY(0, 300, std::acos(0.0), 1), 348);
    EXPECT_DOUBLE_EQ(BulletRules::WaveY(0, 300, std::acos(0.0), 2), 252);
    EXPECT_EQ(BulletRules::WaveY(123, 300, 1.0, 0), 123);
}

} // namespace
} // namespace quakemor
