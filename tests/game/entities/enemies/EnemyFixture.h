#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/Enemy.h"
#include "entities/particles/ParticlesManager.h"
#include "game/levels/LevelFixture.h"
#include "levels/Camera.h"
#include "levels/GenericScript.h"
#include "levels/ScriptManager.h"

namespace quakemor {

// A level on a flat street whose monster stands still (no punch machine ahead), so the view
// stays where it starts. Enemies come from layout markers or are adopted into the roster.
class EnemyFixture : public LevelFixture {
protected:
    /// The level with these markers added to the plain layout.
    void start(int number = 1, const std::vector<LayoutElement>& markers = {})
    {
        LevelLayout layout = plainLayout(0);
        layout.elements.insert(layout.elements.end(), markers.begin(), markers.end());
        build(number, std::move(layout));
    }

    /// Runs the ten frames of the start delay; the roster acts from the next frame on.
    void passStartDelay() { frames(10); }

    EnemiesManager& roster() { return *level->enemiesManager; }

    /// The line a marker's x must not pass to spawn in the next frame: 32 px beyond the
    /// logical screen's right edge.
    double reach() const { return level->camera->x() + Utils::WIDTH + 32; }

    /// A layout record appended behind the markers read from the layout.
    void addRecord(int type, double x, double y, const std::string& name = "e_0_frontNormal")
    {
        level->scriptManager->levelEnemies.push_back(
            std::make_unique<GenericScript>(type, x, y, 0.0, 0.0, 0.0, ScriptManager::getEnemyData(name)));
    }

    /// An enemy of the kind made as the roster makes it and put at the roster's end.
    template <typename Kind>
    Kind& adopt(double x, double y, const std::string& name = "e_0_frontNormal")
    {
        std::unique_ptr<Kind> enemy = Enemy::Make<Kind>(*level, x, y, ScriptManager::getEnemyData(name));
        Kind& made = *enemy;
        roster().enemies.push_back(std::move(enemy));
        return made;
    }

    /// Live particles by clip class.
    std::map<std::string, int> particlesByClass() const
    {
        std::map<std::string, int> counts;
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live()) ++counts[particle.particleSprite->className()];
        }
        return counts;
    }

    /// The live particles of one clip class, in slot order.
    std::vector<const Particle*> particlesOf(const std::string& className) const
    {
        std::vector<const Particle*> found;
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live() && particle.particleSprite->className() == className) found.push_back(&particle);
        }
        return found;
    }
};

} // namespace quakemor
