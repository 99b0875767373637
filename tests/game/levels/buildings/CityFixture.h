#pragma once

#include <string>

#include "game/levels/LevelFixture.h"
#include "levels/LayoutLoader.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BuildingsManager.h"

namespace quakemor {

// A real level of a flat street (ground line 288, the monster starting at x 112, the punch
// machine far off) with the city sections of a test written in the layout format.
class CityFixture : public LevelFixture {
protected:
    static constexpr const char* STREET = R"(
LevelStartScript x=0 y=0
LevelEndScript x=2384 y=368
GroundScript y=288
CameraScript x=104 y=216
CollisionBox name=ground x=1200 y=336 width=2400 height=96
PunchMachineCollisionSprite x=2000 y=148
legend
  B BrickSmallSquare1
  G GlassSmallSquare1
  M MetalSmallBrick
  D DiamondSmallBrick1
  T TntSmallBrick
  R RockBigBrick
  t BrickSmallSquare3 name=t_x_4
end
)";

    void buildCity(int number, const std::string& sections)
    {
        LevelLayout layout;
        const std::string error = LayoutLoader::Parse(std::string(STREET) + sections, "test.layout", "Test", layout);
        ASSERT_EQ(error, "");
        build(number, std::move(layout));
    }

    /// The live brick of the first building whose centre is (x, y) px, or null.
    Brick* brickAt(double x, double y) const
    {
        for (const auto& brick : level->buildingsManager->buildings.at(0)->bricks) {
            if (brick && brick->fixture != nullptr && std::abs(brick->getXPos() - x) < 0.5 &&
                std::abs(brick->getYPos() - y) < 0.5) {
                return brick.get();
            }
        }
        return nullptr;
    }

    static int liveBricks(const std::vector<std::unique_ptr<Brick>>& bricks)
    {
        int count = 0;
        for (const auto& brick : bricks) {
            if (brick && brick->fixture != nullptr) ++count;
        }
        return count;
    }

    int liveBlocks() const
    {
        int count = 0;
        for (const auto& block : level->blocksManager->blocks) {
            if (block) ++count;
        }
        return count;
    }
};

} // namespace quakemor
