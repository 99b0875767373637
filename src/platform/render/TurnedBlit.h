#pragma once

#include <cstdint>

struct SDL_Surface;

namespace quakemor::platform {

// A texture's pixels laid onto a surface as the parallelogram its corners are mapped to,
// sampled nearest and blended as SDL blends (straight alpha): what SDL_RenderGeometry draws
// for a turned quad, several times faster on the software renderer, where a turned picture
// would otherwise be the most costly thing in a frame. Also a raster shrunk a little, which
// SDL's software renderer draws through a temporary copy, and one blended at its own size,
// which SDL blends several times slower when it has an alpha mod.
struct TurnedBlit {
    const std::uint32_t* pixels = nullptr; ///< ARGB8888 rows
    int pitch = 0;                         ///< bytes per row
    int width = 0;
    int height = 0;
    float corners[3][2] = {};              ///< where the texture's top left, top right and bottom left go
    int clip[4] = {};                      ///< x, y, width, height on the target
    std::uint8_t alpha = 255;
    std::uint8_t red = 255; ///< colour mod
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    // target must be ARGB8888 and locked if it needs locking.
    void drawOnto(SDL_Surface& target) const;
};

} // namespace quakemor::platform
