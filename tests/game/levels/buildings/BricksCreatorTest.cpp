/*
 * Checks the brick catalogue and what is built from it: the starting record, the physics fixture
 * and the sprite. These are looked up by symbol name, from a layout element or from an existing
 * sprite. The fixture builds a plain level because the creator belongs to it; the tests then ask
 * the creator for parts without putting a brick into the world, so no frames need to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <box2d/b2_polygon_shape.h>

#include "game/levels/LevelFixture.h"
#include "levels/LayoutElement.h"
#include "levels/LayoutSymbols.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {
namespace {

class BricksCreatorTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        build(1, plainLayout());
    }

    // Without a width the element gets the size of a small brick; 32 stands for a big one. The
    // width also steers the density.
    static LayoutElement placed(std::string symbol, double width = 16)
    {
        LayoutElement element;
        element.symbol = std::move(symbol);
        element.width = width;
        element.height = width;
        return element;
    }

    const BricksCreator& catalogue() const { return *level->bricksCreator; }
};

TEST_F(BricksCreatorTest, TheCatalogueHoldsTheCountsOfEveryMaterialAndShape)
{
    std::map<std::pair<BrickMaterial, BrickShape>, int> counts;
    for (const BrickSymbol& symbol : LayoutSymbols::Bricks()) {
        ++counts[{symbol.material, symbol.shape}];
        // Comparing addresses also proves that names are unique: one of two entries with the same
        // name would get the other's address and fail.
        EXPECT_EQ(BricksCreator::FindSymbol(symbol.name), &symbol);
        EXPECT_TRUE(platform::ArtCatalogue::Has(symbol.name)) << symbol.name;
        const auto definition = platform::ArtCatalogue::Find(symbol.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_GE(definition->totalFrames, 2) << symbol.name << ": intact and damaged";
    }
    using M = BrickMaterial;
    using S = BrickShape;
    struct Row {
        BrickMaterial material;
        int box16, box32, bottomLeft, bottomRight, topLeft, topRight;
    };
    const Row rows[] = {
        {M::Stone, 101, 1, 5, 5, 4, 4},   {M::Glass, 27, 3, 0, 0, 0, 0},    {M::Wood, 3, 0, 1, 1, 1, 1},
        {M::Metal, 9, 1, 1, 1, 1, 1},     {M::Explosive, 1, 1, 0, 0, 0, 0}, {M::Diamond, 2, 1, 0, 0, 0, 0},
    };
    int total = 0;
    for (const Row& row : rows) {
        const int expected[] = {row.box16, row.box32, row.bottomLeft, row.bottomRight, row.topLeft, row.topRight};
        const S shapes[] = {S::Box16, S::Box32, S::TriangleBottomLeft, S::TriangleBottomRight, S::TriangleTopLeft,
                            S::TriangleTopRight};
        for (int i = 0; i < 6; ++i) {
            // The lookup inserts 0 for a pair that never occurred, so expected zeros compare
            // properly. The extra parentheses keep the comma inside the braces from splitting the
            // macro's arguments.
            EXPECT_EQ((counts[{row.material, shapes[i]}]), expected[i])
                << static_cast<int>(row.material) << " " << static_cast<int>(shapes[i]);
            total += expected[i];
        }
    }
    EXPECT_EQ(total, 176);
    // The rows add up to 176 (120 stone, 30 glass, 7 wood, 14 metal, 2 explosive, 3 diamond). A
    // table of the same size leaves no room for a symbol of some other material or shape.
    EXPECT_EQ(LayoutSymbols::Bricks().size(), 176u);
    EXPECT_TRUE(platform::ArtCatalogue::Has(BricksCreator::WRONG_TEXTURE));
}

TEST_F(BricksCreatorTest, StartingRecordDensityAndRestitutionFollowTheMaterial)
{
    struct Case {
        const char* symbol;
        double width;
        double energy;
        bool stone, glass, metal, explosive, diamond, hurt;
        float density, restitution;
    };
    // Metal has density 5 at both widths; otherwise a width of 16 gives 1 and the wider ones 0.5,
    // even for a small symbol scaled to 20. Restitution is 0 for metal and for
    // RockSmallBrickNoAngle but 0.2 for its green namesake, so the name counts as well as the
    // material.
    const Case cases[] = {
        {"HurtSmallSquare1", 16, 2, false, false, true, false, false, true, 5, 0},
        {"MetalBigBrick", 32, 2, false, false, true, false, false, false, 5, 0}, // metal before width
        {"TntSmallBrick", 16, 0.1, false, false, false, true, false, false, 1, 0.2f},
        {"TntBigBrick", 32, 0.1, false, false, false, true, false, false, 0.5f, 0.2f},
        {"DiamondBigBrick", 32, 2, false, false, false, false, true, false, 0.5f, 0.2f},
        {"GlassBigSquare1", 32, 2, false, true, false, false, false, false, 0.5f, 0.2f},
        {"RockSmallBrickNoAngle", 16, 2, true, false, false, false, false, false, 1, 0},
        {"RockGreenSmallBrickNoAngle", 16, 2, true, false, false, false, false, false, 1, 0.2f},
        {"MetalSmallBrickNoAngle", 16, 2, false, false, true, false, false, false, 5, 0},
        {"BrickSmallSquare1", 20, 2, true, false, false, false, false, false, 0.5f, 0.2f}, // placed scaled up
    };
    for (const Case& c : cases) {
        const LayoutElement element = placed(c.symbol, c.width);
        EXPECT_TRUE(catalogue().isBrickElement(element)) << c.symbol;
        const auto record = catalogue().getNewPropertiesFromSprite(element);
        EXPECT_DOUBLE_EQ(record->energy, c.energy) << c.symbol;
        EXPECT_EQ(record->isStone, c.stone) << c.symbol;
        EXPECT_EQ(record->isGlass, c.glass) << c.symbol;
        EXPECT_EQ(record->isMetal, c.metal) << c.symbol;
        EXPECT_EQ(record->isExplosive, c.explosive) << c.symbol;
        EXPECT_EQ(record->isDiamond, c.diamond) << c.symbol;
        EXPECT_EQ(record->isHurt, c.hurt) << c.symbol;
        EXPECT_FALSE(record->isWood || record->isIce || record->isFist) << c.symbol;
        // Brick and body share one position here because the material values are checked, not the
        // shape.
        const BrickFixtureDef definition = catalogue().getFixtureDef(element, {0, 0}, {0, 0});
        EXPECT_FLOAT_EQ(definition.density, c.density) << c.symbol;
        EXPECT_FLOAT_EQ(definition.restitution, c.restitution) << c.symbol;
        EXPECT_FLOAT_EQ(definition.def().friction, 0.2f) << "the engine's default";
        EXPECT_EQ(definition.def().categoryBits, 1);
    }
}

TEST_F(BricksCreatorTest, ShapesArePlacedRelativeToTheBodyOrigin)
{
    // A brick at (100, 200) px on a body at (96, 192) px lies 4, 8 px from the origin.
    const auto vertices = [&](const char* symbol) {
        const BrickFixtureDef d = catalogue().getFixtureDef(placed(symbol), {100, 200}, {96, 192});
        std::vector<std::pair<long, long>> points;
        for (int i = 0; i < d.shape.m_count; ++i) {
            points.emplace_back(std::lround(d.shape.m_vertices[i].x * 30), std::lround(d.shape.m_vertices[i].y * 30));
        }
        // b2PolygonShape orders the corners its own way, so they are sorted before comparing;
        // rounding to whole pixels after the factor 30 removes float noise.
        std::sort(points.begin(), points.end());
        return points;
    };
    using P = std::vector<std::pair<long, long>>;
    // The corners lie half the brick's size either side of the offset (4, 8): 4 - 8 = -4 to 12,
    // and 8 - 8 = 0 to 16. A big brick takes 16 instead of 8, hence -12 to 20 and -8 to 24.
    EXPECT_EQ(vertices("BrickSmallSquare1"), (P{{-4, 0}, {-4, 16}, {12, 0}, {12, 16}}));
    EXPECT_EQ(vertices("RockBigBrick"), (P{{-12, -8}, {-12, 24}, {20, -8}, {20, 24}}));
    // Each triangle leaves the corner it is named after empty.
    EXPECT_EQ(vertices("RockSmallTriangleBrickBottomLeft"), (P{{-4, 0}, {12, 0}, {12, 16}}));
    // y grows downwards, so bottom right is (12, 16), the corner missing here.
    EXPECT_EQ(vertices("RockSmallTriangleBrickBottomRight"), (P{{-4, 0}, {-4, 16}, {12, 0}}));
    EXPECT_EQ(vertices("RockSmallTriangleBrickTopLeft"), (P{{-4, 16}, {12, 0}, {12, 16}}));
    EXPECT_EQ(vertices("RockSmallTriangleBrickTopRight"), (P{{-4, 0}, {-4, 16}, {12, 16}}));
}

TEST_F(BricksCreatorTest, OtherSymbolsAreNoBricksAndGetThePlaceholderSprite)
{
    // The lower-case brickSmallSquare1 shows that names match by exact case. Unknown symbols still
    // yield a sprite, and a record of energy 2 that counts as no brick.
    for (const char* symbol : {"BuildingBox", "BuildingGreyBasement1Sprite", "TurretEnemySprite", "brickSmallSquare1"}) {
        const LayoutElement element = placed(symbol);
        EXPECT_FALSE(catalogue().isBrickElement(element)) << symbol;
        EXPECT_EQ(catalogue().getBrickSprite(element)->className(), BricksCreator::WRONG_TEXTURE) << symbol;
        const auto record = catalogue().getNewPropertiesFromSprite(element);
        EXPECT_DOUBLE_EQ(record->energy, 2);
        EXPECT_FALSE(record->isBrick());
    }
    const platform::ClipPtr sprite = catalogue().getBrickSprite(placed("WoodSmallTriangleBrickLightBrownTopLeft"));
    EXPECT_EQ(sprite->className(), "WoodSmallTriangleBrickLightBrownTopLeft");
    EXPECT_EQ(sprite->currentFrame(), 1);
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_TRUE(catalogue().is1616TopLeftTriangle(*sprite));
    EXPECT_FALSE(catalogue().is1616TopRightTriangle(*sprite));
    EXPECT_TRUE(catalogue().is3232Polygon(*catalogue().getBrickSprite(placed("GlassBigSquare2", 32))));
    // A copied sprite keeps its symbol; its drawn width sets the density.
    platform::ClipPtr tilted = catalogue().getBrickSprite(placed("BrickSmallSquare1"));
    tilted->rotation = 30; // 16 (cos 30 + sin 30) = 21.9 px across
    EXPECT_FLOAT_EQ(catalogue().getFixtureDef(*tilted, {0, 0}, {0, 0}).density, 0.5f);
    // 16 (cos 2 + sin 2) = 16.5 px, slightly over 16 and still counted as small, so a brick that
    // has tilted a little keeps its density.
    tilted->rotation = 2;
    EXPECT_FLOAT_EQ(catalogue().getFixtureDef(*tilted, {0, 0}, {0, 0}).density, 1.0f);
}

} // namespace
} // namespace quakemor
