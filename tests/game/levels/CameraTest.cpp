/*
 * Feeds Camera one Input per frame through apply and compares the resulting view position with
 * expected pixels. A camera starts on a view derived from the start point; apply then follows
 * heroX sideways, moves to a height chosen by the fist, adds the running shakes and clamps to the
 * level bounds. The vertical jitter draws from the global random source, so its tests script or
 * seed that source and TearDown removes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "game/ScriptedRandom.h"
#include "levels/Camera.h"
#include "platform/core/Random.h"

namespace quakemor {
namespace {

// A wide level and a 400 x 240 logical screen; the fist at rest hangs 16 px below the trunk.
Camera::Input input(double heroX, double fistBelowBody = 16.0)
{
    Camera::Input in;
    // The view keeps 16 px left of heroX, so the much used 500 gives 484, far from both side
    // bounds.
    in.heroX = heroX;
    // Negative when the fist is held above the body.
    in.fistBelowBody = fistBelowBody;
    in.levelNumber = 1;
    in.startX = 0;
    in.startY = 0;
    in.endX = 4000;
    in.endY = 384;
    in.screenWidth = 400;
    in.screenHeight = 240;
    return in;
}

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Random::Set(nullptr); }
    void script(std::deque<double> values) { ScriptedRandom::Script(std::move(values)); }
};

TEST_F(CameraTest, StartViewIsCentredOnTheStartPointAndKeptRightOfZero)
{
    struct Case {
        int startX, startY;
        double viewX, viewY;
    };
    // 102 is 308 - 206 and 92 is 208 - 116; a start x of 108 would give -98 and is held at 0.
    for (const Case& c : std::vector<Case>{{308, 208, 102, 92}, {108, 208, 0, 92}, {206, 116, 0, 0}}) {
        const Camera camera(nullptr, c.startX, c.startY);
        EXPECT_EQ(camera.x(), c.viewX) << c.startX;
        EXPECT_EQ(camera.y(), c.viewY) << c.startY;
    }
}

TEST_F(CameraTest, VerticalTargetRisesForAHighFistWithHysteresis)
{
    struct Case {
        bool isMiddle;
        double d;
        double target;
        bool nextIsMiddle;
    };
    // From the middle the view rises only when d drops below -96, and once up it returns only at
    // -48 or more. In between, the present state decides: -60 gives 64 from the middle but 48 when
    // already up. Past 16 the target follows the fist down, 40 giving 64 + (40 - 16) = 88.
    const std::vector<Case> cases = {
        {true, -100, 48, false}, {true, -96.5, 48, false}, {true, -96, 64, true}, {true, -60, 64, true},
        {true, 15.9, 64, true},  {true, 16, 64, true},     {true, 40, 88, true},  {false, -60, 48, false},
        {false, -48.1, 48, false}, {false, -48, 64, true}, {false, 40, 88, true},
    };
    for (const Case& c : cases) {
        const Camera::VerticalTarget t = Camera::verticalTarget(c.isMiddle, c.d);
        EXPECT_EQ(t.target, c.target) << c.isMiddle << " " << c.d;
        EXPECT_EQ(t.isMiddle, c.nextIsMiddle) << c.isMiddle << " " << c.d;
    }
}

TEST_F(CameraTest, FollowsTheMonsterAndSettlesByTheFist)
{
    Camera camera(nullptr, 308, 208);
    // One apply is enough to leave the start view (102, 92) for 500 - 16 = 484 and the resting
    // height 64.
    camera.apply(input(500));
    EXPECT_EQ(camera.x(), 484);
    EXPECT_EQ(camera.y(), 64);

    // Raised 100 px, then held 60 px above: the view stays up; at 40 px above it comes down.
    camera.apply(input(500, -100));
    EXPECT_FALSE(camera.IS_MIDDLE);
    camera.apply(input(500, -60));
    EXPECT_FALSE(camera.IS_MIDDLE);
    EXPECT_LT(camera.y(), 64);
    camera.apply(input(500, -40));
    EXPECT_TRUE(camera.IS_MIDDLE);

    struct Settle {
        double d;
        double top;
    };
    // 300 frames let the view come to rest, which is not exactly on the target: 48 ends at 46 and
    // 88 at 91.
    for (const Settle& s : std::vector<Settle>{{-100, 46}, {16, 64}, {40, 91}}) {
        Camera held(nullptr, 308, 208);
        for (int i = 0; i < 300; ++i) held.apply(input(500, s.d));
        EXPECT_EQ(held.y(), s.top) << s.d;
    }
}

TEST_F(CameraTest, ClampsToTheLevelBoundsFirstTestWinning)
{
    struct Case {
        const char* what;
        double heroX, d, startX, startY, endX;
        int endY;
        double x, y;
    };
    // At heroX 10 the view would be at -6 and is held at startX 0; the right limit is endX - 400,
    // so 3600. With endX 300 that limit is -100: heroX 10 still gives 0 because the left test
    // wins, while heroX 200 passes it at 184 and is pulled to -100. The limit for y is endY - 8 -
    // 240, so 52 for 300.
    const std::vector<Case> cases = {
        {"left of the start", 10, 16, 0, 0, 4000, 384, 0, 64},
        {"right end", 3990, 16, 0, 0, 4000, 384, 3600, 64},
        {"narrower level, left", 10, 16, 0, 0, 300, 384, 0, 64},
        {"narrower level, follow", 200, 16, 0, 0, 300, 384, -100, 64},
        {"the bottom 8 px never show", 500, 16, 0, 0, 4000, 300, 484, 52},
        {"below the top bound", 500, 16, 0, 100, 4000, 384, 484, 100},
    };
    for (const Case& c : cases) {
        Camera camera(nullptr, 308, 208);
        Camera::Input in = input(c.heroX, c.d);
        in.startX = c.startX;
        in.startY = c.startY;
        in.endX = c.endX;
        in.endY = c.endY;
        camera.apply(in);
        EXPECT_EQ(camera.x(), c.x) << c.what;
        EXPECT_EQ(camera.y(), c.y) << c.what;
    }
}

TEST_F(CameraTest, HorizontalShakeGrowsToAboutEightAndDiesAwayAfterStop)
{
    Camera camera(nullptr, 308, 208);
    camera.horShake();
    std::vector<double> offsets;
    int growing = 0;
    // Below any amplitude, so the first frame counts as growth too.
    double last = -1;
    for (int i = 0; i < 120; ++i) {
        camera.apply(input(500));
        offsets.push_back(camera.x() - 484);
        if (camera.hMagnitudo > last) ++growing;
        last = camera.hMagnitudo;
    }
    EXPECT_EQ(offsets.front(), 0); // the amplitude starts at 0
    EXPECT_EQ(growing, 81);
    // 81 growing frames up to 8.1 fit a rise of 0.1 a frame, and repeated sums of 0.1 are not
    // exact in binary, hence the tolerance.
    EXPECT_NEAR(camera.hMagnitudo, 8.1, 1e-9);
    EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 8);

    camera.stopShake = true;
    int frames = 0;
    // The cap of 100 ends the loop even if the shake never dies, and the count below then fails.
    while (camera.shakeTime && frames < 100) {
        camera.apply(input(500));
        ++frames;
    }
    EXPECT_EQ(frames, 32);
    camera.apply(input(500));
    EXPECT_EQ(camera.x(), 484);
}

TEST_F(CameraTest, VerticalJitterGivesTwelveFramesOfFreshShifts)
{
    // Pairs of draws per frame (x, then y); a repeat of the last shift is drawn again.
    // 0.0 -> -2, 0.2 -> -1, 0.5 -> 0, 0.7 -> 1, 0.9 -> 2.
    script({0.0, 0.9, /*x repeats -2:*/ 0.05, 0.2, 0.7});
    // The draws above fit floor(draw * 5) - 2, so the refused 0.05 costs the second frame one draw
    // more than the first.
    Camera camera(nullptr, 308, 208);
    camera.verShake();
    camera.apply(input(500));
    EXPECT_EQ(camera.x(), 484 - 2);
    EXPECT_EQ(camera.y(), 64 + 2);
    camera.apply(input(500));
    EXPECT_EQ(camera.x(), 484 - 1); // -2 again was refused
    EXPECT_EQ(camera.y(), 64 + 1);

    platform::Random::Seed(7);
    Camera jittered(nullptr, 308, 208);
    jittered.verShake();
    // No real shift equals -100, so the first comparison cannot fail by chance.
    int lastX = -100;
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        jittered.apply(input(500));
        const int shift = static_cast<int>(jittered.x()) - 484;
        if (i < 12) {
            EXPECT_GE(shift, -2);
            EXPECT_LE(shift, 2);
            EXPECT_NE(shift, lastX) << "frame " << i;
            ++moved;
        } else {
            EXPECT_EQ(shift, 0) << "frame " << i;
        }
        lastX = shift;
    }
    EXPECT_EQ(moved, 12);
    EXPECT_FALSE(jittered.verShakeTime);

    // A restart forgets the last shift: the first one after it may repeat it.
    script({0.0, 0.5, 0.0, 0.5});
    // If the old shift were remembered, 0.0 would be refused and x would take the 0.5, leaving the
    // view at 484.
    Camera restarted(nullptr, 308, 208);
    restarted.verShake();
    restarted.apply(input(500));
    restarted.verShake();
    restarted.apply(input(500));
    EXPECT_EQ(restarted.x(), 484 - 2);
}

TEST_F(CameraTest, NoShakeMovesTheViewOnLevel15AndBoundsClampShakesAway)
{
    Camera camera(nullptr, 308, 208);
    camera.horShake();
    camera.verShake();
    Camera::Input last = input(500);
    last.levelNumber = 15;
    // 40 frames outlast the 12 of the jitter and give the horizontal shake time to grow to several
    // pixels, so a shift on this level would show.
    for (int i = 0; i < 40; ++i) {
        camera.apply(last);
        EXPECT_EQ(camera.x(), 484);
        EXPECT_EQ(camera.y(), 64);
    }

    // The bounds are applied after the shakes, or the view would show 2 px before the level's
    // start.
    script({0.0, 0.5});
    Camera atStart(nullptr, 308, 208);
    atStart.verShake();
    atStart.apply(input(16)); // x 0, shifted by -2, clamped back to 0
    EXPECT_EQ(atStart.x(), 0);
}

} // namespace
} // namespace quakemor
