/*
 * Checks the pause and kaiju buttons of SoundHud by pressing them on the stage and reading the two
 * request flags in Utils. Buttons built alone start hidden and clear both flags, while those of a
 * built level are visible and raise them until disablePause. The flags are global and stay raised
 * once set, so a check that expects false needs them cleared first.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelFixture.h"
#include "interfaces/SoundHud.h"

namespace quakemor {
namespace {

class SoundHudTest : public LevelFixture {
protected:
    void pressOn(const platform::DisplayObjectPtr& object)
    {
        // The press lands in the middle of the object's box, so the test does not depend on where
        // the layout puts a button.
        const platform::Rect box = object->boundsIn(nullptr);
        stage->press(box.x + box.width / 2, box.y + box.height / 2);
        stage->release(box.x + box.width / 2, box.y + box.height / 2);
    }
};

TEST_F(SoundHudTest, BuiltHiddenAndDeafAndClearsTheRequestsLeftOver)
{
    // Raised beforehand, so that finding them false proves the constructor cleared them.
    Utils::PauseOn = true;
    Utils::KaijuOn = true;
    SoundHud buttons; // as the ending builds it: no level, never shown
    EXPECT_FALSE(Utils::PauseOn);
    EXPECT_FALSE(Utils::KaijuOn);
    const auto pause = buttons.hudSprite->findByName("pauseButton");
    const auto kaiju = buttons.hudSprite->findByName("kaijuButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(kaiju, nullptr);
    EXPECT_FALSE(pause->visible);
    EXPECT_FALSE(kaiju->visible);
    EXPECT_FALSE(buttons.canPause);
    // Its right edge lies on the logical screen's right edge, at the top.
    EXPECT_DOUBLE_EQ(buttons.hudSprite->x + buttons.hudSprite->width(), Utils::WIDTH);
    EXPECT_DOUBLE_EQ(buttons.hudSprite->y, 0);
    EXPECT_DOUBLE_EQ(buttons.hudContainer->scaleX, Utils::GFX_SCALE);
    buttons.deleteSoundHud();
    EXPECT_EQ(buttons.hudContainer->parent(), nullptr);
}

TEST_F(SoundHudTest, ALevelsButtonsRaiseRequestsOnlyWhileEnabled)
{
    build(1, plainLayout());
    SoundHud& buttons = *level->soundHud;
    const auto pause = buttons.hudSprite->findByName("pauseButton");
    const auto kaiju = buttons.hudSprite->findByName("kaijuButton");
    EXPECT_TRUE(pause->visible);
    EXPECT_TRUE(kaiju->visible);
    pressOn(pause);
    EXPECT_TRUE(Utils::PauseOn);
    EXPECT_FALSE(Utils::KaijuOn);
    pressOn(kaiju);
    EXPECT_TRUE(Utils::KaijuOn);
    // The handlers never clear a request: the level screen does.
    pressOn(pause);
    EXPECT_TRUE(Utils::PauseOn);

    // Cleared by hand, since the earlier presses left both raised and would hide whether the
    // disabled buttons still react.
    Utils::PauseOn = Utils::KaijuOn = false;
    buttons.disablePause();
    pressOn(pause);
    pressOn(kaiju);
    EXPECT_FALSE(Utils::PauseOn);
    EXPECT_FALSE(Utils::KaijuOn);

    // Fetched before the exit, so the last check does not go through the level's buttons.
    const auto container = buttons.hudContainer;
    level->exitLevel();
    EXPECT_EQ(container->parent(), nullptr);
}

} // namespace
} // namespace quakemor
