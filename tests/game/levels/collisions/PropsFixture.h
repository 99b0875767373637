#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "entities/Hero.h"
#include "game/ScriptedRandom.h"
#include "game/levels/LevelFixture.h"
#include "levels/Camera.h"
#include "levels/collisions/CollisionsManager.h"

namespace quakemor {

// A flat level with props placed on it. The props are driven on their own (the display tree's
// advance, then the props pass), with the monster and the view put where a case needs them.
class PropsFixture : public LevelFixture {
protected:
    void TearDown() override
    {
        LevelFixture::TearDown();
        platform::Random::Set(nullptr);
    }

    static LevelLayout withProps(std::vector<LayoutElement> props, double punchX = 2000)
    {
        LevelLayout layout = plainLayout(punchX);
        for (LayoutElement& prop : props) layout.elements.push_back(std::move(prop));
        return layout;
    }

    static void script(std::deque<double> values)
    {
        ScriptedRandom::Script(std::move(values));
    }

    /// The monster at x and the view's top at y, as the props read them.
    void place(double heroX, double cameraY = 64.0)
    {
        level->hero->xPos = heroX;
        level->camera->yPos = cameraY;
    }

    void propFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            level->collisionsManager->update();
        }
    }

    template <typename Kind>
    Kind* prop(std::size_t index) const
    {
        return dynamic_cast<Kind*>(level->collisionsManager->collisions.at(index).get());
    }
};

} // namespace quakemor
