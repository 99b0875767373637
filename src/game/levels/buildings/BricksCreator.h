#pragma once

#include <memory>
#include <string_view>

#include "levels/LayoutSymbols.h"
#include "levels/buildings/BrickFixtureDef.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

namespace quakemor {

class Level;
class Properties;
struct LayoutElement;

// The brick catalogue: which symbols are bricks, what each is made of, what shape it has, and
// the fixture, starting record and sprite of a brick of it. Every answer depends on the symbol
// class name alone (and, for the density, on the width of the clip it is given). The names,
// materials and shapes are those of LayoutSymbols; this class only indexes that one table.
class BricksCreator {
public:
    static constexpr int TILE_WIDTH = 16;
    static constexpr int TILE_HEIGHT = 16;
    static constexpr const char* WRONG_TEXTURE = "WrongTexture";

    explicit BricksCreator(Level& owner) : level(&owner) {}
    void destroyBricksCreator() { level = nullptr; }

    /// The brick symbol of this name, or null; a hashed lookup.
    static const BrickSymbol* FindSymbol(std::string_view name);

    bool isBrickElement(const LayoutElement& element) const;

    /// The brick's shape placed at brickPosition - bodyOrigin (px, both used as given), its
    /// density (from the clip's width) and restitution. The two flags change nothing.
    BrickFixtureDef getFixtureDef(const LayoutElement& element, platform::Point brickPosition,
                                  platform::Point bodyOrigin, bool oneBrickPiece = false, bool unused = false) const;
    BrickFixtureDef getFixtureDef(const platform::Clip& sprite, platform::Point brickPosition,
                                  platform::Point bodyOrigin, bool oneBrickPiece = false, bool unused = false) const;
    /// The same from a symbol and a width, for callers that already know both.
    static BrickFixtureDef FixtureDefFor(const BrickSymbol& symbol, double clipWidth, platform::Point brickPosition,
                                         platform::Point bodyOrigin);

    /// A new record with the brick's starting material flags and energy (energy 2 and no
    /// material for a symbol that is no brick).
    std::unique_ptr<Properties> getNewPropertiesFromSprite(const LayoutElement& element) const;
    static std::unique_ptr<Properties> NewPropertiesFor(const BrickSymbol* symbol);

    /// A new clip of the same brick symbol on frame 1, not in the display tree; WrongTexture for
    /// any other symbol.
    platform::ClipPtr getBrickSprite(const LayoutElement& element) const;
    platform::ClipPtr getBrickSprite(const platform::Clip& clip) const;
    static platform::ClipPtr SpriteFor(const BrickSymbol* symbol);

    bool is1616BottomLeftTriangle(const platform::Clip& clip) const;
    bool is1616BottomRightTriangle(const platform::Clip& clip) const;
    bool is1616TopLeftTriangle(const platform::Clip& clip) const;
    bool is1616TopRightTriangle(const platform::Clip& clip) const;
    bool is3232Polygon(const platform::Clip& clip) const;

    static bool IsTriangle(BrickShape shape);
    static float Density(const BrickSymbol& symbol, double clipWidth);
    static float Restitution(const BrickSymbol& symbol);

    Level* level;

private:
    static bool hasShape(const platform::Clip& clip, BrickShape shape);
};

} // namespace quakemor
