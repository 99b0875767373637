/*
 * Checks the level picker: which level it shows on entry, how the arrows browse, when a level can
 * be played, and what Play and Back store. Tests open it from a level through the fixture, set the
 * unlocked levels in Utils::Slot and the starting level in Utils::CurrentLevel, then click the
 * buttons. Browsing changes only the picker's own level; Utils::CurrentLevel follows when Play is
 * taken. Play and Back both lead to a level through a fade, and the first choice stands.
 */
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class LevelSelectionStateTest : public MenuFixture {
protected:
    LevelSelectionState& picker() { return *game().levelSelectionState; }
    // An unlocked level shows on the frame one above its number, so level 7 is frame 8; frame 1
    // stands for a locked level.
    int counterFrame() { return picker().levelSelectionBackground->clip("levelCounter")->currentFrame(); }
    // Also locks every level above the last one, so earlier progress in the slot does not matter.
    // Levels count from 1 and the array from 0.
    void unlockUpTo(int last)
    {
        for (int level = 1; level <= 15; ++level) {
            Utils::Slot.levelUnlocked[static_cast<std::size_t>(level - 1)] = level <= last;
        }
    }
};

// A level outside 1 to 15 is brought to the nearest end, so 0 opens at 1 and 40 at 15. In the row
// with level 4 and three unlocked, the locked level is still shown and both arrows work, but Play
// is off. A disabled button is drawn at half alpha.
TEST_F(LevelSelectionStateTest, ButtonLooksAtEntry)
{
    const struct {
        int paused;   // CurrentLevel when the picker opens
        int unlocked; // levels 1 to this one are unlocked
        int shown, counterFrame;
        bool sx, dx, play, finalBadge;
    } rows[] = {
        {7, 7, 7, 8, true, true, true, false},
        {1, 1, 1, 2, false, true, true, false},
        {15, 15, 15, 16, true, false, true, true},
        {4, 3, 4, 1, true, true, false, false},
        {0, 1, 1, 2, false, true, true, false},       // no level yet: level 1
        {40, 15, 15, 16, true, false, true, true},    // a damaged store: brought into range
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("opened at " + std::to_string(row.paused));
        TearDown();
        SetUp();
        toLevelScreen();
        unlockUpTo(row.unlocked);
        // CurrentLevel has to be set before the level ends, because the picker takes its first
        // level from it on entry.
        Utils::CurrentLevel = row.paused;
        endLevel(Game::CHOICE_LEVEL_PICKER);
        ASSERT_TRUE(tickUntil([&] { return settled("LevelSelectionState"); }));
        EXPECT_EQ(picker().currentLevel, row.shown);
        EXPECT_EQ(counterFrame(), row.counterFrame);
        EXPECT_EQ(picker().sxEnabled(), row.sx);
        EXPECT_EQ(picker().dxEnabled(), row.dx);
        EXPECT_EQ(picker().playEnabled(), row.play);
        EXPECT_DOUBLE_EQ(find("sxButton")->alpha, row.sx ? 1.0 : 0.5);
        EXPECT_DOUBLE_EQ(find("dxButton")->alpha, row.dx ? 1.0 : 0.5);
        EXPECT_DOUBLE_EQ(find("playButton")->alpha, row.play ? 1.0 : 0.5);
        EXPECT_EQ(find("allSnacksCollected")->visible, row.finalBadge);
        EXPECT_EQ(audio.musicPlaying(), "MusicMenu");
    }
}

TEST_F(LevelSelectionStateTest, ArrowsBrowseOneToFifteenAndStopAtTheEnds)
{
    toLevelScreen();
    unlockUpTo(2);
    Utils::CurrentLevel = 1;
    endLevel(Game::CHOICE_LEVEL_PICKER);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelSelectionState"); }));
    audio.clearEvents();
    click(find("sxButton")); // disabled at level 1: not even a sound
    EXPECT_EQ(picker().currentLevel, 1);
    EXPECT_TRUE(soundsPlayed().empty());
    click(find("dxButton"));
    EXPECT_EQ(picker().currentLevel, 2);
    EXPECT_EQ(counterFrame(), 3);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundBack"});
    // Level 15 is reached after 13 of these 20 clicks and the rest change nothing. Browsing does
    // not stop at locked levels, although only two are unlocked here.
    for (int i = 0; i < 20; ++i) {
        tick();
        click(find("dxButton"));
    }
    EXPECT_EQ(picker().currentLevel, 15);
    EXPECT_EQ(counterFrame(), 1); // locked
    EXPECT_TRUE(find("allSnacksCollected")->visible);
    click(find("sxButton"));
    EXPECT_EQ(picker().currentLevel, 14);
    EXPECT_FALSE(find("allSnacksCollected")->visible);
}

TEST_F(LevelSelectionStateTest, ALockedLevelCannotBePlayed)
{
    toLevelScreen();
    unlockUpTo(3);
    Utils::CurrentLevel = 3;
    endLevel(Game::CHOICE_LEVEL_PICKER);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelSelectionState"); }));
    click(find("dxButton"));
    tick();
    // Cleared after the arrow click, whose own sound would otherwise fail the check for silence.
    audio.clearEvents();
    click(find("playButton"));
    tick(5);
    EXPECT_FALSE(picker().choiceMade);
    EXPECT_EQ(game().currentFadeState(), nullptr);
    EXPECT_TRUE(soundsPlayed().empty());
}

// Two clicks to the left browse from 7 to 5, yet Back returns to level 7: it ignores the level on
// show. The key is reported as handled, unlike on the ending screen.
TEST_F(LevelSelectionStateTest, BackReopensThePausedLevelWithZeroPoints)
{
    toLevelPicker(7);
    unlockUpTo(7);
    click(find("sxButton"));
    click(find("sxButton"));
    Utils::PlayerPointsToReach = 300;
    audio.clearEvents();
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_EQ(Utils::CurrentLevel, 7);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    tick();
    EXPECT_TRUE(SoundSystem::stopMusicFlag); // the menu track fades out
    ASSERT_TRUE(tickUntil([&] { return screen() != "LevelSelectionState"; }, 3));
    EXPECT_EQ(screen(), "LevelState");
    EXPECT_EQ(game().levelState->levelNumber, 7);
}

TEST_F(LevelSelectionStateTest, PlayThenBackStartsTheChosenLevelOnce)
{
    toLevelPicker(5);
    unlockUpTo(5);
    click(find("sxButton"));
    click(find("sxButton"));
    audio.clearEvents();
    click(find("playButton"));
    tick();
    const IState* fade = game().currentFadeState();
    ASSERT_NE(fade, nullptr);
    // Back and a second Play arrive while the fade runs. Neither may start another fade or sound,
    // and CurrentLevel must stay at the chosen 3 instead of going back to 5.
    stage->key(platform::Key::Back);
    click(find("playButton"));
    tick();
    EXPECT_EQ(game().currentFadeState(), fade);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    EXPECT_EQ(Utils::CurrentLevel, 3);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], 3);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED], 3);
    ASSERT_TRUE(tickUntil([&] { return screen() != "LevelSelectionState"; }, 3));
    EXPECT_EQ(game().levelState->levelNumber, 3);
}

// Play changes the level in memory, here from 4 to 3, without writing the store. A restart before
// any save therefore brings back the stored level 1.
TEST_F(LevelSelectionStateTest, AChoiceIsOnlyStoredWithTheNextSave)
{
    toLevelPicker(4);
    unlockUpTo(4);
    click(find("sxButton"));
    click(find("playButton"));
    EXPECT_EQ(Utils::CurrentLevel, 3);
    restartApp();
    EXPECT_EQ(Utils::CurrentLevel, 1); // the level stored before the choice
}

} // namespace
} // namespace quakemor
