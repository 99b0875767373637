// libFuzzer target: any text through the layout reader, and a layout it accepts built into
// level 1 and played for two seconds, some of its bricks hit, since accepting a layout promises
// that it builds and breaks safely.
// Besides the sanitizers it checks the reader's promises: a refused layout is left empty with
// a short printable message, and an accepted one stays within the element and brick bounds,
// with finite sizes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "BenchLevel.h"
#include "Utils.h"
#include "levels/LayoutLoader.h"
#include "levels/LayoutSymbols.h"
#include "levels/Level.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/Building.h"
#include "levels/buildings/BuildingsManager.h"
#include "platform/core/Printable.h"

using quakemor::LayoutLoader;

namespace {

constexpr int FRAMES = 60;

// Every stride-th brick of the buildings made so far is hit as a punch hits it, so that the
// fuzzed buildings also crack, split and fall.
void hitBricks(quakemor::Level& level, std::size_t stride, std::size_t offset)
{
    for (const auto& building : level.buildingsManager->buildings) {
        if (!building) continue;
        for (std::size_t i = offset; i < building->bricks.size(); i += stride) {
            if (building->bricks[i]) level.fetchAndFlagTheBrickForDestruction(building->bricks[i]->fixture);
        }
    }
}

void play(quakemor::LevelLayout layout)
{
    const auto stage = quakemor::bench::headlessStage(800, 1);
    auto level = std::make_unique<quakemor::Level>(1, std::move(layout));
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame == 15) hitBricks(*level, 3, 0);
        if (frame == 30) hitBricks(*level, 2, 1);
        stage->advanceClips();
        level->update();
    }
    level->exitLevel();
    level.reset();
    quakemor::Utils::rootStage = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    if (!quakemor::bench::loadShippedArt()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quakemor::LevelLayout layout;
    const std::string message = LayoutLoader::Parse(text, "fuzz.layout", "Map1", layout);
    if (!message.empty()) {
        if (!layout.elements.empty() || message.size() > quakemor::platform::MAX_MESSAGE_CHARS) std::abort();
        for (const char c : message) {
            if (c < 0x20 || c >= 0x7F) std::abort();
        }
        return 0;
    }
    if (layout.elements.size() > LayoutLoader::MAX_ELEMENTS) std::abort();
    std::size_t bricks = 0;
    for (const quakemor::LayoutElement& element : layout.elements) {
        if (quakemor::LayoutSymbols::FindBrick(element.symbol) != nullptr) ++bricks;
        if (!std::isfinite(element.x) || !std::isfinite(element.y) || !std::isfinite(element.width) ||
            !std::isfinite(element.height) || element.width < 0.0 || element.height < 0.0) {
            std::abort();
        }
    }
    if (bricks > LayoutLoader::MAX_BRICKS) std::abort();
    play(std::move(layout));
    return 0;
}
