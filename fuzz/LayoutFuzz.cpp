// libFuzzer target: any text through the layout reader, and a layout it accepts built into
// level 1 and run for a few frames, since accepting a layout promises it builds safely.
// Besides the sanitizers it checks the reader's promises: a refused layout is left empty with
// a short printable message, and an accepted one stays within the element and brick bounds,
// with finite sizes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <memory>
#include <utility>

#include "BenchLevel.h"
#include "Utils.h"
#include "levels/LayoutLoader.h"
#include "levels/LayoutSymbols.h"
#include "levels/Level.h"

using quakemor::LayoutLoader;

namespace {

constexpr int FRAMES = 10;

void play(quakemor::LevelLayout layout)
{
    const auto stage = quakemor::bench::headlessStage(800, 1);
    auto level = std::make_unique<quakemor::Level>(1, std::move(layout));
    for (int frame = 0; frame < FRAMES; ++frame) {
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
        if (!layout.elements.empty() || message.size() > LayoutLoader::MAX_MESSAGE_CHARS) std::abort();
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
