// The heaviest city scene: the largest building of the shipped levels, standing in copies side
// by side on its own level's street, blown apart by a chain of punches until at least 300 loose
// tiles and blocks are alive, and then left to settle. Every level frame is timed; the physics
// step's own time comes from the engine's profile of that very step, so the game's own work
// is measured in the same run. The game's work is everything of the frame but the engine's:
// the clip advance, the level frame outside the step, and the contact rules, which run inside
// the step and are timed apart so that they count as the game's, not the engine's.
//
//   ./city_bench [copies]        (default 10: about 30 loose pieces come of each)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "BenchLevel.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "levels/LayoutLoader.h"
#include "levels/LayoutSymbols.h"
#include "levels/Level.h"
#include "levels/ContactListener.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/buildings/TilesManager.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/Stage.h"

using namespace quakemor;

namespace {

constexpr int LOOSE_PIECES = 300;
constexpr int SETTLE_FRAMES = 150;
constexpr int MAX_FRAMES = 3000;
constexpr double STREET_GAP = 32.0;

struct Group {
    int level = 0;
    int number = 0;
    std::vector<platform::Rect> boxes;
    int bricks = 0;
};

// Forwards every solved contact to the level's contact rules and times them.
class TimedContactRules final : public b2ContactListener {
public:
    explicit TimedContactRules(b2ContactListener& rules) : rules_(rules) {}

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override
    {
        const auto start = std::chrono::steady_clock::now();
        rules_.PostSolve(contact, impulse);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    double ms = 0.0; ///< since last cleared

private:
    b2ContactListener& rules_;
};

int groupOf(const std::string& name)
{
    return name.rfind("building_", 0) == 0 ? std::atoi(name.c_str() + 9) : -1;
}

bool inAny(const std::vector<platform::Rect>& boxes, const LayoutElement& e)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const platform::Rect& r) { return r.contains({e.x, e.y}); });
}

// The building with the most bricks over every layout that loads (a later level wins a tie).
Group largestBuilding()
{
    Group best;
    for (int number = 1; number <= 15; ++number) {
        LevelLayout layout;
        if (!LayoutLoader::Load(number, layout).empty()) {
            continue;
        }
        std::map<int, Group> groups;
        for (const LayoutElement& e : layout.elements) {
            if (e.symbol == "BuildingBox") {
                Group& g = groups[groupOf(e.name)];
                g.level = number;
                g.number = groupOf(e.name);
                g.boxes.push_back({e.x, e.y, e.width, e.height});
            }
        }
        for (auto& [number_, g] : groups) {
            for (const LayoutElement& e : layout.elements) {
                if (LayoutSymbols::FindBrick(e.symbol) && inAny(g.boxes, e)) ++g.bricks;
            }
            if (g.bricks >= best.bricks) best = g;
        }
    }
    return best;
}

// The level of that building with its own buildings and decorations cleared and copies of the
// building placed side by side from x 432, the start 250 px before the first.
LevelLayout scene(const Group& largest, int copies, double& firstX, double& right)
{
    LevelLayout shipped;
    if (const std::string error = LayoutLoader::Load(largest.level, shipped); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    double left = largest.boxes.front().x;
    double width = 0;
    for (const platform::Rect& r : largest.boxes) left = std::min(left, r.x);
    for (const platform::Rect& r : largest.boxes) width = std::max(width, r.right() - left);
    std::vector<LayoutElement> building;
    LevelLayout out;
    out.name = shipped.name;
    for (const LayoutElement& e : shipped.elements) {
        const bool inLargest = inAny(largest.boxes, e) && e.symbol != "BuildingBox";
        if (e.symbol == "BuildingBox" && groupOf(e.name) == largest.number) {
            building.push_back(e);
        } else if (inLargest && (LayoutSymbols::FindBrick(e.symbol) || LayoutSymbols::IsBasement(e.symbol))) {
            building.push_back(e);
        }
        const MarkerSymbol* marker = LayoutSymbols::FindMarker(e.symbol);
        const bool city = e.symbol == "BuildingBox" || LayoutSymbols::FindBrick(e.symbol) ||
                          LayoutSymbols::IsBasement(e.symbol) || (marker && marker->kind == MarkerKind::Decoration);
        if (!city) out.elements.push_back(e);
    }
    firstX = 432;
    for (int copy = 0; copy < copies; ++copy) {
        const double dx = firstX + copy * (width + STREET_GAP) - left;
        for (LayoutElement e : building) {
            e.x += dx;
            if (e.symbol == "BuildingBox") e.name = "building_" + std::to_string(copy);
            out.elements.push_back(e);
        }
    }
    right = firstX + copies * (width + STREET_GAP);
    for (LayoutElement& e : out.elements) {
        if (e.symbol == "CameraScript") e.x = firstX - 250 - 8;
        if (e.symbol == "PunchMachineCollisionSprite") e.x = std::max(e.x, right + 400);
        if (e.symbol == "LevelEndScript") e.x = std::max(e.x, right + 800);
    }
    return out;
}

int loosePieces(const Level& level)
{
    int pieces = 0;
    for (const auto& tile : level.tilesManager->tiles) {
        if (tile && tile->brick()) ++pieces;
    }
    for (const auto& block : level.blocksManager->blocks) {
        if (block) ++pieces;
    }
    return pieces;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    const int copies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (!bench::loadShippedArt()) {
        return 1;
    }
    const Group largest = largestBuilding();
    if (largest.bricks == 0) {
        std::fprintf(stderr, "no shipped building\n");
        return 1;
    }
    double firstX = 0;
    double right = 0;
    LevelLayout layout = scene(largest, copies, firstX, right);

    // A screen wide enough to see every copy, so all are made at once and stay in view.
    const auto stage = bench::headlessStage(static_cast<int>(2 * (right + 400)), largest.level);
    auto level = std::make_unique<Level>(largest.level, std::move(layout));
    TimedContactRules contactRules(*level->levelPhysics->cListener);
    Utils::m_world->SetContactListener(&contactRules);

    // The chain: every other brick of each copy, row by row from the top, one punch a frame at
    // the brick's centre, so what is left falls out piece by piece.
    std::vector<double> frameMs;
    std::vector<double> stepMs;
    std::vector<std::pair<Brick*, platform::Point>> targets;
    std::size_t next = 0;
    int reachedAt = -1;
    int peak = 0;
    for (int frame = 1; frame <= MAX_FRAMES; ++frame) {
        if (frame == 2) {
            for (const auto& building : level->buildingsManager->buildings) {
                for (const auto& brick : building->bricks) {
                    const platform::Point c = brick->centre();
                    const int column = static_cast<int>(c.x / 16);
                    const int row = static_cast<int>(c.y / 16);
                    if ((column + row) % 2 == 0) targets.push_back({brick.get(), c});
                }
            }
            std::stable_sort(targets.begin(), targets.end(),
                             [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
        }
        if (reachedAt < 0 && next < targets.size()) {
            const platform::Point at = targets[next++].second;
            level->explosionsManager->createBrickExplosion(25, at.x, at.y, 2);
        }
        contactRules.ms = 0.0;
        const auto start = std::chrono::steady_clock::now();
        stage->advanceClips();
        level->update();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // The engine's share: its step without the game's contact rules inside it.
        stepMs.push_back(std::max(0.0, static_cast<double>(Utils::m_world->GetProfile().step) - contactRules.ms));
        const int pieces = loosePieces(*level);
        peak = std::max(peak, pieces);
        if (reachedAt < 0 && pieces >= LOOSE_PIECES) reachedAt = frame;
        if (reachedAt > 0 && frame >= reachedAt + SETTLE_FRAMES) break;
        if (reachedAt < 0 && next >= targets.size() && frame > static_cast<int>(targets.size()) + SETTLE_FRAMES) break;
    }

    double total = 0;
    double step = 0;
    std::vector<double> own;
    for (std::size_t i = 0; i < frameMs.size(); ++i) {
        total += frameMs[i];
        step += stepMs[i];
        own.push_back(frameMs[i] - stepMs[i]);
    }
    const double frames = static_cast<double>(frameMs.size());
    std::printf("scene: level %d, building %d (%d bricks) x %d copies, %zu punches\n", largest.level,
                largest.number, largest.bricks, copies, next);
    std::printf("loose tiles and blocks alive: peak %d, %d reached at frame %d\n", peak, LOOSE_PIECES, reachedAt);
    std::printf("frames measured: %.0f\n", frames);
    std::printf("level frame: mean %.3f ms, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", total / frames,
                percentile(frameMs, 0.5), percentile(frameMs, 0.99), percentile(frameMs, 1.0));
    std::printf("physics step: mean %.3f ms, max %.3f ms; game's own work: mean %.3f ms, p99 %.3f ms, max %.3f ms\n",
                step / frames, percentile(stepMs, 1.0), (total - step) / frames, percentile(own, 0.99),
                percentile(own, 1.0));
    // The same split between the chain of punches and the settling that follows it.
    double chainOwn = 0, chainStep = 0, settleOwn = 0, settleStep = 0;
    for (std::size_t i = 0; i < frameMs.size(); ++i) {
        const bool chain = reachedAt < 0 || static_cast<int>(i) < reachedAt;
        (chain ? chainOwn : settleOwn) += frameMs[i] - stepMs[i];
        (chain ? chainStep : settleStep) += stepMs[i];
    }
    if (reachedAt > 0) {
        std::printf("during the chain: own work / step %.3f; while settling: %.3f\n", chainOwn / chainStep,
                    settleOwn / settleStep);
    }
    std::printf("own work / step: %.3f (target <= 0.25); p99 frame target <= 3.3 ms\n", (total - step) / step);
    std::printf("own_work_per_step: %.3f\n", (total - step) / step);
    std::printf("p99_frame_ms: %.3f\n", percentile(frameMs, 0.99));
    level->exitLevel();
    level.reset();
    Utils::Reset();
    return reachedAt > 0 ? 0 : 2;
}
