/*
 * Loads the real art catalogue from the asset directory and checks the names, sizes and frame
 * counts that the level screen code relies on. Clips are created by class name, then their
 * children are found by name and measured or stepped through frame by frame. Each test loads the
 * catalogue itself before its first Create, so neither depends on the other having run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/art/ArtCatalogue.h"

namespace quakemor {
namespace {

using platform::ArtCatalogue;
using platform::Clip;
using platform::ClipPtr;

// Gives null both when no child has that name and when the child is not a Clip. The callers
// dereference the result directly, so a renamed child ends the test run with a crash rather than a
// failed expectation.
ClipPtr childClip(const platform::DisplayContainer& parent, const std::string& name)
{
    return std::dynamic_pointer_cast<Clip>(parent.findByName(name));
}

// The classes the level screen, the HUD and the buttons ask for, with the children and frames
// they rely on.
TEST(HudArtTest, EveryLevelScreenClassHasItsChildrenAndFrames)
{
    ASSERT_EQ(ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
    const struct {
        const char* name;
        std::vector<const char*> children;
    } rows[] = {
        {"HudSprite", {"panels", "pointsBar", "digit1", "digit8", "energyBar", "energyBarMask", "hurtBar", "hurtBarMask", "icon"}},
        {"SlotSymbol", {"powerUpButton", "power_up_icon", "powerUpAmount", "clickImage"}},
        {"SoundHudSprite", {"pauseButton", "kaijuButton"}},
        {"PausePanel", {"continueButton", "backToTitleButton", "levelSelectionButton"}},
        {"KaijuPanel", {"kaijuButton1", "kaijuButton2", "kaijuButton3", "kaijuButton4", "kaijuButton5", "kaijuButton6"}},
        {"LevelCompletePanel", {"bar", "skinUnlocked"}},
        {"WhiteHudPanel", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An ASSERT, because the clip created next is dereferenced without a check.
        ASSERT_TRUE(ArtCatalogue::Has(row.name));
        const ClipPtr clip = ArtCatalogue::Create(row.name);
        for (const char* child : row.children) {
            EXPECT_NE(clip->findByName(child), nullptr) << child;
        }
    }

    // The panels slide by their left edge.
    for (const char* panel : {"PausePanel", "KaijuPanel", "LevelCompletePanel", "WhiteHudPanel"}) {
        const platform::Rect box = ArtCatalogue::Create(panel)->localBounds();
        EXPECT_DOUBLE_EQ(box.x, 0) << panel;
        EXPECT_DOUBLE_EQ(box.y, 0) << panel;
    }

    // The bars: 77 long, full with their masks at x 2, empty 77 further left.
    const ClipPtr hud = ArtCatalogue::Create("HudSprite");
    for (const char* name : {"energyBar", "hurtBar", "energyBarMask", "hurtBarMask"}) {
        const auto object = hud->findByName(name);
        EXPECT_DOUBLE_EQ(object->x, 2) << name;
        EXPECT_DOUBLE_EQ(object->width(), 77) << name;
        // The mask positions only make sense if bars and masks share one coordinate space. At x 2
        // a mask spans 2 to 79, the same as its bar; at 2 - 77 = -75 it ends at 2, where the bar
        // begins.
        EXPECT_EQ(object->parent(), hud->findByName("energyBar")->parent()) << name;
    }
    EXPECT_EQ(childClip(*hud, "icon")->totalFrames(), 2);
    for (int digit = 1; digit <= 8; ++digit) {
        // One frame for each of the digits 0 to 9.
        EXPECT_EQ(childClip(*hud, "digit" + std::to_string(digit))->totalFrames(), 10) << digit;
    }

    const ClipPtr slot = ArtCatalogue::Create("SlotSymbol");
    EXPECT_EQ(childClip(*slot, "power_up_icon")->totalFrames(), 4);
    // The count of uses is shown one frame further on, so 3 uses need frame 4.
    EXPECT_GE(childClip(*slot, "powerUpAmount")->totalFrames(), 4); // uses 0 to 3

    // Each skin button shows its skin; the unlock badge's frame k shows skin k.
    const char* skins[] = {"HeroSprite", "HeroYellowSprite", "HeroPurpleSprite", "HeroBlueSprite", "HeroRedSprite",
                           "HeroRobotSprite"};
    const ClipPtr kaiju = ArtCatalogue::Create("KaijuPanel");
    for (int k = 1; k <= 6; ++k) {
        const ClipPtr button = childClip(*kaiju, "kaijuButton" + std::to_string(k));
        bool shows = false;
        for (const auto& child : button->children()) {
            // The skin may be any of the button's children, so the results are gathered with |=
            // and a later child of another class can't undo a match.
            if (const auto nested = std::dynamic_pointer_cast<Clip>(child)) shows |= nested->className() == skins[k - 1];
        }
        EXPECT_TRUE(shows) << k;
    }
    const ClipPtr complete = ArtCatalogue::Create("LevelCompletePanel");
    const ClipPtr badge = childClip(*complete, "skinUnlocked");
    EXPECT_EQ(badge->totalFrames(), 5);
    for (int frame = 1; frame <= 5; ++frame) {
        // The children are read after the jump, since they depend on the frame. Frame k looks up
        // skins[k], zero-based: frame 1 expects HeroYellowSprite and frame 5 HeroRobotSprite, so
        // HeroSprite at index 0 has no badge.
        badge->gotoAndStop(frame);
        bool shows = false;
        for (const auto& child : badge->children()) {
            if (const auto nested = std::dynamic_pointer_cast<Clip>(child)) shows |= nested->className() == skins[frame];
        }
        EXPECT_TRUE(shows) << frame;
    }
    // The streak bar's full width is the last step's, grown from its left edge.
    const auto bar = complete->findByName("bar");
    EXPECT_DOUBLE_EQ(bar->localBounds().x, 0);
    EXPECT_DOUBLE_EQ(bar->width(), 118);
}

// The veil fades in and holds; told to play, it fades out and stays out.
TEST(HudArtTest, TheVeilFadesInHoldsAndFadesOutOnPlay)
{
    ASSERT_EQ(ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
    const ClipPtr veil = ArtCatalogue::Create("WhiteHudPanel");
    // Asks for the child on every call instead of keeping it, so the value belongs to the frame
    // the veil is on now.
    const auto alpha = [&] { return veil->getChildAt(0)->alpha; };
    veil->gotoAndPlay(1);
    EXPECT_DOUBLE_EQ(alpha(), 0);
    for (int i = 0; i < 30; ++i) veil->advance();
    // The clip has stopped by itself within the 30 steps. This frame is kept to show later that
    // play() carried on past it instead of leaving the veil in its hold.
    const int held = veil->currentFrame();
    EXPECT_FALSE(veil->isPlaying());
    EXPECT_GT(alpha(), 0.3);
    veil->play();
    for (int i = 0; i < 30; ++i) veil->advance();
    EXPECT_GT(veil->currentFrame(), held);
    EXPECT_FALSE(veil->isPlaying());
    EXPECT_DOUBLE_EQ(alpha(), 0);
    ArtCatalogue::Clear();
}

} // namespace
} // namespace quakemor
