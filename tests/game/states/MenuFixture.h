#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameFixture.h"
#include "game_utils/AppSettings.h"
#include "platform/display/Clip.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameService.h"
#include "states/GameEndState.h"
#include "states/LevelState.h"
#include "states/LevelSelectionState.h"
#include "states/LogoState.h"
#include "states/SettingsState.h"
#include "states/SplashState.h"

namespace quakemor {

// The whole game with the menus: a fresh local game service per test, and helpers that walk
// the screens as a player does.
class MenuFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        auto fresh = std::make_unique<platform::LocalGameService>();
        service = fresh.get();
        platform::GameServices::Set(std::move(fresh));
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        platform::GameServices::Reset();
        AppSettings::Reset();
    }

    // The app quits and starts again over the same store; the game service lives on.
    void restartApp()
    {
        main.reset();
        SoundSystem::SetBackend(nullptr);
        SaveManager::SetBackend(nullptr);
        SoundSystem::Reset();
        SaveManager::Reset();
        Utils::Reset();
        platform::App::Reset();
        audio.clearEvents();
        SaveManager::SetBackend(&store);
        SoundSystem::SetBackend(&audio);
        stage = std::make_shared<platform::Stage>(800, 480);
        start();
    }

    // What the store holds now.
    nlohmann::json stored() const { return nlohmann::json::parse(store.text().value_or("null")); }

    // Ticks until the predicate holds; false when it did not within the limit.
    bool tickUntil(const std::function<bool()>& done, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }

    bool settled(const std::string& className)
    {
        return screen() == className && game().currentFadeState() == nullptr;
    }

    // Start-up to the title with its fade-in over (tapping through the logo).
    void toTitle()
    {
        start();
        skipLogo();
    }

    void skipLogo()
    {
        tick(2 + LogoState::TOUCH_GATE_FRAMES);
        tap(400, 240);
        ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    }

    // A click on a named button of the screen, at its centre on the stage.
    void click(const platform::DisplayObjectPtr& button)
    {
        ASSERT_NE(button, nullptr);
        const platform::Rect box = button->boundsIn(nullptr);
        tap(box.x + box.width / 2, box.y + box.height / 2);
    }

    platform::DisplayObjectPtr find(const std::string& name)
    {
        return Utils::rootMovie->findByName(name);
    }

    void toSettings()
    {
        toTitle();
        click(find("settingsButton"));
        ASSERT_TRUE(tickUntil([&] { return settled("SettingsState"); }));
    }

    void toLevelScreen()
    {
        toTitle();
        tap(400, 240);
        ASSERT_TRUE(tickUntil([&] { return settled("LevelState"); }));
    }

    // The level screen ends with a choice, as the real one will.
    void endLevel(int choice)
    {
        ASSERT_NE(game().levelState, nullptr);
        game().levelState->choice = choice;
        game().levelState->levelEnd = true;
    }

    void toLevelPicker(int pausedLevel)
    {
        toLevelScreen();
        Utils::CurrentLevel = pausedLevel;
        endLevel(Game::CHOICE_LEVEL_PICKER);
        ASSERT_TRUE(tickUntil([&] { return settled("LevelSelectionState"); }));
    }

    void toEnding()
    {
        toLevelScreen();
        endLevel(Game::CHOICE_ENDING);
        ASSERT_TRUE(tickUntil([&] { return settled("GameEndState"); }));
    }

    // The effects started, by asset ("SoundConfirm"), in order.
    std::vector<std::string> soundsPlayed() const
    {
        std::vector<std::string> names;
        for (const std::string& line : audio.eventsStartingWith("playSound ")) {
            const auto end = line.find(' ', 10);
            names.push_back(line.substr(10, end - 10));
        }
        return names;
    }

    platform::LocalGameService* service = nullptr;
};

} // namespace quakemor
