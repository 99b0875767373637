#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/display/Stage.h"
#include "platform/store/MemoryStoreBackend.h"

namespace quakemor {

// Reaches the screen machine's private fade starts, as a screen's request would.
struct GameTestAccess {
    static void fadeOut(Game& game, bool blue) { game.setFadeOut(blue ? Game::FadeKind::Blue : Game::FadeKind::White); }
};

// The whole game over headless services: the shipped art, an in-memory store, a recording
// audio backend and a stage of 800 x 480 device pixels. Ticks run the frame's steps 2 to 4.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Utils::Reset();
        SaveManager::Reset();
        SoundSystem::Reset();
        platform::App::Reset();
        platform::Random::Seed(1);
        // Loaded once per process; other tests may have cleared it since.
        if (!platform::ArtCatalogue::Has("WhiteStripesPanel")) {
            ASSERT_EQ(platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
        }
        SaveManager::SetBackend(&store);
        SoundSystem::SetBackend(&audio);
        stage = std::make_shared<platform::Stage>(800, 480);
    }

    void TearDown() override
    {
        main.reset();
        SoundSystem::SetBackend(nullptr);
        SaveManager::SetBackend(nullptr);
        SoundSystem::Reset();
        SaveManager::Reset();
        Utils::Reset();
    }

    void start()
    {
        platform::DeviceFacts facts;
        facts.screenWidth = facts.stageWidth = stage->stageWidth();
        facts.fullScreenHeight = facts.stageHeight = stage->stageHeight();
        main = std::make_unique<Main>(*stage, facts);
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            main->_onEnterFrame();
        }
    }

    Game& game() { return main->game(); }
    std::string screen() { return game().currentState()->className(); }

    // A tap between ticks, as the platform delivers it.
    void tap(double x, double y)
    {
        stage->press(x, y);
        stage->release(x, y);
    }

    platform::MemoryStoreBackend store;
    platform::RecordingAudioBackend audio;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<Main> main;
};

} // namespace quakemor
