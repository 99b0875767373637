#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "../levels/LevelFixture.h"
#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

// A level with the monster on a flat street (no buildings), the sounds it plays recorded.
// Each step is one tick: the clips advance, the level runs its frame, the sound guards clear.
class HeroFixture : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
        audio.clearEvents();
    }

    /// A level whose walk switch is on (a punch machine far ahead) or off (none).
    void start(bool walks = true)
    {
        build(1, plainLayout(walks ? 2000 : 0));
        hero = level->hero.get();
        audio.clearEvents();
    }

    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            level->update();
            SoundSystem::Update();
        }
    }

    /// Ticks in which the level is paused: its clips play on, its frame does not run.
    void pausedTick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
        }
    }

    /// The sound ids played since the last call, as asset names ("SoundRoar").
    std::vector<std::string> plays()
    {
        std::vector<std::string> played;
        for (const std::string& event : audio.eventsStartingWith("playSound ")) {
            played.push_back(event.substr(10, event.find(' ', 10) - 10));
        }
        audio.clearEvents();
        return played;
    }

    static int frame(const platform::ClipPtr& clip) { return clip ? clip->currentFrame() : 0; }
    platform::ClipPtr poses() const { return hero->entitySprite->clip("gfxHandle"); }
    platform::ClipPtr bodyAnimation() const { return poses()->clip("gfxHandle"); }
    platform::ClipPtr fistChange() const { return hero->fistSprite->clip("gfxHandle"); }
    platform::ClipPtr elbowLooks() const { return hero->elbowSprite->clip("gfxHandle"); }
    platform::ClipPtr elbowChange() const { return elbowLooks()->clip("gfxHandle"); }

    platform::RecordingAudioBackend audio;
    Hero* hero = nullptr;
};

} // namespace quakemor
