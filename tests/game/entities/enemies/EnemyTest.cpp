#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSystem.h"
#include "entities/AnimationManager.h"
#include "entities/enemies/HeliEnemy.h"
#include "entities/enemies/behaviours/EnemyBehaviour.h"
#include "game/entities/enemies/EnemyFixture.h"
#include "levels/destructions/ExplosionsManager.h"
#include "levels/items/ItemsManager.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace quakemor {
namespace {

using State = AnimationManager;

// Enemies struck in a real world: the fist's contact goes through the level's contact rules.
class EnemyTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
    }

    /// One level frame and its sound frame; the explosion sounds heard in it.
    int tick()
    {
        audio.clearEvents();
        frames(1);
        SoundSystem::Update();
        return static_cast<int>(audio.eventsStartingWith("playSound SoundSmallExplosion").size());
    }

    platform::RecordingAudioBackend audio;
};

// From the contact to the removal, counted in the enemy's updates from the one that applies
// the hit; a second hit reported in the same step changes nothing.
TEST_F(EnemyTest, APunchFellsTheEnemyThenItExplodesAndTheRosterRemovesIt)
{
    start();
    passStartDelay();
    frames(20);
    Hero& hero = *level->hero;
    HeliEnemy& heli = adopt<HeliEnemy>(hero.xPos + 150, hero.yPos - 60);
    const std::weak_ptr<platform::Clip> sprite = heli.entitySprite;
    const int bodies = Utils::m_world->GetBodyCount();
    hero.punch(heli.xPos, heli.yPos);
    for (int i = 0; i < 10 && heli.ALIVE; ++i) {
        EXPECT_EQ(tick(), 0);
    }
    ASSERT_FALSE(heli.ALIVE) << "the fist never struck";
    EXPECT_TRUE(heli.hitAsap);
    EXPECT_NE(heli.currentState, State::IsFallingState) << "nothing happens inside the step";
    EXPECT_EQ(heli.fixtures[0]->GetFilterData().maskBits, 0xFFFE);
    heli.dispatchHit(); // another enemy strikes it in the same step

    const std::size_t queued = level->explosionsManager->explosions.size();
    const std::size_t items = level->itemsManager->items.size();
    for (int update = 1; update <= 23; ++update) {
        SCOPED_TRACE(update);
        if (update == 21) {
            hero.RAGE = 200; // a raging monster is always given a special item
        }
        const int sounds = tick();
        if (update == 23) {
            EXPECT_EQ(roster().enemies.back(), nullptr);
            break;
        }
        ASSERT_NE(roster().enemies.back(), nullptr);
        const int expected = update <= 20 ? State::IsFallingState
                             : update == 21 ? State::IsExplodingState
                                            : State::IsGameOverState;
        EXPECT_EQ(heli.currentState, expected);
        if (update == 1) {
            EXPECT_EQ(sounds, 1) << "two hits, one fall";
            EXPECT_EQ(heli.behaviour->falling_counter, 1);
            EXPECT_TRUE(heli.PHYSICS_ENABLED);
            EXPECT_EQ(heli.fixtures[0]->GetFilterData().maskBits, 0xFFFF);
            EXPECT_EQ(heli.entitySprite->clip("gfxHandle")->currentFrame(), 2);
            EXPECT_FALSE(particlesOf("MetalEnemyParticleSprite").empty());
        }
        if (update == 21) {
            EXPECT_EQ(particlesOf("HeliEnemyBrokenParticleSprite").size(), 2u);
            ASSERT_EQ(level->explosionsManager->explosions.size(), queued + 1);
            EXPECT_EQ(level->explosionsManager->explosions.back()->origin.x, static_cast<int>(heli.xPos));
            EXPECT_EQ(level->itemsManager->items.size(), items + 1) << "the drop";
        }
    }
    EXPECT_EQ(roster().destroyedCount, 1);
    EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies - 1);
    EXPECT_TRUE(sprite.expired());
}

} // namespace
} // namespace quakemor
