#pragma once

#include <cstdint>

namespace quakemor::platform {

// An outer glow: a blurred, coloured silhouette drawn behind the object.
struct GlowFilter {
    std::uint32_t color = 0xFF0000; // 0xRRGGBB
    double alpha = 1.0;
    double blurX = 6.0; // logical units
    double blurY = 6.0;
    double strength = 2.0;
    int quality = 1;
};

} // namespace quakemor::platform
