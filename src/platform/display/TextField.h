#pragma once

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"

namespace quakemor::platform {

enum class TextAlign { Left, Center, Right };
enum class TextFont { Display, Body };

// Words on screen, laid out in a box of fieldWidth x fieldHeight logical units.
class TextField final : public DisplayObject {
public:
    TextField() : DisplayObject(DisplayKind::Text) { mouseEnabled = false; }

    std::string text;
    TextFont font = TextFont::Body;
    double size = 12.0; // logical units
    std::uint32_t color = 0xFFFFFF;
    TextAlign align = TextAlign::Left;
    double fieldWidth = 100.0;
    double fieldHeight = 20.0;
    // A dark outline around the glyphs keeps text readable on busy art; 0 for none.
    double outline = 0.0;
    std::uint32_t outlineColor = 0x000000;

    Rect localBounds() const override { return {0.0, 0.0, fieldWidth, fieldHeight}; }
};

} // namespace quakemor::platform
