/*
 * Drives a level's HUD one update at a time and checks its bars, icon, score digits and power-up
 * slot. Most tests set the hero's energy, the score or the slot variables, run a frame and read
 * the display objects back. The press test goes the other way, from the stage through the slot
 * button to the hero, the sound and the stored JSON. Score, slot and level number are static state
 * that outlives a frame and a level, so each table row sets the values it depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "entities/Hero.h"
#include "game/levels/LevelFixture.h"
#include "game_utils/SaveManager.h"
#include "interfaces/Hud.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/store/MemoryStoreBackend.h"

namespace quakemor {
namespace {

// The HUD of a plain level, one HUD frame at a time; the store and the sound are recorded.
class HudTest : public LevelFixture {
protected:
    // The backends are set before Init and InitSounds so that both start on the recording ones.
    // The level is built last, over a store and sound that are ready.
    void SetUp() override
    {
        LevelFixture::SetUp();
        SaveManager::Reset();
        SaveManager::SetBackend(&store);
        SaveManager::Init();
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
        build(1, plainLayout());
    }

    // The level goes first, while its backends are still set. Both backends are members of this
    // fixture, so the static systems must let go of them before it is destroyed.
    void TearDown() override
    {
        LevelFixture::TearDown();
        SoundSystem::SetBackend(nullptr);
        SaveManager::SetBackend(nullptr);
        SaveManager::Reset();
    }

    // Looked up through level on each call, so it stays right after a test builds another level.
    Hud& hud() { return *level->hud; }
    void hudFrame() { hud().update(); }

    std::string digitsShown()
    {
        std::string shown;
        for (const auto& digit : hud().digits) {
            // Frame 1 of a digit clip shows 0 and frame 10 shows 9, hence the minus one.
            shown += static_cast<char>('0' + digit->currentFrame() - 1);
        }
        return shown;
    }

    // A press at the centre of an object, on the stage.
    void pressOn(const platform::DisplayObjectPtr& object)
    {
        const platform::Rect box = object->boundsIn(nullptr);
        stage->press(box.x + box.width / 2, box.y + box.height / 2);
        stage->release(box.x + box.width / 2, box.y + box.height / 2);
    }

    void storePowerUp(int type, int uses)
    {
        // Changes the slot in memory only; nothing is written to the store until the game itself
        // saves.
        Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = type;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = uses;
    }

    platform::MemoryStoreBackend store;
    platform::RecordingAudioBackend audio;
};

TEST_F(HudTest, TheEnergyBarFollowsTheEnergyAndTheHurtBarTrailsALoss)
{
    // Each row is one frame and builds on the rows before it, so their order matters. The energy
    // mask stands at 2 - 77 * (100 - energy) / 100, rounded with halves going up: energy 40 gives
    // 2 - 46.2 = -44.2, shown as -44. At energy 0 the formula would give -75, but -200 is
    // expected. The hurt bar keeps its fraction between frames and only its shown place is
    // rounded, so 0.5 shows as 1 and -0.5 as 0.
    const struct {
        double energy;
        double energyMask;
        double hurtMask;
    } frames[] = {
        {100, 2, 2},
        {50, -36, 2}, // 2 - 77 / 2 = -36.5, a half goes up; the hurt bar waits five frames
        {50, -36, 2},
        {50, -36, 2},
        {50, -36, 2},
        {50, -36, 2},
        {50, -36, 2},  // 1.5: it falls half a unit a frame from the sixth
        {40, -44, 1},  // a further loss does not restart the wait
        {40, -44, 1},  // 0.5
        {40, -44, 0},
        {40, -44, 0},  // -0.5
        {100, 2, 2},   // a heal above it moves it at once
        {0, -200, 2},  // no energy: the bar is gone
        {0, -200, 2},
        {0, -200, 2},
        {0, -200, 2},
        {0, -200, 2},
        {0, -200, 2},  // 1.5
        {0, -200, 1},
        {99.5, 2, 2},  // 1.615
        {60.5, -28, 2}, // 2 - 30.415: a new loss, a new wait
        {10.5, -67, 2},
    };
    int index = 0;
    for (const auto& frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(++index) + ", energy " + std::to_string(frame.energy));
        level->hero->ENERGY = frame.energy;
        hudFrame();
        EXPECT_DOUBLE_EQ(hud().energyBarMask->x, frame.energyMask);
        EXPECT_DOUBLE_EQ(hud().hurtBarMask->x, frame.hurtMask);
    }
    // The bars show through their masks.
    EXPECT_EQ(hud().energyBar->mask(), hud().energyBarMask);
    EXPECT_EQ(hud().hurtBar->mask(), hud().hurtBarMask);
}

TEST_F(HudTest, TheLowEnergyIconBlinksEveryFifthFrame)
{
    level->hero->ENERGY = 10;
    std::vector<int> shown;
    // Eleven frames cover both changes: the icon turns on the fifth frame and back on the tenth.
    for (int i = 0; i < 11; ++i) {
        hudFrame();
        shown.push_back(hud().icon->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1}));
    level->hero->ENERGY = 10.5;
    hudFrame();
    EXPECT_EQ(hud().icon->currentFrame(), 1);
    // Energy 10 counts as low and 10.5 does not. The counter must return to 0 so that the next low
    // spell starts with a full wait.
    EXPECT_EQ(hud().iconCounter, 0);
}

TEST_F(HudTest, ThePointsCounterClimbsTowardTheScore)
{
    // The counter gains 111 a frame and stops at the score: nine frames from 0 give 999, and the
    // tenth would give 1110 but is held at 1000. From 450 toward 500 one step of 111 would
    // overshoot, so it lands on 500.
    const struct {
        int shown;
        int score;
        int frames;
        int after;
        const char* digits;
    } rows[] = {
        {0, 500, 1, 111, "00000111"},
        {0, 1000, 9, 999, "00000999"},
        {0, 1000, 10, 1000, "00001000"},
        {450, 500, 1, 500, "00000500"},
        {500, 500, 3, 500, "00000500"},
        {800, 500, 1, 800, "00000800"}, // never counts down
        {99999950, 99999999, 1, 99999999, "99999999"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.shown) + " toward " + std::to_string(row.score));
        Utils::PlayerPoints = row.shown;
        Utils::PlayerPointsToReach = row.score;
        for (int i = 0; i < row.frames; ++i) hudFrame();
        EXPECT_EQ(Utils::PlayerPoints, row.after);
        EXPECT_EQ(digitsShown(), row.digits);
    }
    // The digit clips: digit8 is the leftmost.
    EXPECT_EQ(hud().digits.front()->name, "digit8");
    EXPECT_EQ(hud().digits.back()->name, "digit1");
}

TEST_F(HudTest, TheHudStandsStillWhileTheLevelIsFrozenLostOrWon)
{
    for (const char* flag : {"freeze", "game over", "won"}) {
        SCOPED_TRACE(flag);
        build(1, plainLayout());
        hudFrame();
        level->FREEZE_FLAG = std::string(flag) == "freeze";
        level->GAME_OVER_FLAG = std::string(flag) == "game over";
        level->LEVEL_WON_FLAG = std::string(flag) == "won";
        Utils::PlayerPoints = 0;
        Utils::PlayerPointsToReach = 500;
        level->hero->ENERGY = 5;
        // Six frames are enough for each part to move if the HUD ran: the score would climb, the
        // energy mask would go to -71 and the icon would turn on the fifth.
        for (int i = 0; i < 6; ++i) hudFrame();
        EXPECT_EQ(Utils::PlayerPoints, 0);
        EXPECT_DOUBLE_EQ(hud().energyBarMask->x, 2);
        EXPECT_EQ(hud().icon->currentFrame(), 1);
    }
}

TEST_F(HudTest, ThePowerUpSlotShowsWhatIsStored)
{
    storePowerUp(3, 2);
    hudFrame();
    EXPECT_TRUE(hud().power_up_icon->visible);
    EXPECT_EQ(hud().power_up_icon->currentFrame(), 3);
    EXPECT_TRUE(hud().powerUpAmount->visible);
    // The amount clip is one frame ahead of the uses, so 2 uses show frame 3, while the icon's
    // frame equals the type.
    EXPECT_EQ(hud().powerUpAmount->currentFrame(), 3);
    EXPECT_TRUE(hud().powerUpButtonEnabled());

    // Both values mean an empty slot; -1 is what spending the last use leaves behind.
    for (const int type : {0, -1}) {
        storePowerUp(type, 0);
        hudFrame();
        EXPECT_FALSE(hud().power_up_icon->visible);
        EXPECT_FALSE(hud().powerUpAmount->visible);
        EXPECT_FALSE(hud().powerUpButtonEnabled());
        // A press on the empty slot goes through to the level below.
        for (const platform::DisplayObject* hit = stage->hitTest({400, 40}); hit != nullptr; hit = hit->parent()) {
            // The walk climbs from the object hit through its parents, so a hit on a child of the
            // slot would fail too.
            EXPECT_NE(hit, hud().slotSymbol.get());
        }
    }

    // The hint: level 2, something stored with its three uses, and the level not won yet.
    const struct {
        // The first row meets every condition for the hint, and each later row breaks just one of
        // them.
        int level, type, uses;
        bool won;
        bool shown;
    } hints[] = {
        {2, 4, 3, false, true}, {2, 4, 2, false, false}, {1, 4, 3, false, false},
        {2, 0, 3, false, false}, {2, 4, 3, true, false},
    };
    for (const auto& hint : hints) {
        Utils::CurrentLevel = hint.level;
        storePowerUp(hint.type, hint.uses);
        level->LEVEL_ALREADY_WON = hint.won;
        level->FREEZE_FLAG = true; // the hint does not wait for an idle HUD
        hudFrame();
        EXPECT_EQ(hud().clickImage->visible, hint.shown)
            << hint.level << " " << hint.type << " " << hint.uses << " " << hint.won;
    }
}

TEST_F(HudTest, APressOnTheSlotSpendsOneUseOfTheStoredPowerUp)
{
    const struct {
        const char* name;
        int type, uses;
        double energy;
        bool frozen, lost, won;
        // Spending the last use leaves type -1 with 0 uses. A refill at full energy changes
        // neither number and plays no bonus sound, yet the variables are still written.
        int typeAfter, usesAfter;
        double energyAfter;
        bool bonus;
        bool stored; // the game variables were written
        int power;   // the power the monster is changing to, 0 none
        bool megaFire;
    } rows[] = {
        {"bomb", 1, 3, 80, false, false, false, 1, 2, 80, true, true, 2, false},
        {"bomb, last use", 1, 1, 80, false, false, false, -1, 0, 80, true, true, 2, false},
        {"refill", 2, 3, 99.5, false, false, false, 2, 2, 100, true, true, 0, false},
        {"refill, last use", 2, 1, 40, false, false, false, -1, 0, 100, true, true, 0, false},
        {"refill at full energy gives the use back", 2, 3, 100, false, false, false, 2, 3, 100, false, true, 0, false},
        {"thunder", 3, 2, 80, false, false, false, 3, 1, 80, true, true, 3, false},
        {"mega fire", 4, 3, 80, false, false, false, 4, 2, 80, true, true, 0, true},
        {"level already won", 4, 3, 80, false, false, true, 4, 3, 80, false, false, 0, false},
        {"frozen", 2, 3, 50, true, false, false, 2, 3, 50, false, false, 0, false},
        {"lost", 1, 3, 50, false, true, false, 1, 3, 50, false, false, 0, false},
        {"dying", 3, 3, 0, false, false, false, 3, 3, 0, false, false, 0, false},
        {"nothing stored", 0, 0, 50, false, false, false, 0, 0, 50, false, false, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new level for each row keeps a power change or mega fire begun in one row out of the
        // next.
        build(1, plainLayout());
        storePowerUp(row.type, row.uses);
        level->hero->ENERGY = row.energy;
        hudFrame(); // the slot takes presses from its next frame
        // The flags are set after the frame that enabled the button, so the press itself has to be
        // refused.
        level->FREEZE_FLAG = row.frozen;
        level->GAME_OVER_FLAG = row.lost;
        level->LEVEL_ALREADY_WON = row.won;
        const int writesBefore = store.writeCount();
        audio.clearEvents();
        SoundSystem::Update();
        // Pressed on the icon: it lets the press through to the button beneath.
        pressOn(row.type > 0 ? platform::DisplayObjectPtr(hud().power_up_icon) : hud().powerUpButton);
        EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP], row.typeAfter);
        EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT], row.usesAfter);
        EXPECT_DOUBLE_EQ(level->hero->ENERGY, row.energyAfter);
        EXPECT_EQ(audio.eventsStartingWith("playSound SoundBonus").size(), row.bonus ? 1u : 0u);
        EXPECT_EQ(store.writeCount() > writesBefore, row.stored);
        if (row.stored) {
            // The stored text is parsed as well, since the values in memory would look right even
            // if the write had carried old ones.
            const nlohmann::json slot = nlohmann::json::parse(*store.text())["slot"][0];
            EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_POWER_UP], row.typeAfter);
            EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_POWER_UP_AMOUNT], row.usesAfter);
        }
        const Hero& hero = *level->hero;
        // POWER_TO_ADD counts only while a change is under way; otherwise the row reads 0.
        EXPECT_EQ(hero.POWER_CHANGING ? static_cast<int>(hero.POWER_TO_ADD) : 0, row.power);
        EXPECT_EQ(hero.MEGA_FIRE_COUNTER >= 0, row.megaFire);
        // The last use stops the button at once.
        EXPECT_EQ(hud().powerUpButtonEnabled(), row.typeAfter > 0);
    }
}

TEST_F(HudTest, TheHudLeavesTheDisplayWithItsLevel)
{
    // The pointer is copied first so that the container can still be examined after exitLevel.
    const auto container = hud().hudContainer;
    EXPECT_EQ(container->parent(), Utils::rootMovie.get());
    EXPECT_DOUBLE_EQ(container->scaleX, 2);
    EXPECT_DOUBLE_EQ(hud().hudSprite->x, 5);
    EXPECT_DOUBLE_EQ(hud().hudSprite->y, 4);
    EXPECT_DOUBLE_EQ(hud().slotSymbol->x, 200);
    EXPECT_DOUBLE_EQ(hud().slotSymbol->y, 8);
    level->exitLevel();
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_EQ(container->numChildren(), 0);
}

} // namespace
} // namespace quakemor
