// Resident memory over level restarts: the game opens a level, plays it for a while, draws a
// frame, loses it and starts it again, as a game over does, RESTARTS times after a warm-up of
// WARM_UP restarts. Resident memory (from /proc/self/statm) is read after the warm-up and at
// the end; a level that leaves something behind at each restart shows as growth. Exits 1 when
// it grows by 5 % or more, or when a restart does not come.
//
//   ./restart_bench [level] [restarts]        (default level 1, 100 restarts)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/SdlSession.h"
#include "platform/display/Stage.h"
#include "platform/render/PicturePreparer.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStoreBackend.h"
#include "states/LevelState.h"

using namespace quakemor;

namespace {

constexpr int WARM_UP = 40; // the picture cache and the allocator fill to where they stay
constexpr int PLAY_TICKS = 90;       // 3 s of play before each loss
constexpr int MAX_RESTART_TICKS = 600; // the fade and the new level, with room to spare
constexpr double MAX_GROWTH = 0.05;

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    const int levelNumber = argc > 1 ? std::atoi(argv[1]) : 1;
    const int restarts = argc > 2 ? std::atoi(argv[2]) : 100;

    std::string error;
    const auto session = platform::SdlSession::Start(true, error);
    if (!session) {
        std::fprintf(stderr, "restart_bench: %s\n", error.c_str());
        return 1;
    }
    if (error = platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"); !error.empty()) {
        std::fprintf(stderr, "restart_bench: art: %s\n", error.c_str());
        return 1;
    }
    const auto renderer = platform::Renderer::CreateOffscreen(800, 480, error);
    if (!renderer) {
        std::fprintf(stderr, "restart_bench: %s\n", error.c_str());
        return 1;
    }
    platform::PicturePreparer::Use(renderer.get());
    platform::MemoryStoreBackend store;
    SaveManager::SetBackend(&store);
    platform::SilentAudioBackend audio;
    SoundSystem::SetBackend(&audio);
    platform::Random::Seed(1);
    platform::Clock::UseTicks();
    platform::App::SetHeadless(true);

    int exitCode = 0;
    {
        const auto stage = std::make_shared<platform::Stage>(800, 480);
        platform::DeviceFacts facts;
        facts.screenWidth = facts.stageWidth = 800;
        facts.fullScreenHeight = facts.stageHeight = 480;
        Main main(*stage, facts);
        main.game().startLevel(levelNumber);
        const auto tick = [&] {
            platform::Clock::Tick();
            stage->advanceClips();
            main._onEnterFrame();
        };
        // The level of this screen, running and not yet lost.
        const auto running = [&] {
            const LevelState* state = main.game().levelState;
            return state != nullptr && main.game().currentState() == state && state->level() != nullptr &&
                   !state->levelEnd;
        };
        // The lost level played PLAY_TICKS frames; a new one has played fewer.
        const auto fresh = [&] { return running() && main.game().levelState->level()->frames() < PLAY_TICKS; };

        long before = 0;
        long ticks = 0;
        for (int restart = 0; restart < WARM_UP + restarts; ++restart) {
            if (restart == WARM_UP) before = residentKilobytes();
            int waited = 0;
            while (!running() && waited++ < MAX_RESTART_TICKS) tick();
            ticks += waited;
            if (!fresh()) {
                std::fprintf(stderr, "restart_bench: level %d did not start again (restart %d)%s%s\n", levelNumber,
                             restart, main.game().levelState ? ": " : "",
                             main.game().levelState ? main.game().levelState->error().c_str() : "");
                return 1;
            }
            for (int i = 0; i < PLAY_TICKS; ++i) tick();
            renderer->draw(*stage);
            main.game().levelState->level()->GAME_OVER_FLAG = true;
            waited = 0;
            while (running() && waited++ < MAX_RESTART_TICKS) tick();
            ticks += PLAY_TICKS + waited;
        }
        const long after = residentKilobytes();
        const double growth = static_cast<double>(after - before) / static_cast<double>(before);
        std::printf("level: %d\nrestarts: %d\nticks: %ld\nrss_after_warm_up_kb: %ld\nrss_at_end_kb: %ld\nrss_growth: %.4f\n",
                    levelNumber, restarts, ticks, before, after, growth);
        if (growth >= MAX_GROWTH) {
            std::fprintf(stderr, "restart_bench: resident memory grew by %.1f %% over %d restarts (limit %.0f %%)\n",
                         100.0 * growth, restarts, 100.0 * MAX_GROWTH);
            exitCode = 1;
        }
    }
    platform::PicturePreparer::Use(nullptr);
    SoundSystem::SetBackend(nullptr);
    SaveManager::SetBackend(nullptr);
    return exitCode;
}
