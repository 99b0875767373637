#include <gtest/gtest.h>

#include <string>

#include "levels/collisions/PunchMachineReel.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {
namespace {

using platform::ArtCatalogue;
using platform::ClipPtr;

class PropArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), ""); }
    static void TearDownTestSuite() { ArtCatalogue::Clear(); }

    /// Advances a clip and every clip inside it by one tick.
    static void advance(const platform::DisplayObjectPtr& object)
    {
        if (auto clip = std::dynamic_pointer_cast<platform::Clip>(object)) clip->advance();
        if (auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(object)) {
            const auto children = container->children();
            for (const auto& child : children) advance(child);
        }
    }
};

TEST_F(PropArtTest, TheReelStripFillsItsWindowAtEveryOffsetItRunsThrough)
{
    const ClipPtr cabinet = ArtCatalogue::Create("PunchMachineSprite");
    const ClipPtr strip = cabinet->clip("multiplier");
    const platform::DisplayObjectPtr mask = cabinet->findByName("multMask");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(mask, nullptr);
    const platform::Rect window = mask->boundsIn(cabinet.get());
    EXPECT_GT(window.width, 0.0);
    EXPECT_LE(window.height, 40.0); // one symbol at a time
    // From the start to 8 px past the line of the 1, where the strip runs on before settling.
    for (double offset = PunchMachineReel::START_OFFSET; offset >= PunchMachineReel::WRAP_OFFSET - 8.0; offset -= 1.0) {
        strip->y = offset;
        const platform::Rect shown = strip->boundsIn(cabinet.get());
        ASSERT_LE(shown.y, window.y) << offset;
        ASSERT_GE(shown.y + shown.height, window.y + window.height) << offset;
        ASSERT_LE(shown.x, window.x);
        ASSERT_GE(shown.x + shown.width, window.x + window.width);
    }
    // The cabinet's body is drawn about the centre of its 56 x 139 box.
    const platform::Rect box = cabinet->getChildAt(0)->boundsIn(cabinet.get());
    EXPECT_NEAR(box.x + box.width / 2, 0.0, 4.0);
    EXPECT_NEAR(box.y + box.height / 2, 0.0, 4.0);
    EXPECT_TRUE(ArtCatalogue::Has("PunchSprite"));
    EXPECT_TRUE(ArtCatalogue::Has("HitSprite"));
}

TEST_F(PropArtTest, EveryBystanderIdlesOnFrameOneAndHasRunOutOfTheWidestViewByFrame30OfItsFlight)
{
    for (int look = 1; look <= 5; ++look) {
        SCOPED_TRACE(look);
        const ClipPtr guy = ArtCatalogue::Create("Guy" + std::to_string(look) + "CollisionSprite");
        ASSERT_EQ(guy->totalFrames(), 2);
        ASSERT_NE(guy->clip("gfxHandle"), nullptr);
        EXPECT_GT(guy->clip("gfxHandle")->totalFrames(), 1);
        guy->gotoAndStop(2);
        const ClipPtr flight = guy->clip("gfxHandle");
        ASSERT_NE(flight, nullptr);
        ASSERT_GE(flight->totalFrames(), 30);
        flight->gotoAndPlay(1);
        for (int tick = 1; tick < 30; ++tick) advance(guy);
        ASSERT_EQ(flight->currentFrame(), 30);
        // Scared at most 280 px ahead of a monster 16 px into the view, it must clear the widest
        // logical screen (533 px) even with the view standing still.
        EXPECT_GT(flight->boundsIn(guy.get()).x, 533.0 - 296.0);
        for (int tick = 0; tick < 40; ++tick) advance(guy);
        EXPECT_EQ(flight->currentFrame(), flight->totalFrames()); // it stops there
        EXPECT_EQ(guy->currentFrame(), 2);
    }
}

TEST_F(PropArtTest, TheSeagullRestsOnFrameOneAndFlapsBackToFrameOneOnEveryWingBeat)
{
    const ClipPtr gull = ArtCatalogue::Create("SeagullCollisionSprite");
    const ClipPtr poses = gull->clip("gfxHandle");
    ASSERT_NE(poses, nullptr);
    ASSERT_EQ(poses->totalFrames(), 2);
    ASSERT_NE(poses->clip("gfxHandle"), nullptr);
    advance(gull);
    EXPECT_EQ(poses->currentFrame(), 1); // the pose holds until the code changes it
    poses->gotoAndStop(2);
    const ClipPtr flap = poses->clip("gfxHandle");
    ASSERT_NE(flap, nullptr);
    flap->gotoAndPlay(1);
    int beats = 0;
    for (int tick = 0; tick < 3 * flap->totalFrames(); ++tick) {
        advance(gull);
        if (flap->currentFrame() == 1) ++beats;
    }
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(poses->currentFrame(), 2);
}

} // namespace
} // namespace quakemor
