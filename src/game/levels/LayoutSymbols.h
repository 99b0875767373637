#pragma once

#include <span>
#include <string_view>

namespace quakemor {

enum class BrickMaterial { Stone, Glass, Wood, Metal, Explosive, Diamond };

// Triangles are named by the corner of their 16 px cell that they leave empty.
enum class BrickShape { Box16, Box32, TriangleBottomLeft, TriangleBottomRight, TriangleTopLeft, TriangleTopRight };

struct BrickSymbol {
    std::string_view name;
    BrickMaterial material;
    BrickShape shape;

    /// Width and height in px: 32 for the big boxes, 16 for everything else.
    int size() const { return shape == BrickShape::Box32 ? 32 : 16; }
};

// Where the layout reader files a marker's record.
enum class MarkerKind {
    Camera,
    LevelStart,
    LevelEnd,
    Ground,
    CollisionBox,
    BuildingBox,
    BlockBox,
    Enemy,
    Prop,
    Item,
    Weapon,
    Decoration,
    Area, // read by nobody but hidden by the level data
};

struct MarkerSymbol {
    std::string_view name;
    MarkerKind kind;
    int type; ///< the record's type within its list; unused by the special, box and area markers
};

// Every symbol a level layout may place: the layout markers, the brick symbols and the
// basement pictures. Names match exactly, case included.
class LayoutSymbols {
public:
    static std::span<const MarkerSymbol> Markers();
    static std::span<const BrickSymbol> Bricks();
    static std::span<const std::string_view> Basements();

    static const MarkerSymbol* FindMarker(std::string_view name);
    static const BrickSymbol* FindBrick(std::string_view name);
    static bool IsBasement(std::string_view name);
    static bool IsKnown(std::string_view name);
};

} // namespace quakemor
