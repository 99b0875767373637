/*
 * Answers what a brick is made of and looks like by finding its symbol in one hashed index and
 * deriving everything else from that entry. The calls taking a layout element or a clip look the
 * symbol up by name and pass it on to the static functions, so a placed brick and a rebuilt one
 * get the same answers. An unknown name gives a null symbol, and each path has its own fallback
 * for it. Positions come in as pixels and leave as metres in the body's frame.
 */
#include "levels/buildings/BricksCreator.h"

#include <array>
#include <unordered_map>

#include "Utils.h"
#include "levels/LayoutElement.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

namespace {

// Triangles by the corner of their cell left empty: vertex 1 is the right angle, vertices 0
// and 2 end the slanted side. Layout px from the cell's centre, y downward.
struct Vertex {
    double x;
    double y;
};

struct TriangleVertices {
    BrickShape shape;
    std::array<Vertex, 3> vertices;
};

// Read the first entry as corners top left, top right and bottom right: the right angle is at the
// top right, and the bottom left corner is the empty one.
constexpr std::array<TriangleVertices, 4> TRIANGLES{{
    {BrickShape::TriangleBottomLeft, {{{-8, -8}, {8, -8}, {8, 8}}}},
    {BrickShape::TriangleBottomRight, {{{-8, 8}, {-8, -8}, {8, -8}}}},
    {BrickShape::TriangleTopLeft, {{{8, -8}, {8, 8}, {-8, 8}}}},
    {BrickShape::TriangleTopRight, {{{8, 8}, {-8, 8}, {-8, -8}}}},
}};

// Wider than this the brick is taken for a big one, whatever its symbol.
constexpr double WIDE_CLIP = 17.0;

const std::unordered_map<std::string_view, const BrickSymbol*>& symbolIndex()
{
    // Built once, on the first lookup. The map points into the symbol table instead of copying it,
    // and for a repeated name emplace keeps the first entry.
    static const auto index = [] {
        std::unordered_map<std::string_view, const BrickSymbol*> map;
        for (const BrickSymbol& symbol : LayoutSymbols::Bricks()) {
            map.emplace(symbol.name, &symbol);
        }
        return map;
    }();
    return index;
}

b2PolygonShape shapeOf(BrickShape shape, platform::Point offset)
{
    // Box2D works in metres, so both the offset and the corner distances are divided by the same
    // scale.
    const float dx = static_cast<float>(offset.x / Utils::m_scale);
    const float dy = static_cast<float>(offset.y / Utils::m_scale);
    b2PolygonShape polygon;
    if (shape == BrickShape::Box16 || shape == BrickShape::Box32) {
        // SetAsBox takes half the width and height, so a 32 px brick passes 16 and a 16 px brick
        // passes 8.
        const double half = shape == BrickShape::Box32 ? BricksCreator::TILE_WIDTH : BricksCreator::TILE_WIDTH / 2.0;
        polygon.SetAsBox(static_cast<float>(half / Utils::m_scale), static_cast<float>(half / Utils::m_scale),
                         b2Vec2(dx, dy), 0.0f);
        return polygon;
    }
    for (const TriangleVertices& triangle : TRIANGLES) {
        if (triangle.shape == shape) {
            std::array<b2Vec2, 3> points{};
            for (std::size_t i = 0; i < points.size(); ++i) {
                points[i] = b2Vec2(dx + static_cast<float>(triangle.vertices[i].x / Utils::m_scale),
                                   dy + static_cast<float>(triangle.vertices[i].y / Utils::m_scale));
            }
            // Set builds a convex hull and may store the corners in another order, so nothing may
            // rely on their index afterwards.
            polygon.Set(points.data(), static_cast<int>(points.size()));
        }
    }
    return polygon;
}

} // namespace

const BrickSymbol* BricksCreator::FindSymbol(std::string_view name)
{
    const auto& index = symbolIndex();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

bool BricksCreator::isBrickElement(const LayoutElement& element) const { return FindSymbol(element.symbol) != nullptr; }

bool BricksCreator::IsTriangle(BrickShape shape) { return shape != BrickShape::Box16 && shape != BrickShape::Box32; }

float BricksCreator::Density(const BrickSymbol& symbol, double clipWidth)
{
    // Metal is tested before width, so a wide metal brick also gets 5. For the others, a 32 px
    // brick has four times the area at half the density and weighs as much as two small ones.
    if (symbol.material == BrickMaterial::Metal) {
        return 5.0f;
    }
    return clipWidth > WIDE_CLIP ? 0.5f : 1.0f;
}

float BricksCreator::Restitution(const BrickSymbol& symbol)
{
    if (symbol.material == BrickMaterial::Metal || symbol.name == "RockSmallBrickNoAngle") {
        return 0.0f;
    }
    return 0.2f;
}

BrickFixtureDef BricksCreator::FixtureDefFor(const BrickSymbol& symbol, double clipWidth, platform::Point brickPosition,
                                             platform::Point bodyOrigin)
{
    BrickFixtureDef definition;
    // A brick at (120, 88) on a body at (100, 100) gets the offset (20, -12). Both points must be
    // in the same pixel frame, and the body is taken to be at angle 0.
    definition.shape = shapeOf(symbol.shape, {brickPosition.x - bodyOrigin.x, brickPosition.y - bodyOrigin.y});
    definition.density = Density(symbol, clipWidth);
    definition.restitution = Restitution(symbol);
    return definition;
}

BrickFixtureDef BricksCreator::getFixtureDef(const LayoutElement& element, platform::Point brickPosition,
                                             platform::Point bodyOrigin, bool, bool) const
{
    const BrickSymbol* symbol = FindSymbol(element.symbol);
    if (symbol == nullptr) {
        // A default definition has a polygon without vertices, which Box2D cannot use as a
        // fixture. Callers have to make sure the symbol is a brick before creating one; Building
        // does so with isBrickElement().
        return {};
    }
    return FixtureDefFor(*symbol, element.width, brickPosition, bodyOrigin);
}

BrickFixtureDef BricksCreator::getFixtureDef(const platform::Clip& sprite, platform::Point brickPosition,
                                             platform::Point bodyOrigin, bool, bool) const
{
    const BrickSymbol* symbol = FindSymbol(sprite.className());
    if (symbol == nullptr) {
        // The same fallback as for a layout element: no usable shape, so the clip must be of a
        // brick symbol.
        return {};
    }
    return FixtureDefFor(*symbol, sprite.width(), brickPosition, bodyOrigin);
}

std::unique_ptr<Properties> BricksCreator::NewPropertiesFor(const BrickSymbol* symbol)
{
    auto record = std::make_unique<Properties>();
    // Set before the null test so that an unknown symbol gets it too. It equals the cost of one
    // big hit, which therefore destroys an ordinary brick.
    record->energy = 2.0;
    if (symbol == nullptr) {
        return record;
    }
    switch (symbol->material) {
    case BrickMaterial::Stone:
        record->isStone = true;
        break;
    case BrickMaterial::Glass:
        record->isGlass = true;
        break;
    case BrickMaterial::Wood:
        record->isWood = true;
        break;
    case BrickMaterial::Metal:
        record->isMetal = true;
        // Of the metal bricks only this symbol hurts; the flag comes from the name, as the
        // material alone does not tell them apart.
        record->isHurt = symbol->name == "HurtSmallSquare1";
        break;
    case BrickMaterial::Explosive:
        record->isExplosive = true;
        // Low enough that a blast of 0.1 or more, or one big hit, uses it up and sets the brick
        // off when its owner removes it.
        record->energy = 0.1;
        break;
    case BrickMaterial::Diamond:
        record->isDiamond = true;
        break;
    }
    return record;
}

std::unique_ptr<Properties> BricksCreator::getNewPropertiesFromSprite(const LayoutElement& element) const
{
    return NewPropertiesFor(FindSymbol(element.symbol));
}

platform::ClipPtr BricksCreator::SpriteFor(const BrickSymbol* symbol)
{
    platform::ClipPtr sprite = platform::ArtCatalogue::Create(symbol != nullptr ? symbol->name : WRONG_TEXTURE);
    sprite->gotoAndStop(1);
    return sprite;
}

platform::ClipPtr BricksCreator::getBrickSprite(const LayoutElement& element) const
{
    return SpriteFor(FindSymbol(element.symbol));
}

platform::ClipPtr BricksCreator::getBrickSprite(const platform::Clip& clip) const
{
    return SpriteFor(FindSymbol(clip.className()));
}

bool BricksCreator::hasShape(const platform::Clip& clip, BrickShape shape)
{
    const BrickSymbol* symbol = FindSymbol(clip.className());
    // A clip that is no brick answers false for each shape, so these tests can be asked of any
    // clip.
    return symbol != nullptr && symbol->shape == shape;
}

bool BricksCreator::is1616BottomLeftTriangle(const platform::Clip& clip) const
{
    return hasShape(clip, BrickShape::TriangleBottomLeft);
}

bool BricksCreator::is1616BottomRightTriangle(const platform::Clip& clip) const
{
    return hasShape(clip, BrickShape::TriangleBottomRight);
}

bool BricksCreator::is1616TopLeftTriangle(const platform::Clip& clip) const
{
    return hasShape(clip, BrickShape::TriangleTopLeft);
}

bool BricksCreator::is1616TopRightTriangle(const platform::Clip& clip) const
{
    return hasShape(clip, BrickShape::TriangleTopRight);
}

bool BricksCreator::is3232Polygon(const platform::Clip& clip) const { return hasShape(clip, BrickShape::Box32); }

} // namespace quakemor
