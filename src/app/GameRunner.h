#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/RunStats.h"
#include "platform/core/FrameTimer.h"

namespace quakemor {
class Main;
}

namespace quakemor::platform {
class AsyncStoreBackend;
class AudioBackend;
class FileStoreBackend;
class Renderer;
class SdlInput;
class SdlSession;
class Stage;
struct InputEvent;
} // namespace quakemor::platform

namespace quakemor::app {

class TestBot;

// The executable's game loop at 30 ticks a second: it starts the platform services and the
// game, then per tick delivers the input, runs the tick, draws and waits for the next tick;
// at the end it writes the state report. Headless runs draw only the ticks a screenshot
// wants and take their ticks back to back.
class GameRunner {
public:
    static constexpr int TICKS_PER_SECOND = 30;

    explicit GameRunner(const Options& options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // 0 once everything runs; else the exit code, the reason written to stderr.
    int start();
    // Until a quit or the frame limit.
    bool running() const;
    // What arrived before the next tick: the platform's events, the script's, the bot's.
    void deliverInput();
    // Clips, the game and the sound system move on by one tick.
    void tick();
    // Every tick in a window; headless only when a screenshot wants this tick. Then counts
    // the tick's wall time for the state report.
    void draw();
    void waitForNextTick();
    // Writes the state report; the exit code of the run.
    int finish();

private:
    bool readScript(std::string& error);
    bool startPlatform(std::string& error);
    void openAudio(const std::filesystem::path& assetDir);
    void startGame();
    void deliver(const platform::InputEvent& event);
    void deliver(const ScriptedEvent& event);
    void drawFrame();

    const Options& options_;
    InputScript script_;
    std::multimap<int, std::string> screenshots_;

    // Declared in the order they start; they go in the reverse order.
    std::unique_ptr<platform::SdlSession> session_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::AudioBackend> audio_;
    std::unique_ptr<platform::FileStoreBackend> store_;
    std::unique_ptr<platform::AsyncStoreBackend> saving_; // writes store_ off the game thread
    std::shared_ptr<platform::Stage> stage_;
    std::unique_ptr<Main> main_;
    std::unique_ptr<TestBot> bot_;
    std::unique_ptr<platform::SdlInput> input_;
    platform::FrameTimer frameTimer_{TICKS_PER_SECOND};

    int ticks_ = 0;
    std::chrono::steady_clock::time_point tickStart_;
    RunStats stats_;
    int exitCode_ = 0;
};

// Runs the game as the options say; the exit code.
int runGame(const Options& options);

} // namespace quakemor::app
