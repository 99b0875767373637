#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/LayoutLoader.h"

namespace quakemor {
namespace {

const std::string Markers = R"(LevelStartScript x=0 y=0
LevelEndScript x=2384 y=368
GroundScript y=288
CameraScript x=104 y=216
)";

LevelLayout parse(const std::string& text, std::string& error)
{
    LevelLayout layout;
    error = LayoutLoader::Parse(text, "test.layout", "Map7", layout);
    return layout;
}

TEST(LayoutLoaderTest, ReadsElementsInFileOrder)
{
    std::string error;
    const LevelLayout layout = parse(Markers + R"(
# a comment line
CollisionBox name=ground x=1200 y=336 width=2400 height=96 rotation=0  # a trailing comment
HeliEnemyTile name=e_-24_downUp x=900 y=112
Guy1CollisionSprite x=640 y=272 visible=false
BrickSmallSquare1 x=8 y=8
GlassBigSquare1 x=32 y=32 width=40
SeagullCollisionSprite name="a gull #1" x=1 y=2.5e1
)",
                                     error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(layout.name, "Map7");
    ASSERT_EQ(layout.elements.size(), 10u);
    EXPECT_EQ(layout.elements[2].symbol, "GroundScript");
    EXPECT_EQ(layout.elements[2].y, 288);
    const LayoutElement& ground = layout.elements[4];
    EXPECT_EQ(ground.symbol, "CollisionBox");
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.width, 2400);
    EXPECT_EQ(ground.height, 96);
    EXPECT_EQ(layout.elements[5].name, "e_-24_downUp");
    EXPECT_FALSE(layout.elements[6].visible);
    EXPECT_TRUE(layout.elements[5].visible);
    EXPECT_EQ(layout.elements[7].width, 16); // a brick's own size
    EXPECT_EQ(layout.elements[8].width, 40);
    EXPECT_EQ(layout.elements[8].height, 32);
    EXPECT_EQ(layout.elements[9].name, "a gull #1");
    EXPECT_EQ(layout.elements[9].y, 25);
}

TEST(LayoutLoaderTest, BuildingGridsStandOnTheGroundAndBlocksWhereTheySay)
{
    std::string error;
    const LevelLayout layout = parse(Markers + R"(
legend
  B BrickSmallSquare1
  R RockBigBrick
  t BrickSmallSquare2 name=t_x_4
end
building 3 x=432
  .B.
  RRt
  RRB
end
block 0 x=192 y=160
  BB
end
)",
                                     error);
    ASSERT_EQ(error, "");
    struct Expected {
        const char* symbol;
        const char* name;
        double x, y, width, height;
    };
    const std::vector<Expected> expected = {
        {"BuildingBox", "building_3", 432, 240, 48, 48},
        {"BrickSmallSquare1", "", 456, 248, 16, 16},
        {"RockBigBrick", "", 448, 272, 32, 32}, // centred on the middle corner of its four cells
        {"BrickSmallSquare2", "t_x_4", 472, 264, 16, 16},
        {"BrickSmallSquare1", "", 472, 280, 16, 16},
        {"BlockBox", "block_0", 192, 160, 32, 16},
        {"BrickSmallSquare1", "", 200, 168, 16, 16},
        {"BrickSmallSquare1", "", 216, 168, 16, 16},
    };
    ASSERT_EQ(layout.elements.size(), 4 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LayoutElement& e = layout.elements[4 + i];
        EXPECT_EQ(e.symbol, expected[i].symbol) << i;
        EXPECT_EQ(e.name, expected[i].name) << i;
        EXPECT_EQ(e.x, expected[i].x) << i;
        EXPECT_EQ(e.y, expected[i].y) << i;
        EXPECT_EQ(e.width, expected[i].width) << i;
        EXPECT_EQ(e.height, expected[i].height) << i;
    }
}

TEST(LayoutLoaderTest, RefusesABadLayoutNamingTheFileTheLineAndTheFault)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string legend = "legend\n B BrickSmallSquare1\n R RockBigBrick\nend\n"; // lines 5 to 8
    const std::vector<Case> cases = {
        {"unknown symbol", Markers + "SpaceshipTile x=1 y=2\n", "test.layout:5: unknown symbol 'SpaceshipTile'"},
        {"malformed number", Markers + "HeliEnemyTile x=12a y=2\n", "test.layout:5: malformed number '12a' for x"},
        {"empty number", Markers + "HeliEnemyTile x= y=2\n", "test.layout:5: malformed number '' for x"},
        {"infinite number", Markers + "HeliEnemyTile x=Infinity y=2\n", "test.layout:5: x Infinity lies beyond"},
        {"far away", Markers + "HeliEnemyTile x=1e9 y=2\n", "test.layout:5: x 1e9 lies beyond"},
        {"missing ground", "LevelStartScript x=0 y=0\nLevelEndScript x=100 y=368\nCameraScript x=1 y=1\n",
         "test.layout: layout Map7 has no GroundScript (the ground line)"},
        {"missing two", "GroundScript y=288\nLevelEndScript x=100 y=368\n",
         "layout Map7 has no LevelStartScript (the level's top-left bound), CameraScript (the start point)"},
        {"group 1000", Markers + legend + "building 1000 x=0\nB\nend\n",
         "test.layout:9: building group '1000' is not a whole number from 0 to 999"},
        {"negative group", Markers + "BlockBox name=block_-1 x=0 y=0 width=16 height=16\n",
         "test.layout:5: BlockBox group '-1' is not a whole number"},
        {"box name", Markers + "BuildingBox name=house_1 x=0 y=0 width=16 height=16\n",
         "test.layout:5: BuildingBox is named building_<group>, not 'house_1'"},
        {"box without size", Markers + "BuildingBox name=building_1 x=0 y=0\n", "test.layout:5: BuildingBox needs width="},
        {"unknown grid character", Markers + legend + "building 0 x=0\nBB\nBq\nend\n",
         "test.layout:11: unknown brick character 'q'"},
        {"space in a row", Markers + legend + "building 0 x=0\nB B\nend\n", "test.layout:10: a grid row writes '.'"},
        {"big brick cut", Markers + legend + "building 0 x=0\nBRR\nBR.\nend\n",
         "test.layout:10: 'R' (RockBigBrick, 32 px) must fill a 2 by 2 square from column 2"},
        {"unclosed building", Markers + legend + "building 0 x=0\nBB\n", "test.layout:9: building 0 is not closed"},
        {"stray end", Markers + "end\n", "test.layout:5: 'end' without"},
        {"legend of a marker", Markers + "legend\n C CameraScript\nend\n",
         "test.layout:6: 'CameraScript' is not a brick symbol in legend 'C'"},
        {"legend twice", Markers + legend + "legend\n B BrickSmallSquare2\nend\n",
         "test.layout:10: legend 'B' is defined twice"},
        {"legend character", Markers + "legend\n .. BrickSmallSquare1\nend\n", "test.layout:6: a legend entry begins"},
        {"unknown key", Markers + "HeliEnemyTile x=1 y=2 speed=3\n", "test.layout:5: unknown key 'speed'"},
        {"key twice", Markers + "HeliEnemyTile x=1 y=2 x=3\n", "test.layout:5: key 'x' given twice"},
        {"no value", Markers + "HeliEnemyTile x=1 y=2 fast\n", "test.layout:5: expected key=value, found 'fast'"},
        {"no x", Markers + "HeliEnemyTile y=2\n", "test.layout:5: HeliEnemyTile needs x="},
        {"open quote", Markers + "HeliEnemyTile name=\"e_0 x=1 y=2\n", "test.layout:5: a quote is not closed"},
        {"visible", Markers + "HeliEnemyTile x=1 y=2 visible=yes\n", "test.layout:5: visible is true or false"},
        {"negative size", Markers + "CollisionBox x=1 y=2 width=-5 height=3\n", "test.layout:5: a width or height"},
        {"bounds too big", "LevelStartScript x=0 y=0\nLevelEndScript x=99000 y=368\nGroundScript y=288\nCameraScript x=0 y=0\n",
         "test.layout: layout Map7 spans 99016 by 384 px"},
        {"bounds reversed", "LevelStartScript x=500 y=0\nLevelEndScript x=100 y=368\nGroundScript y=288\nCameraScript x=0 y=0\n",
         "test.layout: layout Map7 spans -384 by 384 px"},
        {"no file inclusion", Markers + "include ../../../etc/passwd\n", "test.layout:5: unknown symbol 'include'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(c.text, error);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
        EXPECT_TRUE(layout.elements.empty()) << c.what;
    }
}

// A building grid of rows of the given width, all 'B'.
std::string grid(const std::string& head, std::size_t rows, std::size_t columns)
{
    std::string text = head + "\n";
    for (std::size_t r = 0; r < rows; ++r) text += std::string(columns, 'B') + "\n";
    return text + "end\n";
}

TEST(LayoutLoaderTest, RefusesALayoutBeyondItsSizeBoundsAtTheLineThatCrossesThem)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string legend = "legend\n B BrickSmallSquare1\nend\n"; // lines 5 to 7
    std::string manyBricks = Markers + legend;
    for (std::size_t i = 0; i <= LayoutLoader::MAX_BRICKS; ++i) manyBricks += "BrickSmallSquare1 x=8 y=8\n";
    std::string manyElements = Markers;
    for (std::size_t i = 0; i <= LayoutLoader::MAX_ELEMENTS; ++i) manyElements += "SeagullCollisionSprite x=1 y=1\n";
    std::string manyGridBricks = Markers + legend;
    for (int b = 0; b < 40; ++b) manyGridBricks += grid("block " + std::to_string(b) + " x=0 y=0", 64, 8);
    const std::vector<Case> cases = {
        {"long line", Markers + "SeagullCollisionSprite x=1 y=1 name=" + std::string(LayoutLoader::MAX_LINE_CHARS, 'n') + "\n",
         "test.layout:5: a line is at most 1024 characters, this one has 1060"},
        {"wide row", Markers + legend + grid("building 0 x=0", 2, LayoutLoader::MAX_GRID_COLUMNS + 1),
         "test.layout:9: building 0: a row is at most 256 cells wide, this one has 257"},
        {"a building 2,500 cells wide", Markers + legend + grid("building 0 x=0", 1, 2500),
         "test.layout:9: a line is at most 1024 characters"},
        {"tall grid", Markers + legend + grid("block 3 x=0 y=0", LayoutLoader::MAX_GRID_ROWS + 1, 1),
         "test.layout:73: block 3 has more than 64 rows"},
        {"group of many sections", Markers + legend + grid("building 0 x=0", 1, 200) + grid("building 0 x=3200", 1, 200),
         "test.layout:13: building_0's boxes span 6400 by 16 px; a group spans at most 4096 by 1024 px"},
        {"wide box element", Markers + "BuildingBox name=building_2 x=0 y=0 width=5000 height=16\n",
         "test.layout:5: building_2's boxes span 5000 by 16 px"},
        {"too many bricks", manyBricks, "test.layout:20008: a layout holds at most 20000 bricks"},
        {"too many grid bricks", manyGridBricks, "test.layout:" + std::to_string(8 + 39 * 66 + 5) +
                                                     ": a layout holds at most 20000 bricks"},
        {"too many elements", manyElements, "test.layout:25001: a layout holds at most 25000 elements"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(c.text, error);
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what;
        EXPECT_LE(error.size(), 300u) << c.what;
        EXPECT_TRUE(layout.elements.empty()) << c.what;
    }
}

TEST(LayoutLoaderTest, MessagesShowControlBytesEscaped)
{
    // A bad character in a grid row comes back escaped, in a message of bounded length.
    std::string error;
    parse(Markers + "legend\n B BrickSmallSquare1\nend\nbuilding 0 x=0\nB\x1b\nend\n", error);
    EXPECT_EQ(error, "test.layout:9: unknown brick character '\\x1B' (not in a legend above)");
}

TEST(LayoutLoaderTest, ALargeButValidLayoutLoadsWhole)
{
    // Every bound reached at once: the widest level, the tallest grids and the most bricks.
    std::string text = "LevelStartScript x=0 y=0\nLevelEndScript x=32752 y=2032\nGroundScript y=1952\n"
                       "CameraScript x=104 y=216\nlegend\n B BrickSmallSquare1\nend\n";
    const std::size_t columns = 4;
    const std::size_t buildings = LayoutLoader::MAX_BRICKS / (LayoutLoader::MAX_GRID_ROWS * columns);
    for (std::size_t b = 0; b < buildings; ++b) {
        text += grid("building " + std::to_string(b) + " x=" + std::to_string(b * 16 * (columns + 2)),
                     LayoutLoader::MAX_GRID_ROWS, columns);
    }
    // Exactly the brick bound: one more row of the bricks still allowed.
    const std::size_t rest = LayoutLoader::MAX_BRICKS - buildings * LayoutLoader::MAX_GRID_ROWS * columns;
    text += grid("building 999 x=30000", 1, rest);
    std::string error;
    const LevelLayout layout = parse(text, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(layout.elements.size(), 4 + buildings * (1 + LayoutLoader::MAX_GRID_ROWS * columns) + 1 + rest);
    EXPECT_EQ(layout.elements.back().y, 1952 - 8); // the lowest row on the ground line
}

class LayoutFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per process and test: ctest runs tests side by side.
        folder = std::filesystem::temp_directory_path() /
                 ("quakemor_layouts_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        LayoutLoader::SetDirectory(folder);
    }
    void TearDown() override
    {
        LayoutLoader::SetDirectory({});
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::filesystem::path folder;
};

TEST_F(LayoutFilesTest, FindsALayoutByItsLevelNumberOnly)
{
    write("level03.layout", Markers);
    LevelLayout layout;
    EXPECT_EQ(LayoutLoader::Load(3, layout), "");
    EXPECT_EQ(layout.name, "Map3");
    EXPECT_EQ(layout.elements.size(), 4u);

    const std::string missing = LayoutLoader::Load(4, layout);
    EXPECT_NE(missing.find("level04.layout: cannot read the layout"), std::string::npos) << missing;
    EXPECT_TRUE(layout.elements.empty());
    for (int number : {0, 16, -3}) {
        EXPECT_NE(LayoutLoader::Load(number, layout).find("there is no level"), std::string::npos) << number;
    }
    EXPECT_EQ(LayoutLoader::FileName(12), "level12.layout");
}

TEST_F(LayoutFilesTest, RefusesAnOversizedFileUnread)
{
    write("level05.layout", Markers + std::string(LayoutLoader::MAX_FILE_BYTES, '#'));
    LevelLayout layout;
    EXPECT_NE(LayoutLoader::Load(5, layout).find("a layout is at most"), std::string::npos);
}

} // namespace
} // namespace quakemor
