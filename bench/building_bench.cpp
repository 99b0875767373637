// How long a level frame takes with one building of N bricks, the largest thing a layout can
// ask the city to tick: the building is made in view, cut through twice by a row of punches
// (everything above falls as loose bodies onto what stands) and punched here and there every
// 15 frames (each hit floods the building to find what it cut off); every frame is timed. The layout
// reader's bound on a building's bricks is set where the slowest frame stays within 33 ms,
// the frame budget at 30 frames per second.
// Prints `name: value` lines.
//
//   ./building_bench [bricks...]        (default 1024 2048 3072 4096 8192 16384)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "Utils.h"
#include "levels/LevelLayout.h"
#include "levels/Level.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/Building.h"
#include "levels/buildings/BuildingsManager.h"

using namespace quakemor;

namespace {

constexpr int FRAMES = 150;
constexpr int ROWS = 64; // the tallest grid a layout allows

LayoutElement element(const char* symbol, double x, double y, double width = 0, double height = 0,
                      const char* name = "")
{
    LayoutElement e;
    e.symbol = symbol;
    e.name = name;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    return e;
}

// One building of `bricks` bricks, ROWS high with its lowest rows full, standing on the ground
// right of the start. Made as elements, not read from text, so it can go past the reader's
// bound on a building, which is what this measures.
LevelLayout layoutOf(int bricks, int& width)
{
    const int columns = (bricks + ROWS - 1) / ROWS;
    const double ground = 1088;
    const double top = ground - 16.0 * ROWS;
    width = 256 + columns * 16 + 1024;
    LevelLayout layout;
    layout.name = "Map1";
    layout.elements = {
        element("LevelStartScript", 0, 0),
        element("LevelEndScript", width - 16, 1152),
        element("GroundScript", 0, ground),
        element("CameraScript", 104, ground - 88),
        element("CollisionBox", width / 2.0, ground + 48, width, 96, "ground"),
        element("PunchMachineCollisionSprite", width - 400, ground - 140),
        element("BuildingBox", 256, top, 16.0 * columns, 16.0 * ROWS, "building_0"),
    };
    for (int r = 0; r < ROWS; ++r) {
        const int inRow = std::clamp(bricks - (ROWS - 1 - r) * columns, 0, columns);
        for (int c = 0; c < inRow; ++c) {
            layout.elements.push_back(element("BrickSmallSquare1", 256 + 16.0 * c + 8, top + 16.0 * r + 8, 16, 16));
        }
    }
    return layout;
}

// Every stride-th brick of the building is flagged as a punch flags it.
void hitBricks(Level& level, std::size_t stride, std::size_t offset)
{
    for (const auto& building : level.buildingsManager->buildings) {
        if (!building) continue;
        for (std::size_t i = offset; i < building->bricks.size(); i += stride) {
            if (building->bricks[i]) level.fetchAndFlagTheBrickForDestruction(building->bricks[i]->fixture);
        }
    }
}

// Every brick of the building whose centre lies at height y, as a row of punches would take
// them: the bricks above are cut off and fall as loose bodies.
void hitRow(Level& level, double y)
{
    for (const auto& building : level.buildingsManager->buildings) {
        if (!building) continue;
        for (const auto& brick : building->bricks) {
            if (brick && brick->fixture != nullptr && std::abs(brick->centre().y - y) < 1.0) {
                level.fetchAndFlagTheBrickForDestruction(brick->fixture);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::max(ROWS, std::atoi(argv[i])));
    if (counts.empty()) counts = {1024, 2048, 3072, 4096, 8192, 16384};
    if (!bench::loadShippedArt()) {
        return 1;
    }
    for (const int bricks : counts) {
        int width = 0;
        LevelLayout layout = layoutOf(bricks, width);
        const auto stage = bench::headlessStage(2 * width, 1);
        auto level = std::make_unique<Level>(1, std::move(layout));
        std::vector<double> frames;
        for (int frame = 0; frame < FRAMES; ++frame) {
            if (frame == 20) hitRow(*level, 1088 - 16 * 20 - 8); // the twenty lowest rows stay
            if (frame == 60) hitRow(*level, 1088 - 16 * 2 - 8);
            if (frame > 10 && frame % 15 == 0) hitBricks(*level, 97, static_cast<std::size_t>(frame));
            const auto start = std::chrono::steady_clock::now();
            stage->advanceClips();
            level->update();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        level->exitLevel();
        level.reset();
        Utils::rootStage = nullptr;
        std::vector<double> sorted(frames.begin() + 1, frames.end()); // the first frame builds the level
        std::sort(sorted.begin(), sorted.end());
        std::printf("bricks_%d_frame_ms_median: %.2f\n", bricks, sorted[sorted.size() / 2]);
        std::printf("bricks_%d_frame_ms_p95: %.2f\n", bricks, sorted[sorted.size() * 95 / 100]);
        std::printf("bricks_%d_frame_ms_max: %.2f\n", bricks, sorted.back());
    }
    return 0;
}
