// How hard the final mix's limiter works in play: the test bot plays from a level on (as
// --start-level L --seed L --autoplay does) while every effect and music call is logged by
// tick; the log is then mixed as the game's mixer does it (effects and music at their volumes,
// the mixer's 15 channels and headroom, its clamp) through the game's SoftLimiter, and the
// samples the limiter changes are counted.
//
//   ./limiter_bench [seconds] [level ...]      (default 150 s on levels 1, 6 and 12)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "Game.h"
#include "MixReplay.h"
#include "SoundCallLog.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "app/TestBot.h"
#include "game_utils/SaveManager.h"
#include "platform/audio/SoundDataReader.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/SdlSession.h"
#include "platform/display/Stage.h"
#include "platform/store/MemoryStoreBackend.h"

using namespace quakemor;

namespace {

// The bot's play from `level`, as the game runs it headless.
void play(bench::SoundCallLog& log, int level, int ticks)
{
    Utils::Reset();
    SoundSystem::Reset();
    platform::Random::Seed(static_cast<std::uint64_t>(level));
    platform::MemoryStoreBackend store;
    SaveManager::SetBackend(&store);
    SoundSystem::SetBackend(&log);
    auto stage = std::make_shared<platform::Stage>(800, 480);
    platform::DeviceFacts facts;
    facts.screenWidth = facts.stageWidth = 800;
    facts.fullScreenHeight = facts.stageHeight = 480;
    auto main = std::make_unique<Main>(*stage, facts);
    main->game().startLevel(level);
    app::TestBot bot(static_cast<std::uint64_t>(level) + 1);
    for (log.tick = 0; log.tick < ticks; ++log.tick) {
        for (const app::ScriptedEvent& event : bot.decide(*main)) {
            bench::deliver(*stage, event);
        }
        if (main->IS_ACTIVE) {
            platform::Clock::Tick();
            stage->advanceClips();
        }
        main->_onEnterFrame();
    }
    main.reset();
    SoundSystem::SetBackend(nullptr);
    SaveManager::SetBackend(nullptr);
}

double dBFS(float sample) { return 20.0 * std::log10(std::max(sample, 1e-9f)); }

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    std::vector<int> levels;
    for (int i = 2; i < argc; ++i) {
        levels.push_back(std::clamp(std::atoi(argv[i]), 1, Utils::LAST_LEVEL));
    }
    if (levels.empty()) {
        levels = {1, 6, 12};
    }
    std::string error;
    auto session = platform::SdlSession::Start(true, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!bench::loadShippedArt()) {
        return 1;
    }
    platform::Clock::UseTicks();
    platform::App::SetHeadless(true);
    const std::filesystem::path audio = platform::SoundDataReader::AudioFolder(QUAKEMOR_ASSET_DIR);
    const auto effects = platform::SoundDataReader::ReadEffects(audio / "effects.json");
    std::vector<platform::MusicSpec> tracks;
    for (const std::string& name : platform::SoundDataReader::MusicNames(audio / "music")) {
        tracks.push_back(platform::SoundDataReader::ReadMusic(audio / "music" / (name + ".json")));
    }
    bench::MixReplay mixer(effects, tracks);
    const int ticks = seconds * 30;
    std::printf("%-6s %8s %6s %8s %10s %9s %11s %10s\n", "level", "seconds", "plays", "dropped", "touched", "share %",
        "peak in dB", "out dB");
    for (const int level : levels) {
        bench::SoundCallLog log;
        play(log, level, ticks);
        const bench::MixFigures figures = mixer.mix(log, ticks);
        std::printf("%-6d %8d %6d %8d %10zu %9.3f %11.2f %10.2f\n", level, seconds, figures.plays, figures.dropped,
            figures.touched, 100.0 * static_cast<double>(figures.touched) / static_cast<double>(figures.samples),
            dBFS(figures.before), dBFS(figures.after));
    }
    Utils::Reset();
    return 0;
}
