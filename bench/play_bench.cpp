// Play as the player sees it: every shipped level that exists, opened as --start-level opens
// it and played by the test bot, with every tick drawn by the software renderer at 800x480
// and at 1920x1080, pictures rasterised as in a window (workers ahead, never waited on in
// play). The bot's play takes in each level's collapses, its enemies, bullets and particles,
// and the boss fight where the last level exists. Prints `name: value` lines.
//
//   ./play_bench [ticks per level]        (default 600: 20 s of play)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <box2d/b2_world.h>

#include "BenchLevel.h"
#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "app/TestBot.h"
#include "game_utils/SaveManager.h"
#include "levels/LayoutLoader.h"
#include "states/LevelState.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/SdlSession.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStoreBackend.h"

using namespace quakemor;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Takes the list by value, so the sort leaves the caller's tick order alone. The rank is rounded
// to the nearest entry with no interpolation: 599 draws at p 0.99 give 0.99 * 598 + 0.5 = 592.52,
// so entry 592. At p 1.0 it is the last entry, the maximum.
double percentile(std::vector<double> values, double p)
{
    // Must come before the index is worked out: size() - 1 on an empty list would wrap to a huge
    // unsigned number.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

// Visible display objects: how much a tick has to draw.
int visibleObjects(const platform::DisplayObject& object)
{
    // A hidden object ends the walk here, so its children are not counted even when they are
    // marked visible themselves.
    if (!object.visible) return 0;
    int count = 1;
    // The kind is what makes the cast below valid. A container counts as one itself: one that
    // holds two visible leaves and a hidden one gives 3.
    if (object.kind() == platform::DisplayKind::Container || object.kind() == platform::DisplayKind::Clip) {
        for (const auto& child : static_cast<const platform::DisplayContainer&>(object).children()) {
            count += visibleObjects(*child);
        }
    }
    return count;
}

// The figures of one screen size over all its levels. The two lists hold one entry for each tick
// after a level's first, in playing order.
struct SizeResult {
    std::vector<double> drawMs;
    std::vector<double> tickMs;
    // Sums over the ticks that had a level and a Box2D world: ownMs is the frame handler's time
    // outside the step, stepMs the step itself.
    double ownMs = 0;
    double stepMs = 0;
    // Set by the first level alone; later levels only print theirs.
    double firstFrameMs = 0;
    int lateDraws = 0;
    int missingDraws = 0;
    double pictureMb = 0;
};

// Plays the levels one after another on a single renderer, with a new store, stage, Main and bot
// for each. The art, the sound backend and the tick clock must be set up before the call, as main
// does. Ends the process when the renderer cannot be made.
SizeResult playAt(int width, int height, const std::vector<int>& levels, int ticksPerLevel)
{
    SizeResult result;
    // Taken before the renderer is made, so the first level's first frame includes that cost.
    const auto start = Clock::now();
    std::string error;
    auto renderer = platform::Renderer::CreateOffscreen(width, height, error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    // With no waiting, a picture that is not ready shows up in the late and missing counts and not
    // as a longer draw.
    renderer->setWaitForPictures(false);
    platform::PicturePreparer::Use(renderer.get());
    for (const int number : levels) {
        const auto opening = Clock::now();
        // The same seeds for each level and size, here and for the bot, so a level's random
        // numbers do not depend on what was played before it.
        platform::Random::Seed(1);
        platform::MemoryStoreBackend store;
        SaveManager::SetBackend(&store);
        auto stage = std::make_shared<platform::Stage>(width, height);
        platform::DeviceFacts facts;
        facts.screenWidth = facts.stageWidth = width;
        facts.fullScreenHeight = facts.stageHeight = height;
        auto main = std::make_unique<Main>(*stage, facts);
        main->game().startLevel(number);
        app::TestBot bot(2);
        int heaviest = 0;
        int heaviestTick = 0;
        double heaviestDrawMs = 0;
        int worstTick = 0;
        double worstTickMs = 0;
        std::vector<double> levelDraws;
        for (int tick = 1; tick <= ticksPerLevel; ++tick) {
            const auto tickStart = Clock::now();
            for (const app::ScriptedEvent& event : bot.decide(*main)) bench::deliver(*stage, event);
            // Only the clock and the clips stop while the game is inactive; the frame handler and
            // the draw below run on every tick.
            if (main->IS_ACTIVE) {
                platform::Clock::Tick();
                stage->advanceClips();
            }
            const auto update = Clock::now();
            main->_onEnterFrame();
            // Covers the frame handler alone, without the bot or the draw, because the physics
            // step is later subtracted from it.
            const double updateMs = msSince(update);
            // Asked after the update, which may have changed the state; the world pointer is
            // followed below only when this holds.
            const bool inLevel = main->game().levelState != nullptr && main->game().levelState->level() != nullptr &&
                                 Utils::m_world != nullptr;
            const auto drawStart = Clock::now();
            renderer->draw(*stage);
            const double drawMs = msSince(drawStart);
            // Spans the bot's decision, the update and the draw. The object count further down
            // comes after this reading, so its cost is in neither figure.
            const double tickMs = msSince(tickStart);
            // The first frame carries the cost of opening the level, so it is reported apart and
            // kept out of the lists, the worst tick and the heaviest scene.
            if (tick == 1) {
                const double firstMs = msSince(number == levels.front() ? start : opening);
                if (number == levels.front()) result.firstFrameMs = firstMs;
                std::printf("level %d at %dx%d: first drawn frame %.0f ms after %s\n", number, width, height, firstMs,
                            number == levels.front() ? "start" : "the level was asked for");
                continue;
            }
            result.drawMs.push_back(drawMs);
            result.tickMs.push_back(tickMs);
            levelDraws.push_back(drawMs);
            if (inLevel) {
                const double stepMs = Utils::m_world->GetProfile().step;
                result.stepMs += stepMs;
                // An update of 4.0 ms with a step of 2.5 ms adds 1.5 ms. The floor of zero keeps a
                // step that reads longer than the update from lowering the sum.
                result.ownMs += std::max(0.0, updateMs - stepMs);
            }
            if (tickMs > worstTickMs) {
                worstTickMs = tickMs;
                worstTick = tick;
            }
            // Strictly greater, so the earliest of equally heavy ticks is the one reported.
            if (const int weight = visibleObjects(*stage); weight > heaviest) {
                heaviest = weight;
                heaviestTick = tick;
                heaviestDrawMs = drawMs;
            }
        }
        std::printf("level %d at %dx%d: draw median %.2f ms, p99 %.2f ms; worst tick %d, %.2f ms; heaviest scene "
                    "tick %d (%d objects shown) drawn in %.2f ms\n",
                    number, width, height, percentile(levelDraws, 0.5), percentile(levelDraws, 0.99), worstTick,
                    worstTickMs, heaviestTick, heaviest, heaviestDrawMs);
        // Main was built on a reference to the stage, so it goes first. The save backend points at
        // this iteration's store and is cleared before that goes out of scope.
        main.reset();
        stage.reset();
        SaveManager::SetBackend(nullptr);
    }
    result.lateDraws = renderer->lateDraws();
    result.missingDraws = renderer->missingDraws();
    result.pictureMb = renderer->pictureBytes() / (1024.0 * 1024.0);
    // The renderer is destroyed on return, so the shared pointer to it is cleared first.
    platform::PicturePreparer::Use(nullptr);
    return result;
}

} // namespace

// Sets up what both sizes share, then plays the whole list once per size and adds up the results.
int main(int argc, char** argv)
{
    // At least two ticks, since playAt leaves the first out of its lists. An argument of 1, or one
    // that is no number and reads as 0, gives 2.
    const int ticksPerLevel = argc > 1 ? std::max(2, std::atoi(argv[1])) : 600;
    std::string error;
    auto session = platform::SdlSession::Start(true, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (const std::string artError = platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"); !artError.empty()) {
        std::fprintf(stderr, "%s\n", artError.c_str());
        return 1;
    }
    std::vector<int> levels;
    for (int number = 1; number <= Utils::LAST_LEVEL; ++number) {
        // With no layout found the list stays empty, playAt's loop does not run, and the timing
        // figures print as 0.
        if (std::filesystem::exists(LayoutLoader::Directory() / LayoutLoader::FileName(number))) levels.push_back(number);
    }
    std::printf("levels played: %zu, %d ticks each\n", levels.size(), ticksPerLevel);
    platform::SilentAudioBackend audio;
    SoundSystem::SetBackend(&audio);
    platform::Clock::UseTicks();
    platform::App::SetHeadless(true);

    double ownMs = 0;
    double stepMs = 0;
    double slowestMeanTick = 0;
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1920, 1080}}) {
        const SizeResult r = playAt(width, height, levels, ticksPerLevel);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        double total = 0;
        for (const double ms : r.tickMs) total += ms;
        // The mean, not the median, because the speed multiple below is about total time: a few
        // slow ticks must count in full.
        const double meanTick = r.tickMs.empty() ? 0 : total / r.tickMs.size();
        // Keeps the slower size's mean for the closing realtime_multiple. Means of 4 ms and 10 ms
        // give 33.3 / 10 = 3.33.
        slowestMeanTick = std::max(slowestMeanTick, meanTick);
        // Times are summed over both sizes before the division at the end, so the ratio is
        // weighted by time and is not an average of two ratios.
        ownMs += r.ownMs;
        stepMs += r.stepMs;
        std::printf("draw_median_ms_%s: %.2f\n", size.c_str(), percentile(r.drawMs, 0.5));
        std::printf("draw_p99_ms_%s: %.2f\n", size.c_str(), percentile(r.drawMs, 0.99));
        std::printf("draw_max_ms_%s: %.2f\n", size.c_str(), percentile(r.drawMs, 1.0));
        std::printf("tick_p99_ms_%s: %.2f\n", size.c_str(), percentile(r.tickMs, 0.99));
        std::printf("tick_max_ms_%s: %.2f\n", size.c_str(), percentile(r.tickMs, 1.0));
        std::printf("first_frame_ms_%s: %.0f\n", size.c_str(), r.firstFrameMs);
        std::printf("realtime_multiple_%s: %.2f\n", size.c_str(), meanTick > 0 ? (1000.0 / 30.0) / meanTick : 0.0);
        std::printf("late_picture_draws_%s: %d\n", size.c_str(), r.lateDraws);
        // Late draws with no raster of the picture at any size yet: a hole in the frame.
        std::printf("missing_picture_draws_%s: %d\n", size.c_str(), r.missingDraws);
        std::printf("picture_cache_mb_%s: %.1f\n", size.c_str(), r.pictureMb);
    }
    // The game's own work is the level frame outside Box2D's step (its contact rules, inside
    // the step, count as the engine's here; city_bench times them apart).
    std::printf("own_work_per_step: %.3f\n", stepMs > 0 ? ownMs / stepMs : 0.0);
    std::printf("realtime_multiple: %.2f\n", slowestMeanTick > 0 ? (1000.0 / 30.0) / slowestMeanTick : 0.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so it covers both
    // sizes and the loading of the art.
    std::printf("peak_rss_mb: %.1f\n", usage.ru_maxrss / 1024.0);
    // The backend is a local of this function, so the global pointer to it is dropped before it is
    // destroyed.
    SoundSystem::SetBackend(nullptr);
    Utils::Reset();
    return 0;
}
