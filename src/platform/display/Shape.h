#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace quakemor::platform {

// A filled rectangle from (0, 0); for veils and bars drawn by code.
class Shape final : public DisplayObject {
public:
    Shape(double shapeWidth, double shapeHeight, std::uint32_t fillColor)
        : DisplayObject(DisplayKind::Shape), rectWidth(shapeWidth), rectHeight(shapeHeight), color(fillColor)
    {
    }

    double rectWidth;
    double rectHeight;
    std::uint32_t color; // 0xRRGGBB

    Rect localBounds() const override { return {0.0, 0.0, rectWidth, rectHeight}; }
};

} // namespace quakemor::platform
