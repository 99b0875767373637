#include <gtest/gtest.h>

#include "platform/art/ArtCatalogue.h"

namespace quakemor::platform {
namespace {

// The classes the shell asks for, with the frames it relies on.
TEST(ShippedArtTest, CatalogueLoadsAndHasTheShellClasses)
{
    ASSERT_EQ(ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
    const struct {
        const char* name;
        int minimumFrames;
    } rows[] = {
        {"BluePanel", 1},
        {"WhiteStripesPanel", 16}, // the white fade removes its overlay on frame 16
    };
    for (const auto& row : rows) {
        const auto definition = ArtCatalogue::Find(row.name);
        ASSERT_NE(definition, nullptr) << row.name;
        EXPECT_GE(definition->totalFrames, row.minimumFrames) << row.name;
    }
    // The white fade's first frame covers the whole overlay.
    ClipPtr stripes = ArtCatalogue::Create("WhiteStripesPanel");
    const Rect bounds = stripes->localBounds();
    EXPECT_DOUBLE_EQ(bounds.x, 0);
    EXPECT_DOUBLE_EQ(bounds.y, 0);
    EXPECT_GT(bounds.width, 0);
    ArtCatalogue::Clear();
}

} // namespace
} // namespace quakemor::platform
