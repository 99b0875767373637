#include "app/GameRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "levels/Level.h"
#include "states/LevelState.h"
#include "app/InputScript.h"
#include "app/StateReport.h"
#include "app/TestBot.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/display/Stage.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/store/FileStoreBackend.h"

namespace quakemor::app {

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message, int code = 1)
{
    std::fprintf(stderr, "quakemor: %s\n", message.c_str());
    return code;
}

fs::path findAssetDir()
{
    std::error_code ec;
    const fs::path built = QUAKEMOR_ASSET_DIR;
    if (fs::is_directory(built / "art", ec)) {
        return built;
    }
    if (char* base = SDL_GetBasePath()) {
        const fs::path exeDir = base;
        SDL_free(base);
        for (const fs::path& candidate : {exeDir / "assets", exeDir / ".." / "share" / "quakemor" / "assets"}) {
            if (fs::is_directory(candidate / "art", ec)) {
                return candidate;
            }
        }
    }
    return built;
}

// Delivers one event to the stage, as the platform delivers a touch or a key between ticks.
void deliver(platform::Stage& stage, const ScriptedEvent& event)
{
    switch (event.type) {
    case ScriptedEvent::Type::Press:
        stage.press(event.x, event.y);
        break;
    case ScriptedEvent::Type::Release:
        stage.release(event.x, event.y);
        break;
    case ScriptedEvent::Type::Back:
        // Unless a screen cancels it, the device's back key leaves the app.
        if (!stage.key(platform::Key::Back)) {
            platform::App::Quit();
        }
        break;
    case ScriptedEvent::Type::Space:
        stage.key(platform::Key::Space);
        break;
    }
}

struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

} // namespace

int runGame(const Options& options)
{
    std::multimap<int, ScriptedEvent> script;
    if (!options.inputPath.empty()) {
        std::string error;
        auto parsed = readInputScript(options.inputPath, error);
        if (!parsed) {
            return fail(error, 2);
        }
        script = std::move(*parsed);
    }

    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Touch and mouse arrive as one touch point: no touch events made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options.headless ? 0u : SDL_INIT_AUDIO)) != 0) {
        return fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    SdlSession sdl;

    const fs::path assetDir = findAssetDir();
    if (const std::string error = platform::ArtCatalogue::Load(assetDir / "art"); !error.empty()) {
        return fail("art: " + error);
    }

    std::string error;
    std::unique_ptr<platform::Renderer> renderer =
        options.headless ? platform::Renderer::CreateOffscreen(options.windowWidth, options.windowHeight, error)
                         : platform::Renderer::CreateWindowed("Quakemor", options.windowWidth, options.windowHeight, error);
    if (!renderer) {
        return fail("cannot open the display: " + error);
    }

    std::unique_ptr<platform::AudioBackend> audio;
    if (!options.headless) {
        // Broken sound data must not stop the game: it then runs silent.
        try {
            audio = platform::MixerAudioBackend::Open((assetDir / "audio").string());
        } catch (const std::exception& soundError) {
            std::fprintf(stderr, "quakemor: sound: %s\n", soundError.what());
        }
    }
    if (!audio) {
        audio = std::make_unique<platform::SilentAudioBackend>();
    }
    SoundSystem::SetBackend(audio.get());

    const fs::path dataDir = options.dataDir.empty() ? platform::FileStoreBackend::DefaultDataDir() : fs::path(options.dataDir);
    platform::FileStoreBackend store(dataDir);
    SaveManager::SetBackend(&store);

    platform::Random::Seed(options.seedGiven ? options.seed
                                             : static_cast<std::uint64_t>(
                                                   std::chrono::system_clock::now().time_since_epoch().count()));
    if (options.headless) {
        platform::Clock::UseTicks();
    } else {
        platform::Clock::UseWallTime();
    }
    platform::App::SetHeadless(options.headless);

    auto stage = std::make_shared<platform::Stage>(options.windowWidth, options.windowHeight);
    platform::DeviceFacts facts;
    facts.screenWidth = options.windowWidth;
    facts.fullScreenHeight = options.windowHeight;
    facts.stageWidth = options.windowWidth;
    facts.stageHeight = options.windowHeight;
    auto main = std::make_unique<Main>(*stage, facts);
    if (options.startLevel) {
        main->game().startLevel(*options.startLevel);
    }

    std::multimap<int, std::string> screenshots;
    for (const ScreenshotRequest& request : options.screenshots) {
        screenshots.insert({request.tick, request.path});
    }

    std::unique_ptr<TestBot> bot;
    if (options.autoplay) {
        bot = std::make_unique<TestBot>(options.seedGiven ? options.seed + 1 : 1);
    }

    platform::SdlInput input;
    const auto tickLength = std::chrono::microseconds(1000000 / 30);
    auto nextTick = std::chrono::steady_clock::now();
    int tick = 0;
    int exitCode = 0;
    int levelsWon = 0;
    bool wonBefore = false;
    while (!platform::App::QuitRequested() && (!options.frames || tick < *options.frames)) {
        ++tick;
        // 1. Input that arrived since the last tick.
        for (const platform::InputEvent& event : input.poll(options.windowWidth, options.windowHeight)) {
            switch (event.type) {
            case platform::InputEvent::Type::Press:
                stage->press(event.x, event.y);
                break;
            case platform::InputEvent::Type::Release:
                stage->release(event.x, event.y);
                break;
            case platform::InputEvent::Type::Back:
                deliver(*stage, {ScriptedEvent::Type::Back, 0, 0});
                break;
            case platform::InputEvent::Type::Space:
                stage->key(platform::Key::Space);
                break;
            case platform::InputEvent::Type::Quit:
                platform::App::Quit();
                break;
            case platform::InputEvent::Type::Background:
                main->deactivate();
                break;
            case platform::InputEvent::Type::Foreground:
                main->activate();
                break;
            }
        }
        const auto [first, last] = script.equal_range(tick);
        for (auto it = first; it != last; ++it) {
            deliver(*stage, it->second);
        }
        if (bot) {
            for (const ScriptedEvent& event : bot->decide(*main)) {
                deliver(*stage, event);
            }
        }
        // 2. Clips move on; 3-4. the game and the sound system.
        if (main->IS_ACTIVE) {
            platform::Clock::Tick();
            stage->advanceClips();
        }
        main->_onEnterFrame();
        // A level counts as won the tick its win flag rises (a new level starts lowered).
        const LevelState* screen = main->game().levelState;
        const bool wonNow = screen != nullptr && screen->level() != nullptr && screen->level()->LEVEL_WON_FLAG;
        if (wonNow && !wonBefore) {
            ++levelsWon;
        }
        wonBefore = wonNow;

        // 5. Draw: every tick in a window; headless only when a picture is wanted.
        const auto [shotsBegin, shotsEnd] = screenshots.equal_range(tick);
        if (!options.headless || shotsBegin != shotsEnd) {
            renderer->draw(*stage);
            for (auto it = shotsBegin; it != shotsEnd; ++it) {
                std::string shotError;
                if (!renderer->savePng(it->second, shotError)) {
                    std::fprintf(stderr, "quakemor: screenshot %s: %s\n", it->second.c_str(), shotError.c_str());
                    exitCode = 1;
                }
            }
            if (!options.headless) {
                renderer->present();
            }
        }
        if (!options.headless) {
            nextTick += tickLength;
            const auto now = std::chrono::steady_clock::now();
            if (now < nextTick) {
                SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now).count()));
            } else if (now - nextTick > tickLength) {
                // Far behind (a stall): catch up by one tick at most.
                nextTick = now - tickLength;
            }
        }
    }

    if (!options.statePath.empty()) {
        std::ofstream out(options.statePath, std::ios::binary | std::ios::trunc);
        out << stateReportJson(*main, tick, levelsWon);
        if (!out) {
            std::fprintf(stderr, "quakemor: cannot write the state report %s\n", options.statePath.c_str());
            exitCode = 1;
        }
    }
    main.reset();
    SoundSystem::SetBackend(nullptr);
    SaveManager::SetBackend(nullptr);
    return exitCode;
}

} // namespace quakemor::app
