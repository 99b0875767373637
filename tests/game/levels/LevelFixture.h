#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundSystem.h"
#include "Utils.h"
#include "levels/Level.h"
#include "levels/LevelLayout.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/Stage.h"

namespace quakemor {

// A level over headless services: the shipped art, a stage of 800 x 480 device pixels
// (graphics scale 2, a logical screen of 400 x 240) and the display root a level builds on.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Utils::Reset();
        SoundSystem::Reset();
        platform::Random::Seed(1);
        // Loaded once, and again after a test that cleared the catalogue.
        if (!platform::ArtCatalogue::Has("Map1Background")) {
            ASSERT_EQ(platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
        }
        stage = std::make_shared<platform::Stage>(800, 480);
        Utils::DEVICE_WIDTH = 800;
        Utils::DEVICE_HEIGHT = 480;
        Utils::Init();
        Utils::QUALITY = Utils::LOW;
        Utils::rootMovie = std::make_shared<platform::DisplayContainer>();
        stage->addChild(Utils::rootMovie);
        Utils::rootStage = stage.get();
    }

    void TearDown() override
    {
        level.reset();
        SoundSystem::Reset();
        Utils::Reset();
    }

    void build(int number, LevelLayout layout)
    {
        level.reset(); // one level at a time: its teardown works on the blackboard's world
        Utils::CurrentLevel = number;
        level = std::make_unique<Level>(number, std::move(layout));
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            level->update();
        }
    }

    static LayoutElement element(std::string symbol, double x, double y, std::string name = "", double width = 0,
                                 double height = 0, double rotation = 0)
    {
        LayoutElement e;
        e.symbol = std::move(symbol);
        e.name = std::move(name);
        e.x = x;
        e.y = y;
        e.width = width;
        e.height = height;
        e.rotation = rotation;
        return e;
    }

    // A flat level 2400 px wide with its ground, the start at (112, 224) and a punch machine.
    static LevelLayout plainLayout(double punchX = 2000)
    {
        LevelLayout layout;
        layout.name = "Test";
        layout.elements = {
            element("LevelStartScript", 0, 0),
            element("LevelEndScript", 2384, 368),
            element("GroundScript", 0, 288),
            element("CameraScript", 104, 216),
            element("CollisionBox", 1200, 336, "ground", 2400, 96),
        };
        if (punchX > 0) {
            layout.elements.push_back(element("PunchMachineCollisionSprite", punchX, 148));
        }
        return layout;
    }

    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<Level> level;
};

} // namespace quakemor
