#pragma once

#include "levels/decorations/DecorationType.h"

namespace quakemor {

// What sets one decoration kind apart: the clip it draws, the shape of its one fixture, where
// its body stands and which shake it is drawn with. The seventeen kinds are the rows of one table.
struct DecorationKind {
    enum class Shape {
        Box,    ///< axis-aligned at angle 0
        Circle, ///< of radius `halfWidth`
    };

    DecorationType type = DecorationType::ALetter;
    const char* className = "ALetterDecorationSprite"; ///< the clip drawn, also the layout marker
    Shape shape = Shape::Box;
    double halfWidth = 11.0;  ///< px; the radius of a circle
    double halfHeight = 11.0; ///< px
    double centreY = 0.0;     ///< px of the fixture's centre below the body origin (negative: above)
    double bodyRise = 0.0;    ///< px the body origin stands above the layout point
    bool applyShift = false;  ///< drawn with its brick's shake of two draws earlier, not the latest

    /// The row of a kind.
    static const DecorationKind& For(DecorationType type);
    /// Whether a layout record's type names a kind.
    static bool IsKnown(int type);
};

} // namespace quakemor
