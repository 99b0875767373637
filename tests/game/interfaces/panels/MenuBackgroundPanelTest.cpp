/*
 * Steps MenuBackgroundPanel frame by frame and checks the motion behind the menu: a flare that
 * flickers, a picture and a figure that sway, and a chaser at (px, py) with a random follow point
 * at (fx, fy). The panel replaces that point when the chaser is close to it or after a fixed count
 * of frames. The tests set the panel's fields directly to force either case, then compare the
 * point before and after update. Screen size and random source are global, so SetUp fixes them and
 * TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "Utils.h"
#include "interfaces/panels/MenuBackgroundPanel.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"

namespace quakemor {
namespace {

// Every draw differs from the one before, so each new follow point is seen.
class SteppingRandom final : public platform::RandomSource {
public:
    double next() override
    {
        // Wraps to 0 before reaching 1, which keeps the draws in [0, 1): the 72nd is about 0.9864,
        // and one more step would give 1.0001.
        value_ = value_ + 0.0137 >= 1.0 ? 0.0 : value_ + 0.0137;
        return value_;
    }

private:
    double value_ = 0.0;
};

class MenuBackgroundPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const std::string artError = platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art");
        ASSERT_EQ(artError, "");
        Utils::Reset();
        Utils::WIDTH = 400;
        Utils::HEIGHT = 240;
        platform::Random::Set(std::make_unique<SteppingRandom>());
    }
    void TearDown() override
    {
        platform::Random::Set(nullptr);
        Utils::Reset();
    }

    static bool picked(const MenuBackgroundPanel& panel, double fx, double fy) { return panel.fx != fx || panel.fy != fy; }
};

TEST_F(MenuBackgroundPanelTest, TheFlareFlickersBetweenTwoValuesEveryFrame)
{
    MenuBackgroundPanel panel;
    const auto flare = panel.background->clip("lensFlare");
    ASSERT_NE(flare, nullptr);
    double previous = flare->alpha;
    for (int frame = 1; frame <= 10; ++frame) {
        panel.update();
        EXPECT_TRUE(flare->alpha == 0.2 || flare->alpha == 0.6) << frame;
        // One of two values and different from the frame before means strict alternation. The
        // first update must already change the value the panel was built with.
        EXPECT_NE(flare->alpha, previous) << frame;
        previous = flare->alpha;
    }
}

TEST_F(MenuBackgroundPanelTest, AFarChaserGetsANewFollowPointEvery122Frames)
{
    MenuBackgroundPanel panel;
    panel.px = -1.0e6; // never within 16 units of any point
    std::vector<int> pickFrames;
    // 370 frames leave room for three picks and no fourth, which would fall on frame 488. The
    // equal gaps show that the count restarts with each pick.
    for (int frame = 1; frame <= 370; ++frame) {
        const double fx = panel.fx, fy = panel.fy;
        panel.update();
        if (picked(panel, fx, fy)) pickFrames.push_back(frame);
    }
    EXPECT_EQ(pickFrames, (std::vector<int>{122, 244, 366}));
}

TEST_F(MenuBackgroundPanelTest, AChaserCloseToThePointGetsANewOneNextFrame)
{
    const struct {
        const char* what;
        double offset; // of the follow point from the chaser
    } rows[] = {{"within 16 units", 10.0}, {"exactly on the point", 0.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MenuBackgroundPanel panel;
        panel.px = 50;
        panel.py = 60;
        panel.vx = panel.vy = 0;
        panel.fx = 50 + row.offset;
        panel.fy = 60;
        // This update only raises changeFlag and keeps the point; the next one picks, lowers the
        // flag and restarts the counter.
        panel.update();
        EXPECT_TRUE(panel.changeFlag);
        EXPECT_FALSE(picked(panel, 50 + row.offset, 60));
        // At offset 0 the distance to the point is zero, and a division by it would spread NaN
        // through the chaser and into the figure's position.
        EXPECT_TRUE(std::isfinite(panel.px) && std::isfinite(panel.a) && std::isfinite(panel.b));
        const auto kaiju = panel.background->clip("kaiju");
        EXPECT_TRUE(std::isfinite(kaiju->x) && std::isfinite(kaiju->y));
        panel.update();
        EXPECT_TRUE(picked(panel, 50 + row.offset, 60));
        EXPECT_FALSE(panel.changeFlag);
        EXPECT_EQ(panel.changeCounter, 0);
    }
}

TEST_F(MenuBackgroundPanelTest, PictureAndFigureSwayAtMostFourUnits)
{
    platform::Random::Seed(3);
    MenuBackgroundPanel panel;
    const auto picture = panel.background->clip("gfxHandle");
    const auto flare = panel.background->clip("lensFlare");
    const auto kaiju = panel.background->clip("kaiju");
    // Positions are measured from the screen's centre, so the bottom edge is at 240 * 0.5 = 120.
    // At rest y plus the height is 124, and the largest sway upwards brings that to 120, flush
    // with the edge.
    const double kaijuRestY = Utils::HEIGHT * 0.5 - kaiju->height() + 4.0;
    for (int frame = 1; frame <= 3000; ++frame) {
        panel.update();
        ASSERT_LE(std::abs(picture->x), 4.0) << frame;
        ASSERT_LE(std::abs(picture->y), 4.0) << frame;
        ASSERT_LE(std::abs(kaiju->x + Utils::WIDTH * 0.5), 4.0) << frame;
        ASSERT_LE(std::abs(kaiju->y - kaijuRestY), 4.0) << frame;
        // The scale stays within a tenth of 1; the 1e-12 absorbs rounding at the ends.
        ASSERT_GE(flare->scaleX, 0.9 - 1e-12) << frame;
        ASSERT_LE(flare->scaleX, 1.1 + 1e-12) << frame;
        ASSERT_GE(panel.a, 0.0);
        ASSERT_LE(panel.a, 2.0 * M_PI);
    }
    // The flare sits on the screen's top right corner, the figure on its bottom left.
    EXPECT_DOUBLE_EQ(flare->x, 200.0);
    EXPECT_DOUBLE_EQ(flare->y, -120.0);
}

} // namespace
} // namespace quakemor
