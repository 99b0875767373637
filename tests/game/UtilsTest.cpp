/*
 * Checks the shared screen and score values in Utils and its circle test. They are static, so
 * tests that change them reset them first.
 */
#include <gtest/gtest.h>

#include "Utils.h"

namespace quakemor {
namespace {

TEST(UtilsTest, GraphicsScaleTable)
{
    const struct {
        int height;
        double scale;
    } rows[] = {
        {480, 2},  {540, 2},  {600, 2.5}, {720, 3},   {240, 1},   {300, 1},  // f = 0.25 takes the lower step
        {780, 3},  {144, 0.5}, {384, 2},  {624, 3},   {864, 4},   {1344, 5.5}, // f = 0.6 as floating point gives it
        {1080, 4.5}, {1440, 6}, {61, 0.5}, {60, 0.5}, {1, 0.5},   {0, 0.5},  // tiny screens never reach 0
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(Utils::GraphicsScaleFor(row.height), row.scale) << "height " << row.height;
    }
}

TEST(UtilsTest, InitLaysOutTheLogicalScreen)
{
    const struct {
        int width, height;
        double scale;
        int logicalWidth, logicalHeight;
    } rows[] = {
        {800, 480, 2, 400, 240}, {854, 480, 2, 427, 240}, {960, 540, 2, 480, 270},
        {960, 600, 2.5, 384, 240}, {960, 720, 3, 320, 240}, {1040, 480, 2, 520, 240},
    };
    for (const auto& row : rows) {
        Utils::Reset();
        Utils::DEVICE_WIDTH = row.width;
        // Init works from the device size, so both values must be set before it. For 960 x 600 the
        // scale is 2.5, which leaves 384 x 240.
        Utils::DEVICE_HEIGHT = row.height;
        Utils::Init();
        EXPECT_EQ(Utils::GFX_SCALE, row.scale);
        EXPECT_EQ(Utils::WIDTH, row.logicalWidth);
        EXPECT_EQ(Utils::HEIGHT, row.logicalHeight);
        EXPECT_EQ(Utils::SCREEN_WIDTH, row.width);
        EXPECT_EQ(Utils::HALF_WIDTH, 206); // fixed, whatever the screen
    }
    Utils::Reset();
}

TEST(UtilsTest, PointsSaturateAndReset)
{
    Utils::Reset();
    Utils::PlayerPointsToReach = 99999995;
    // The sum would be 100000005, so it stops at eight nines.
    Utils::AddPoints(10);
    EXPECT_EQ(Utils::PlayerPointsToReach, 99999999);
    Utils::PlayerPoints = 50;
    Utils::ResetGameplay();
    EXPECT_EQ(Utils::PlayerPointsToReach, 0);
    EXPECT_EQ(Utils::PlayerPoints, 0);
}

TEST(UtilsTest, CircleHitTestIsStrict)
{
    // The point lies exactly 5 away, and the edge counts as outside; a circle of radius 0
    // therefore contains nothing.
    EXPECT_FALSE(Utils::CircleHitTest({0, 0}, 5, {3, 4}));
    EXPECT_TRUE(Utils::CircleHitTest({0, 0}, 5, {3, 3.99}));
    EXPECT_FALSE(Utils::CircleHitTest({10, 10}, 0, {10, 10}));
}

} // namespace
} // namespace quakemor
