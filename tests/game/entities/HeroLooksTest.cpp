/*
 * Checks the rules that turn plain numbers into the monster's looks: a skin number into clip
 * names, a forearm angle into the fist's, a shift into the pupil's height, and a frame of the roar
 * into an offset of the eye. They need no level, clip or physics world, so each test just runs a
 * table of inputs, with values at and beyond the limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "entities/HeroLooks.h"

namespace quakemor {
namespace {

TEST(HeroLooksTest, SkinsNameTheirClipsAndAnyOtherNumberIsTheRobot)
{
    struct Case {
        int skin;
        const char* body;
        const char* upperArm;
        const char* forearm;
    };
    const std::vector<Case> cases = {
        {0, "HeroSprite", "Arm1Sprite", "Arm2Sprite"},
        {1, "HeroYellowSprite", "Arm1YellowSprite", "Arm2YellowSprite"},
        {2, "HeroPurpleSprite", "Arm1PurpleSprite", "Arm2PurpleSprite"},
        {3, "HeroBlueSprite", "Arm1BlueSprite", "Arm2BlueSprite"},
        {4, "HeroRedSprite", "Arm1RedSprite", "Arm2RedSprite"},
        {5, "HeroRobotSprite", "Arm1RobotSprite", "Arm2RobotSprite"},
        {6, "HeroRobotSprite", "Arm1RobotSprite", "Arm2RobotSprite"},
        {-1, "HeroRobotSprite", "Arm1RobotSprite", "Arm2RobotSprite"},
    };
    for (const Case& c : cases) {
        const HeroLooks::SkinClasses classes = HeroLooks::Skin(c.skin);
        EXPECT_EQ(classes.body, c.body) << c.skin;
        EXPECT_EQ(classes.upperArm, c.upperArm) << c.skin;
        EXPECT_EQ(classes.forearm, c.forearm) << c.skin;
    }
    EXPECT_EQ(HeroLooks::ValidSkin(3), 3);
    EXPECT_EQ(HeroLooks::ValidSkin(42), 5);
}

TEST(HeroLooksTest, TheFistTurnsOnByTheRadiansTermAboveMinusNinety)
{
    struct Case {
        double forearm, fist;
    };
    // Above -90 the fist adds (90 - |forearm|) * k to the forearm's angle, with k about 2.865. At
    // 30 that is 30 + 60 * 2.865, about 201.9. The term is zero at -90, so the two rules meet
    // there without a jump, and past 90 it turns negative.
    const double k = 9.0 / std::numbers::pi;
    const std::vector<Case> cases = {
        {0, 90 * k}, // a level forearm turns the fist about 257.8 degrees more
        {-90, -90},  // at -90 and below the forearm's own angle
        {-120, -120}, {-45, -45 + 45 * k}, {30, 30 + 60 * k}, {200, 200 - 110 * k},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(HeroLooks::FistRotation(c.forearm), c.fist, 1e-9) << c.forearm;
    }
    EXPECT_NEAR(HeroLooks::FistRotation(0), 257.83, 0.01);
}

TEST(HeroLooksTest, PupilIsTwiceTheShiftFromMinusOneRoundedAndHeldInItsSocket)
{
    struct Case {
        double shift;
        int y;
    };
    // The height is 2 * shift - 1, rounded with halves going up and held from -1 to 7. A shift of
    // 0.25 gives -0.5 and so 0, 0.24 gives -0.52 and so -1, and 3.9 gives 6.8 and so 7.
    const std::vector<Case> cases = {
        {0, -1}, {0.25, 0}, {0.24, -1}, {1.0, 1}, {3.9, 7}, {100, 7}, {-100, -1}, {-0.26, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroLooks::PupilY(c.shift), c.y) << c.shift;
    }
}

TEST(HeroLooksTest, TheEyeFollowsTheRoarOfTheHead)
{
    struct Case {
        int frame;
        double x, y;
    };
    // The roar has frames 1 to 35. Frames 0 and 36 lie just outside and must leave the eye where
    // it is.
    const std::vector<Case> cases = {
        {1, 0, 2},  {2, 0, 2},  {3, 0, 4},  {4, 0, 4},  {5, 2, 4},  {6, 2, 4}, {7, 3, 4},
        {30, 3, 4}, {31, 2, 4}, {33, 2, 4}, {34, 0, 4}, {35, 0, 4}, {0, 0, 0}, {36, 0, 0},
    };
    for (const Case& c : cases) {
        const platform::Point offset = HeroLooks::RoarEyeOffset(c.frame);
        EXPECT_EQ(offset.x, c.x) << c.frame;
        EXPECT_EQ(offset.y, c.y) << c.frame;
    }
}

} // namespace
} // namespace quakemor
