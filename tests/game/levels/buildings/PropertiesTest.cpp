/*
 * Checks how a Properties record tells a brick from other bodies and what it takes over from
 * another brick's record. A new record starts with no kind set, and the copy test fills every
 * field it later compares, so a field dropped or wrongly taken over shows up.
 */
#include <gtest/gtest.h>

#include "levels/buildings/Properties.h"
#include "levels/buildings/Brick.h"

namespace quakemor {
namespace {

TEST(PropertiesTest, ANewRecordIsNoBrick)
{
    const Properties record;
    EXPECT_EQ(record.energy, 1.0);
    EXPECT_FALSE(record.isBrick());
    // Debris wins over the material: the same record stops counting as a brick once isDebris is
    // set, although isIce stays true.
    Properties ice;
    ice.isIce = true;
    EXPECT_TRUE(ice.isBrick());
    ice.isDebris = true;
    EXPECT_FALSE(ice.isBrick());
}

TEST(PropertiesTest, ACopyCarriesTheBricksStateButNoRoleOfItsOwn)
{
    // The test just compares this pointer, so a made-up address serves; no decoration stands
    // behind it.
    auto* decoration = reinterpret_cast<LevelDecoration*>(0x1234);
    Brick source;
    source.prop = std::make_unique<Properties>();
    source.prop->owner = &source;
    source.prop->energy = -0.5; // lowered past zero
    source.prop->isGlass = true;
    source.prop->isFist = true; // a block's brick
    source.prop->isHurt = true;
    source.prop->decoration = decoration;
    source.prop->isHead = true; // no brick carries these, and a copy never takes them
    source.prop->isPunch = true;
    source.prop->isBoss = true;

    Properties copy;
    copy.copyFromOtherBrick(source);
    EXPECT_EQ(copy.energy, -0.5);
    EXPECT_TRUE(copy.isGlass);
    EXPECT_TRUE(copy.isFist);
    EXPECT_TRUE(copy.isHurt);
    EXPECT_EQ(copy.decoration, decoration);
    EXPECT_FALSE(copy.isHead);
    EXPECT_FALSE(copy.isPunch);
    EXPECT_FALSE(copy.isBoss);
    EXPECT_EQ(copy.owner, nullptr) << "the new brick sets its own";
    EXPECT_EQ(source.prop->energy, -0.5) << "the source is unchanged";
}

} // namespace
} // namespace quakemor
