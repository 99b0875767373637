#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/entities/enemies/EnemyFixture.h"
#include "entities/enemies/MissileEnemy.h"
#include "levels/LayoutLoader.h"
#include "levels/destructions/ExplosionsManager.h"
#include "levels/destructions/MissileWeapon.h"
#include "levels/destructions/WeaponsManager.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace quakemor {

// The enemies' street with the sounds recorded, for the missile helicopter and its missile,
// past its start delay. Each tick advances the clips, runs the level frame and clears the
// sound guards.
class MissileFixture : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
        start();
        passStartDelay();
        audio.clearEvents();
    }

    /// The street again with one building of plain bricks, 16 wide from x 256, past its start delay.
    /// Its punch machine stands behind the start, so the monster stays where it starts.
    void startOverBuilding(int rows)
    {
        std::string text = R"(
LevelStartScript x=0 y=0
LevelEndScript x=2384 y=368
GroundScript y=288
CameraScript x=104 y=216
CollisionBox name=ground x=1200 y=336 width=2400 height=96
PunchMachineCollisionSprite x=0 y=148
legend
  B BrickSmallSquare1
end
)";
        text += "building 0 x=256\n";
        for (int row = 0; row < rows; ++row) text += std::string(16, 'B') + "\n";
        text += "end\n";
        LevelLayout layout;
        ASSERT_EQ(LayoutLoader::Parse(text, "test.layout", "Test", layout), "");
        build(1, std::move(layout));
        passStartDelay();
        audio.clearEvents();
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            frames(1);
            SoundSystem::Update();
        }
    }

    WeaponsManager& weapons() { return *level->weaponsManager; }

    /// A missile of its own, pinned where it is made, in the weapons' list.
    MissileWeapon& looseMissile(int x, int y)
    {
        weapons().weapons.push_back(std::make_unique<MissileWeapon>(*level, x, y));
        return static_cast<MissileWeapon&>(*weapons().weapons.back());
    }

    /// Runs the weapon's own update until its cooldown has run out.
    static void cool(Weapon& weapon)
    {
        for (int i = 0; i < Weapon::HIT_COOLDOWN; ++i) weapon.update();
    }

    int liveWeapons() const
    {
        const auto& all = level->weaponsManager->weapons;
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& weapon) { return weapon != nullptr; }));
    }

    /// The brick radii of the explosions queued and not yet gone off, in queue order.
    std::vector<int> queuedBlasts() const
    {
        std::vector<int> radii;
        for (const auto& explosion : level->explosionsManager->explosions) {
            if (explosion) radii.push_back(explosion->smallRadius);
        }
        return radii;
    }

    /// How often a sound asset ("SoundThunder") started since the last call.
    int played(const std::string& asset)
    {
        const std::vector<std::string> events = audio.eventsStartingWith("playSound " + asset + " ");
        audio.clearEvents();
        return static_cast<int>(events.size());
    }

    platform::RecordingAudioBackend audio;
};

} // namespace quakemor
