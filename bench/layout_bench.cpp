// How long a level takes to load as its brick count grows: a generated layout of buildings
// 16 rows by 50 columns (800 bricks each) side by side, read by the layout reader, then built
// into a level on a screen wide enough that every building is made in the first frame.
// Prints `name: value` lines; the ratio of the per-brick times says whether loading is linear.
//
//   ./layout_bench [bricks...]        (default 4000 8000 16000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "levels/LayoutLoader.h"
#include "levels/Level.h"
#include "levels/buildings/BuildingsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/Stage.h"

using namespace quakemor;

namespace {

constexpr int ROWS = 16;
constexpr int COLUMNS = 50;
constexpr int GAP = 64; // px between buildings

std::string layoutText(int buildings, int& width)
{
    width = buildings * (COLUMNS * 16 + GAP) + 512;
    std::string text = "LevelStartScript x=0 y=0\nLevelEndScript x=" + std::to_string(width - 16) +
                       " y=368\nGroundScript y=288\nCameraScript x=104 y=216\n";
    text += "CollisionBox name=ground x=" + std::to_string(width / 2) + " y=336 width=" + std::to_string(width) +
            " height=96\nPunchMachineCollisionSprite x=" + std::to_string(width - 400) +
            " y=148\nlegend\n  B BrickSmallSquare1\n  W GlassSmallSquare1\nend\n";
    std::string row(COLUMNS, 'B');
    for (int c = 3; c < COLUMNS; c += 4) row[static_cast<std::size_t>(c)] = 'W';
    for (int b = 0; b < buildings; ++b) {
        text += "building " + std::to_string(b) + " x=" + std::to_string(256 + b * (COLUMNS * 16 + GAP)) + "\n";
        for (int r = 0; r < ROWS; ++r) text += "  " + row + "\n";
        text += "end\n";
    }
    return text;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::max(ROWS * COLUMNS, std::atoi(argv[i])));
    if (counts.empty()) counts = {4000, 8000, 16000};

    if (!bench::loadShippedArt()) {
        return 1;
    }
    for (const int wanted : counts) {
        const int buildings = wanted / (ROWS * COLUMNS);
        const int bricks = buildings * ROWS * COLUMNS;
        int width = 0;
        const std::string text = layoutText(buildings, width);

        auto start = std::chrono::steady_clock::now();
        LevelLayout layout;
        const std::string error = LayoutLoader::Parse(text, "bench.layout", "Map1", layout);
        const double parseMs = msSince(start);
        if (!error.empty()) {
            std::printf("bricks_%d_error: %s\n", bricks, error.c_str());
            continue;
        }

        const auto stage = bench::headlessStage(2 * width, 1);

        start = std::chrono::steady_clock::now();
        auto level = std::make_unique<Level>(1, std::move(layout));
        level->update(); // makes every building in view
        const double buildMs = msSince(start);
        const std::size_t made = level->buildingsManager->buildings.size();
        start = std::chrono::steady_clock::now();
        level.reset();
        const double exitMs = msSince(start);
        Utils::rootStage = nullptr;

        std::printf("bricks_%d_parse_ms: %.1f\n", bricks, parseMs);
        std::printf("bricks_%d_build_ms: %.1f\n", bricks, buildMs);
        std::printf("bricks_%d_exit_ms: %.1f\n", bricks, exitMs);
        std::printf("bricks_%d_buildings_made: %zu\n", bricks, made);
        std::printf("bricks_%d_us_per_brick: %.2f\n", bricks, 1000.0 * (parseMs + buildMs) / bricks);
    }
    return 0;
}
