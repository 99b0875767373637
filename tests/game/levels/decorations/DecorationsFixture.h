#pragma once

#include <optional>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/ScriptedRandom.h"
#include "game/levels/buildings/CityFixture.h"
#include "levels/Camera.h"
#include "levels/decorations/DecorationsManager.h"
#include "levels/decorations/LevelDecoration.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

// A real street with one house of 36 bricks at x 320 to 416, y 192 to 288 (brick centres
// 328 to 408 and 200 to 280), a metal brick centred at (344, 216), and the decorations of a
// test written as layout markers. The house and its decorations are made in the first frame.
class DecorationsFixture : public CityFixture {
protected:
    /// A house of six rows of six bricks, the second brick of its second row metal, on the
    /// street at x; raised 16 px on one brick, its third, when it stands on a neck.
    static std::string House(int group, int x, bool onANeck)
    {
        std::string rows = "building " + std::to_string(group) + " x=" + std::to_string(x) + "\n  BBBBBB\n  BMBBBB\n";
        for (int row = 0; row < 4; ++row) rows += "  BBBBBB\n";
        return rows + (onANeck ? "  ..B...\n" : "") + "end\n";
    }
    inline static const std::string HOUSE = House(0, 320, false);

    void TearDown() override
    {
        CityFixture::TearDown();
        platform::Random::Set(nullptr);
    }

    /// The house with the given markers, after its first frame; the view's left edge starts
    /// at `viewX` when given (else at 0, the start view of this street).
    void buildHouse(const std::string& markers, const std::string& city = HOUSE, std::optional<double> viewX = {})
    {
        buildCity(1, "\n" + city + markers);
        if (viewX) level->camera->xPos = *viewX;
        frames(1);
    }

    DecorationsManager& decorations() const { return *level->decorationsManager; }
    LevelDecoration& decoration(std::size_t index) const { return *decorations().levelDecorations.at(index); }

    template <typename Kind>
    Kind& made(std::size_t index) const
    {
        auto* kind = dynamic_cast<Kind*>(decorations().levelDecorations.at(index).get());
        EXPECT_NE(kind, nullptr) << "decoration " << index << " is of another kind";
        return *kind;
    }

    /// The body's origin, px.
    static platform::Point origin(const LevelDecoration& decoration)
    {
        return platform::toPixels(decoration.body->GetPosition());
    }

    static int joints() { return Utils::m_world->GetJointCount(); }

    /// Shots the level's bullet pool has taken so far.
    int bulletsFired() const { return level->enemyBulletsManager->bulletsFired; }
    /// The latest shot taken by the pool.
    const EnemyBullet& lastBullet() const
    {
        const EnemyBulletsManager& pool = *level->enemyBulletsManager;
        const int newest = (pool.lastUsedBullet + EnemyBulletsManager::bulletsAmount - 1) % EnemyBulletsManager::bulletsAmount;
        return pool.bullets[static_cast<std::size_t>(newest)];
    }
};

} // namespace quakemor
