/*
 * Connects the app's life cycle to the game. Construction attaches a root container to the stage,
 * publishes it and the screen size through Utils, and then creates the Game. Each frame updates
 * the game first and the sound service second, but only while the active flag is up. Going to the
 * background silences the music without forgetting its name, so that coming back can start it
 * again.
 */
#include "Main.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"

namespace quakemor {

Main::Main(platform::Stage& stage, const platform::DeviceFacts& facts) { init(stage, facts); }

Main::~Main()
{
    // The game goes first, so it is destroyed while the root container and the Utils pointers are
    // still set.
    game_.reset();
    if (root_) {
        root_->removeFromParent();
    }
    Utils::rootMovie.reset();
    Utils::rootStage = nullptr;
}

void Main::init(platform::Stage& stage, const platform::DeviceFacts& facts)
{
    IS_ACTIVE = true;
    // Stage units are device pixels: no scaling, top-left alignment.
    root_ = std::make_shared<platform::DisplayContainer>();
    stage.addChild(root_);
    Utils::rootMovie = root_;
    Utils::rootStage = &stage;

    std::string os = facts.operatingSystem;
    // The cast to unsigned char matters: std::tolower is undefined for negative char values.
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Utils::IS_ON_WINDOWS = os == "windows 7" || os == "windows 10";
    // The immersive full-screen mode and single touch points are how this build always runs.
    Utils::IS_ANDROID = true;

    if (Utils::IS_ON_WINDOWS) {
        static constexpr std::array<std::pair<int, int>, 6> notched = {
            {{812, 375}, {896, 414}, {1334, 621}, {2016, 931}, {1792, 828}, {1344, 621}}};
        Utils::DEVICE_WIDTH = facts.stageWidth;
        Utils::DEVICE_HEIGHT = facts.stageHeight;
        // Only an exact width and height pair counts: 812 x 375 matches, 375 x 812 does not.
        Utils::IS_IPHONE_X = std::find(notched.begin(), notched.end(),
                                       std::make_pair(facts.stageWidth, facts.stageHeight)) != notched.end();
    } else {
        Utils::DEVICE_WIDTH = facts.screenWidth;
        Utils::DEVICE_HEIGHT = facts.fullScreenHeight;
        Utils::IS_ON_WINDOWS = false;
    }
    game_ = std::make_unique<Game>();
}

void Main::deactivate()
{
    SoundSystem::StopMusic(true, true);
    IS_ACTIVE = false;
}

void Main::activate()
{
    // Forced, because the remembered name equals the requested one and PlayMusic would otherwise
    // return without starting anything.
    SoundSystem::PlayLastMusic(true);
    IS_ACTIVE = true;
}

void Main::_onEnterFrame()
{
    if (!IS_ACTIVE) {
        return;
    }
    // The game runs before the sound update, so effect guards raised in this frame are lowered for
    // the next one.
    game_->update();
    SoundSystem::Update();
}

} // namespace quakemor
