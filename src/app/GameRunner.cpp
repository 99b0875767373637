/*
 * Runs the game from start to exit code: a runner is started once, then loops over input, tick,
 * draw and wait until a quit or the frame limit, and finishes by flushing saves and writing the
 * report. The tick counter ties the loop together, since script events, screenshots and the frame
 * limit are all looked up by it. Starting hands raw pointers to the renderer, sound and save
 * backends to static users, which the destructor takes back before their owners go.
 */
#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "levels/Level.h"
#include "levels/LayoutLoader.h"
#include "states/LevelState.h"
#include "app/StateReport.h"
#include "app/TestBot.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/device/SdlSession.h"
#include "platform/display/Stage.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/store/AsyncStoreBackend.h"
#include "platform/store/FileStoreBackend.h"

namespace quakemor::app {

namespace {

namespace fs = std::filesystem;

// Prints the reason and passes the exit code through, so a caller can fail in one return
// statement.
int fail(const std::string& message, int code = 1)
{
    std::fprintf(stderr, "quakemor: %s\n", message.c_str());
    return code;
}

// Looks for a folder that holds "art": the path compiled in, then "assets" beside the executable,
// then the share folder one level up. The error_code overload makes an unreadable path count as
// absent instead of throwing.
fs::path findAssetDir()
{
    std::error_code ec;
    const fs::path built = QUAKEMOR_ASSET_DIR;
    if (fs::is_directory(built / "art", ec)) {
        return built;
    }
    if (const fs::path exeDir = platform::SdlSession::ExecutableDir(); !exeDir.empty()) {
        for (const fs::path& candidate : {exeDir / "assets", exeDir / ".." / "share" / "quakemor" / "assets"}) {
            if (fs::is_directory(candidate / "art", ec)) {
                return candidate;
            }
        }
    }
    // With no match the compiled-in path is returned anyway, and loading the art from it decides
    // whether the start fails.
    return built;
}

} // namespace

int runGame(const Options& options)
{
    GameRunner runner(options);
    // A failed start skips finish(), so no state report is written; the destructor still clears
    // whatever was set up.
    if (const int failed = runner.start(); failed != 0) {
        return failed;
    }
    while (runner.running()) {
        runner.deliverInput();
        runner.tick();
        runner.draw();
        runner.waitForNextTick();
    }
    return runner.finish();
}

// Only a reference is kept, so the caller's Options must outlive the runner.
GameRunner::GameRunner(const Options& options) : options_(options) {}

GameRunner::~GameRunner()
{
    // The game goes first, while its renderer, sound and save backends are still in place. The
    // static pointers are cleared next, because the members they point to are destroyed after this
    // body and would leave them dangling.
    main_.reset();
    platform::PicturePreparer::Use(nullptr);
    SoundSystem::SetBackend(nullptr);
    SaveManager::SetBackend(nullptr);
}

// The script is read before any platform service opens, so a bad one ends the run early with code
// 2; platform failures give 1.
int GameRunner::start()
{
    std::string error;
    if (!readScript(error)) {
        return fail(error, 2);
    }
    if (!startPlatform(error)) {
        return fail(error);
    }
    startGame();
    return 0;
}

bool GameRunner::readScript(std::string& error)
{
    // No path means no script: script_ stays empty and deliverInput() finds nothing in it.
    if (options_.inputPath.empty()) {
        return true;
    }
    auto parsed = readInputScript(options_.inputPath, error);
    if (!parsed) {
        return false;
    }
    script_ = std::move(*parsed);
    return true;
}

bool GameRunner::startPlatform(std::string& error)
{
    session_ = platform::SdlSession::Start(options_.headless, error);
    if (!session_) {
        return false;
    }
    const fs::path assetDir = findAssetDir();
    if (const std::string artError = platform::ArtCatalogue::Load(assetDir / "art"); !artError.empty()) {
        error = "art: " + artError;
        return false;
    }
    renderer_ = options_.headless
                    ? platform::Renderer::CreateOffscreen(options_.windowWidth, options_.windowHeight, error)
                    : platform::Renderer::CreateWindowed("Quakemor", options_.windowWidth, options_.windowHeight, error);
    if (!renderer_) {
        error = "cannot open the display: " + error;
        return false;
    }
    platform::PicturePreparer::Use(renderer_.get());
    // Headless frames are screenshots and must be whole; in a window a frame never waits on
    // a raster that workers are still making.
    renderer_->setWaitForPictures(options_.headless);
    openAudio(assetDir);

    store_ = std::make_unique<platform::FileStoreBackend>(
        options_.dataDir.empty() ? platform::FileStoreBackend::DefaultDataDir() : fs::path(options_.dataDir));
    // A save syncs to disk: it must not hold up the frame that asks for it.
    saving_ = std::make_unique<platform::AsyncStoreBackend>(*store_);
    SaveManager::SetBackend(saving_.get());
    // Only the folder comes from the option: the file is always levelNN.layout from the number.
    LayoutLoader::SetDirectory(options_.levelsDir);

    // Without a given seed even a headless run differs from the next one, since the seed is then
    // the time of day.
    platform::Random::Seed(options_.seedGiven ? options_.seed
                                              : static_cast<std::uint64_t>(
                                                    std::chrono::system_clock::now().time_since_epoch().count()));
    if (options_.headless) {
        platform::Clock::UseTicks();
    } else {
        platform::Clock::UseWallTime();
    }
    platform::App::SetHeadless(options_.headless);
    return true;
}

void GameRunner::openAudio(const fs::path& assetDir)
{
    if (!options_.headless) {
        // Broken sound data must not stop the game: it then runs silent.
        try {
            audio_ = platform::MixerAudioBackend::Open((assetDir / "audio").string());
        } catch (const std::exception& soundError) {
            std::fprintf(stderr, "quakemor: sound: %s\n", soundError.what());
        }
    }
    // Reached with no backend when headless or when Open threw before the assignment, so
    // SoundSystem is given a backend in both cases.
    if (!audio_) {
        audio_ = std::make_unique<platform::SilentAudioBackend>();
    }
    SoundSystem::SetBackend(audio_.get());
}

void GameRunner::startGame()
{
    stage_ = std::make_shared<platform::Stage>(options_.windowWidth, options_.windowHeight);
    platform::DeviceFacts facts;
    facts.screenWidth = options_.windowWidth;
    facts.fullScreenHeight = options_.windowHeight;
    facts.stageWidth = options_.windowWidth;
    facts.stageHeight = options_.windowHeight;
    main_ = std::make_unique<Main>(*stage_, facts);
    if (options_.startLevel) {
        main_->game().startLevel(*options_.startLevel);
    }
    for (const ScreenshotRequest& request : options_.screenshots) {
        screenshots_.insert({request.tick, request.path});
    }
    if (options_.autoplay) {
        // The bot is seeded apart from the game: seed 7 gives it 8, and with no seed it gets 1.
        bot_ = std::make_unique<TestBot>(options_.seedGiven ? options_.seed + 1 : 1);
    }
    input_ = std::make_unique<platform::SdlInput>();
    frameTimer_.start();
}

bool GameRunner::running() const
{
    // With a limit of 3 the loop is entered at ticks_ 0, 1 and 2, so three ticks run. A quit is
    // noticed only here, so the tick in which it arrives is still played and drawn.
    return !platform::App::QuitRequested() && (!options_.frames || ticks_ < *options_.frames);
}

void GameRunner::deliverInput()
{
    tickStart_ = std::chrono::steady_clock::now();
    // tick() has not yet raised the counter, so events scripted for tick 1 are looked up while
    // ticks_ is 0 and reach the stage before that tick runs.
    const int nextTick = ticks_ + 1;
    for (const platform::InputEvent& event : input_->poll(options_.windowWidth, options_.windowHeight)) {
        deliver(event);
    }
    const auto [first, last] = script_.equal_range(nextTick);
    for (auto it = first; it != last; ++it) {
        deliver(it->second);
    }
    // The bot decides last, after the platform's and the script's events have reached the game.
    if (bot_) {
        for (const ScriptedEvent& event : bot_->decide(*main_)) {
            deliver(event);
        }
    }
}

void GameRunner::deliver(const platform::InputEvent& event)
{
    // Touches and keys are turned into scripted events, so real and scripted input share one path
    // to the stage. The enum type in the braces selects the other overload. Quit, background and
    // foreground have no scripted form and act directly.
    switch (event.type) {
    case platform::InputEvent::Type::Press:
        deliver({ScriptedEvent::Type::Press, event.x, event.y});
        break;
    case platform::InputEvent::Type::Release:
        deliver({ScriptedEvent::Type::Release, event.x, event.y});
        break;
    case platform::InputEvent::Type::Back:
        deliver({ScriptedEvent::Type::Back, 0, 0});
        break;
    case platform::InputEvent::Type::Space:
        deliver({ScriptedEvent::Type::Space, 0, 0});
        break;
    case platform::InputEvent::Type::Quit:
        platform::App::Quit();
        break;
    case platform::InputEvent::Type::Background:
        main_->deactivate();
        break;
    case platform::InputEvent::Type::Foreground:
        main_->activate();
        break;
    }
}

// One event to the stage, as the platform delivers a touch or a key between ticks.
void GameRunner::deliver(const ScriptedEvent& event)
{
    switch (event.type) {
    case ScriptedEvent::Type::Press:
        stage_->press(event.x, event.y);
        break;
    case ScriptedEvent::Type::Release:
        stage_->release(event.x, event.y);
        break;
    case ScriptedEvent::Type::Back:
        // Unless a screen cancels it, the device's back key leaves the app.
        if (!stage_->key(platform::Key::Back)) {
            platform::App::Quit();
        }
        break;
    case ScriptedEvent::Type::Space:
        stage_->key(platform::Key::Space);
        break;
    }
}

void GameRunner::tick()
{
    // Raised even while the game is inactive, when the clock's tick and the clips are skipped, so
    // the script and the frame limit keep advancing in the background.
    ++ticks_;
    if (main_->IS_ACTIVE) {
        platform::Clock::Tick();
        stage_->advanceClips();
    }
    // The game, then the sound system.
    main_->_onEnterFrame();
    stats_.observe(*main_);
}

void GameRunner::draw()
{
    drawFrame();
    // Measured from the start of deliverInput() through drawing, before waitForNextTick(), so the
    // pause between ticks is not counted.
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - tickStart_;
    stats_.timeTick(*main_, spent.count());
}

void GameRunner::drawFrame()
{
    // Several screenshots may share a tick; an equal pair of iterators means none is wanted.
    const auto [shotsBegin, shotsEnd] = screenshots_.equal_range(ticks_);
    if (options_.headless && shotsBegin == shotsEnd) {
        return;
    }
    renderer_->draw(*stage_);
    for (auto it = shotsBegin; it != shotsEnd; ++it) {
        // Saved between draw and present, from the frame just drawn. A failure does not stop the
        // run, but it turns the final exit code into 1.
        if (std::string error; !renderer_->savePng(it->second, error)) {
            std::fprintf(stderr, "quakemor: screenshot %s: %s\n", it->second.c_str(), error.c_str());
            exitCode_ = 1;
        }
    }
    if (!options_.headless) {
        renderer_->present();
    }
}

void GameRunner::waitForNextTick()
{
    if (!options_.headless) {
        frameTimer_.wait();
    }
}

int GameRunner::finish()
{
    // Saves are written off the game thread, so pending ones are flushed before the run reports
    // its result.
    if (saving_) {
        saving_->flush();
    }
    if (!options_.statePath.empty()) {
        std::ofstream out(options_.statePath, std::ios::binary | std::ios::trunc);
        // Reads the live game, so it has to happen before the destructor resets main_. If the file
        // could not be opened, the stream is already in a failed state and the check below reports
        // it.
        out << stateReportJson(*main_, ticks_, stats_);
        if (!out) {
            std::fprintf(stderr, "quakemor: cannot write the state report %s\n", options_.statePath.c_str());
            exitCode_ = 1;
        }
    }
    return exitCode_;
}

} // namespace quakemor::app
