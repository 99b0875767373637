#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/LayoutLoader.h"

namespace quakemor {
namespace {

// Not loadable alone, as it lacks ground and a punch machine. The refusals below show that the
// level's edges lie 16 px beyond the end marker: x 2384 and y 368 give 2400 and 384. It must stay
// above the next constant, which is built from it when the program starts.
const std::string Bounds = R"(LevelStartScript x=0 y=0
LevelEndScript x=2384 y=368
GroundScript y=288
CameraScript x=104 y=216
)";
// The least a playable level needs: its bounds, start, ground and punch machine (lines 1 to 6).
const std::string Markers = Bounds + R"(CollisionBox name=ground x=1200 y=336 width=2400 height=96
PunchMachineCollisionSprite x=2000 y=148
)";

// Sets error afresh on each call and returns the layout just as Parse left it, so a test can look
// at both after a refusal.
LevelLayout parse(const std::string& text, std::string& error)
{
    LevelLayout layout;
    error = LayoutLoader::Parse(text, "test.layout", "Map7", layout);
    return layout;
}

TEST(LayoutLoaderTest, ReadsElementsInFileOrder)
{
    std::string error;
    // The raw string begins with a line break, so a blank line follows the bounds; with the
    // comment line it checks that neither becomes an element.
    const LevelLayout layout = parse(Bounds + R"(
# a comment line
CollisionBox name=ground x=1200 y=336 width=2400 height=96 rotation=0  # a trailing comment
HeliEnemyTile name=e_-24_downUp x=900 y=112
Guy1CollisionSprite x=640 y=272 visible=false
BrickSmallSquare1 x=8 y=8
GlassBigSquare1 x=32 y=32 width=40
SeagullCollisionSprite name="a gull #1" x=1 y=2.5e1
PunchMachineCollisionSprite x=2000 y=148
)",
                                     error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(layout.name, "Map7");
    // Four bounds markers and seven elements from the text above; the comment and the blank line
    // add nothing.
    ASSERT_EQ(layout.elements.size(), 11u);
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
    // A size that is written replaces the brick's own, each one by itself: width=40 is taken while
    // the height stays at 32.
    EXPECT_EQ(layout.elements[8].width, 40);
    EXPECT_EQ(layout.elements[8].height, 32);
    // Inside quotes neither the space nor the # ends the value, whereas the # after the ground box
    // begins a comment.
    EXPECT_EQ(layout.elements[9].name, "a gull #1");
    EXPECT_EQ(layout.elements[9].y, 25);
}

// Follows grids to their pixel places: a building has no y and is set with its lowest row on the
// ground line, while a block hangs from the y it gives.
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
    // The three rows are 48 px high, so the box's top is 288 - 48 = 240. The B in row 0, column 1
    // has its centre at 432 + 16 + 8 = 456 and 240 + 8 = 248. The four R characters yield one
    // element. Bricks come after their box, row by row, and t brings its name from the legend.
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
    // The six marker elements come first, which is why the comparison starts at index 6.
    ASSERT_EQ(layout.elements.size(), 6 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LayoutElement& e = layout.elements[6 + i];
        EXPECT_EQ(e.symbol, expected[i].symbol) << i;
        EXPECT_EQ(e.name, expected[i].name) << i;
        EXPECT_EQ(e.x, expected[i].x) << i;
        EXPECT_EQ(e.y, expected[i].y) << i;
        EXPECT_EQ(e.width, expected[i].width) << i;
        EXPECT_EQ(e.height, expected[i].height) << i;
    }
}

// A building grid of rows of the given width, all 'B'.
std::string grid(const std::string& head, std::size_t rows, std::size_t columns)
{
    // Takes rows + 2 lines of the file, one for the head and one for end. The line numbers
    // expected from large grids depend on that.
    std::string text = head + "\n";
    for (std::size_t r = 0; r < rows; ++r) text += std::string(columns, 'B') + "\n";
    return text + "end\n";
}

TEST(LayoutLoaderTest, RefusesABadLayoutNamingTheFileTheLineAndTheFault)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string legend = "legend\n B BrickSmallSquare1\n R RockBigBrick\nend\n"; // lines 7 to 10
    // Each message is the part that matters, not the whole error. A grid that is never closed is
    // reported at the line that opened it, a brick cut short at the row where its top-left cell
    // stands, and reversed bounds with a negative span: 100 + 16 - 500 = -384.
    const std::vector<Case> cases = {
        {"unknown symbol", Markers + "SpaceshipTile x=1 y=2\n", "test.layout:7: unknown symbol 'SpaceshipTile'"},
        {"malformed number", Markers + "HeliEnemyTile x=12a y=2\n", "test.layout:7: malformed number '12a' for x"},
        {"empty number", Markers + "HeliEnemyTile x= y=2\n", "test.layout:7: malformed number '' for x"},
        {"infinite number", Markers + "HeliEnemyTile x=Infinity y=2\n", "test.layout:7: malformed number 'Infinity' for x"},
        {"far away", Markers + "HeliEnemyTile x=1e9 y=2\n", "test.layout:7: x 1e9 lies beyond"},
        {"missing ground", "LevelStartScript x=0 y=0\nLevelEndScript x=100 y=368\nCameraScript x=1 y=1\n",
         "test.layout:3: layout Map7 has no GroundScript (the ground line)"},
        {"missing two", "GroundScript y=288\nLevelEndScript x=100 y=368\n",
         "layout Map7 has no LevelStartScript (the level's top-left bound), CameraScript (the start point)"},
        {"group 1000", Markers + legend + "building 1000 x=0\nB\nend\n",
         "test.layout:11: building group '1000' is not a whole number from 0 to 999"},
        {"negative group", Markers + "BlockBox name=block_-1 x=0 y=0 width=16 height=16\n",
         "test.layout:7: BlockBox group '-1' is not a whole number"},
        {"box name", Markers + "BuildingBox name=house_1 x=0 y=0 width=16 height=16\n",
         "test.layout:7: BuildingBox is named building_<group>, not 'house_1'"},
        {"box without size", Markers + "BuildingBox name=building_1 x=0 y=0\n", "test.layout:7: BuildingBox needs width="},
        {"unknown grid character", Markers + legend + "building 0 x=0\nBB\nBq\nend\n",
         "test.layout:13: unknown brick character 'q'"},
        {"space in a row", Markers + legend + "building 0 x=0\nB B\nend\n", "test.layout:12: a grid row writes '.'"},
        {"big brick cut", Markers + legend + "building 0 x=0\nBRR\nBR.\nend\n",
         "test.layout:12: 'R' (RockBigBrick, 32 px) must fill a 2 by 2 square from column 2"},
        {"unclosed building", Markers + legend + "building 0 x=0\nBB\n", "test.layout:11: building 0 is not closed"},
        {"stray end", Markers + "end\n", "test.layout:7: 'end' without"},
        {"legend of a marker", Markers + "legend\n C CameraScript\nend\n",
         "test.layout:8: 'CameraScript' is not a brick symbol in legend 'C'"},
        {"legend twice", Markers + legend + "legend\n B BrickSmallSquare2\nend\n",
         "test.layout:12: legend 'B' is defined twice"},
        {"legend character", Markers + "legend\n .. BrickSmallSquare1\nend\n", "test.layout:8: a legend entry begins"},
        {"unknown key", Markers + "HeliEnemyTile x=1 y=2 speed=3\n", "test.layout:7: unknown key 'speed'"},
        {"key twice", Markers + "HeliEnemyTile x=1 y=2 x=3\n", "test.layout:7: key 'x' given twice"},
        {"no value", Markers + "HeliEnemyTile x=1 y=2 fast\n", "test.layout:7: expected key=value, found 'fast'"},
        {"no x", Markers + "HeliEnemyTile y=2\n", "test.layout:7: HeliEnemyTile needs x="},
        {"open quote", Markers + "HeliEnemyTile name=\"e_0 x=1 y=2\n", "test.layout:7: a quote is not closed"},
        {"visible", Markers + "HeliEnemyTile x=1 y=2 visible=yes\n", "test.layout:7: visible is true or false"},
        {"negative size", Markers + "CollisionBox x=1 y=2 width=-5 height=3\n", "test.layout:7: a width or height"},
        {"bounds too big", "LevelStartScript x=0 y=0\nLevelEndScript x=99000 y=368\nGroundScript y=288\nCameraScript x=0 y=0\n",
         "test.layout:2: layout Map7 spans 99016 by 384 px"},
        {"bounds reversed", "LevelStartScript x=500 y=0\nLevelEndScript x=100 y=368\nGroundScript y=288\nCameraScript x=0 y=0\n",
         "test.layout:2: layout Map7 spans -384 by 384 px"},
        {"no file inclusion", Markers + "include ../../../etc/passwd\n", "test.layout:7: unknown symbol 'include'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(c.text, error);
        // Searches anywhere in the error, since one case expects only the part after the file and
        // line.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
        // A refusal mustn't leave the elements read before the bad line, or a caller could build
        // half a level from them.
        EXPECT_TRUE(layout.elements.empty()) << c.what;
    }
}

// Markers with its line n (1 to 6) replaced; an empty replacement drops the line.
std::string withLine(int n, const std::string& replacement)
{
    std::string text;
    std::size_t begin = 0;
    // The loop relies on the last line of Markers ending in a line break: without it find would
    // return npos and begin would wrap to 0.
    for (int line = 1; begin < Markers.size(); ++line) {
        const std::size_t end = Markers.find('\n', begin);
        if (line != n) {
            text += Markers.substr(begin, end - begin + 1);
        } else if (!replacement.empty()) {
            // The replacement may itself hold several lines, as the case with a gap in the ground
            // does; the lines after it then move down.
            text += replacement + "\n";
        }
        begin = end + 1;
    }
    return text;
}

// Layouts whose level could never be played, as a careless author or a hostile one writes
// them: each is refused at its line.
TEST(LayoutLoaderTest, RefusesAnUnplayableLayoutAtItsLine)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    std::string manyFreeBricks = Markers + "BuildingBox name=building_0 x=0 y=272 width=16 height=16\n";
    for (int i = 0; i <= 3072; ++i) manyFreeBricks += "BrickSmallSquare1 x=8 y=280\n";
    std::string manyGridBricks = Markers + "legend\n B BrickSmallSquare1\nend\n";
    for (int section = 0; section < 13; ++section) {
        manyGridBricks += grid("building 0 x=" + std::to_string(64 * section), 64, 4);
    }
    const std::vector<Case> cases = {
        {"no punch machine", withLine(6, ""), "test.layout:5: layout Map7 has no PunchMachineCollisionSprite"},
        {"two punch machines", Markers + "SeagullCollisionSprite x=1 y=1\nPunchMachineCollisionSprite x=900 y=148\n",
         "test.layout:8: a second PunchMachineCollisionSprite (the first is on line 6): a level has exactly one"},
        {"ground line far below", withLine(3, "GroundScript y=99999"),
         "test.layout:3: the ground line y=99999 lies outside the level's bounds (0, 0 to 2400, 384)"},
        {"ground line above the level", withLine(3, "GroundScript y=-16"), "test.layout:3: the ground line y=-16 lies outside"},
        {"ground line on the bottom bound", withLine(3, "GroundScript y=384"), "test.layout:3: the ground line y=384 lies outside"},
        {"camera far right", withLine(4, "CameraScript x=99000 y=216"),
         "test.layout:4: the start point (99008, 224) lies outside the level's bounds"},
        {"camera far up", withLine(4, "CameraScript x=104 y=-99000"), "test.layout:4: the start point (112, -98992) lies outside"},
        {"camera under the ground", withLine(4, "CameraScript x=104 y=300"),
         "test.layout:4: the start point (112, 308) lies below the ground line y=288"},
        {"punch machine beyond the end", withLine(6, "PunchMachineCollisionSprite x=50000 y=148"),
         "test.layout:6: the PunchMachineCollisionSprite at (50000, 148) lies outside"},
        {"no ground boxes", withLine(5, ""),
         "test.layout:3: no CollisionBox named ground holds the ground line y=288 from x 0 to the level's right bound 2400"},
        {"a gap in the ground",
         withLine(5, "CollisionBox name=ground x=500 y=336 width=1000 height=96\n"
                     "CollisionBox name=ground x=1800 y=336 width=1200 height=96"),
         "test.layout:3: no CollisionBox named ground holds the ground line y=288 from x 1000"},
        {"ground far below its line", withLine(5, "CollisionBox name=ground x=1200 y=5000 width=2400 height=96"),
         "test.layout:3: no CollisionBox named ground holds the ground line y=288 from x 0"},
        {"plain boxes are no ground", withLine(5, "CollisionBox name=Ground x=1200 y=336 width=2400 height=96"),
         "test.layout:3: no CollisionBox named ground"},
        {"a building too big to tick", manyFreeBricks,
         "test.layout:3080: building 0 holds more than 3072 bricks, more than a frame can tick"},
        {"a building of many sections too big", manyGridBricks, "test.layout:803: building 0 holds more than 3072 bricks"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(c.text, error);
        // Compares the beginning of the error, so the file and line must be right, while the rest
        // of the sentence may be reworded freely.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what << "\n  got: " << error;
        EXPECT_TRUE(layout.elements.empty()) << c.what;
    }

    // What the rules allow: a rotated ground box counts by its extent, boxes of ground may
    // overlap, and a block's bricks are no building's.
    std::string error;
    // Turned by 90 degrees, the 64 by 400 box is 400 wide and 64 high. It spans x 0 to 400 and y
    // 268 to 332, which holds the ground line, and the second box carries on from 200 to 2400. The
    // building keeps its metal above a row of ordinary bricks, while the block's metal brick ends
    // right at y 288.
    parse(withLine(5, "CollisionBox name=ground x=200 y=300 width=64 height=400 rotation=90\n"
                      "CollisionBox name=ground x=1300 y=336 width=2200 height=96") +
              "legend\n M MetalSmallBrick\n B BrickSmallSquare1\nend\nbuilding 0 x=400\nMMM\nBBB\nend\n"
              "block 0 x=100 y=272\nM\nend\n",
          error);
    EXPECT_EQ(error, "");
}

// The format's numbers are decimal; every other way of writing a number is refused.
TEST(LayoutLoaderTest, NumbersAreDecimal)
{
    struct Case {
        const char* written;
        double value; ///< NaN: refused
    };
    // Pairs what is accepted with what is easily taken for a number: hexadecimal, names of special
    // values, a point without digits on both sides, an unfinished exponent, a unit. The quoted
    // entry puts a space inside the value. 007 is 7, so leading zeros don't mean octal.
    const Case cases[] = {
        {"-24", -24},      {"2.5", 2.5},      {"1e3", 1000},     {"+5", 5},        {"2.5E-1", 0.25},
        {"0", 0},          {"007", 7},        {"0x68", NAN},     {"0X68", NAN},    {"Infinity", NAN},
        {"-Infinity", NAN}, {"NaN", NAN},     {".5", NAN},       {"5.", NAN},      {"1e", NAN},
        {"5e+", NAN},      {"\" 5\"", NAN},   {"1_000", NAN},    {"--5", NAN},     {"5px", NAN},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(Markers + "SeagullCollisionSprite x=" + c.written + " y=1\n", error);
        // NaN is unequal to everything, itself included, so the mark for a refusal has to be found
        // with isnan and not with ==.
        if (std::isnan(c.value)) {
            // rfind with position 0 only looks at the start, so this checks a prefix.
            EXPECT_EQ(error.rfind("test.layout:7: malformed number '", 0), 0u) << c.written << ": " << error;
            EXPECT_NE(error.find("numbers are decimal"), std::string::npos) << c.written;
        } else {
            ASSERT_EQ(error, "") << c.written;
            // The element under test is the last line of the text, hence back().
            EXPECT_EQ(layout.elements.back().x, c.value) << c.written;
        }
    }
}

TEST(LayoutLoaderTest, RefusesALayoutBeyondItsSizeBoundsAtTheLineThatCrossesThem)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string legend = "legend\n B BrickSmallSquare1\nend\n"; // lines 7 to 9
    std::string manyBricks = Markers + legend;
    for (std::size_t i = 0; i <= LayoutLoader::MAX_BRICKS; ++i) manyBricks += "BrickSmallSquare1 x=8 y=8\n";
    std::string manyElements = Markers;
    for (std::size_t i = 0; i <= LayoutLoader::MAX_ELEMENTS; ++i) manyElements += "SeagullCollisionSprite x=1 y=1\n";
    std::string manyGridBricks = Markers + legend;
    // Each grid has 64 * 8 = 512 bricks and 66 lines. After 39 of them 19968 bricks are placed and
    // 32 are left, which is four rows, so the fifth row of the last grid crosses the bound.
    for (int b = 0; b < 40; ++b) manyGridBricks += grid("block " + std::to_string(b) + " x=0 y=0", 64, 8);
    // The bounds are tested just past their edge where possible: 257 cells for 256, 65 rows for
    // 64. The group of two sections is refused at its closing end, when its whole span is known:
    // 3200 + 200 * 16 = 6400 px.
    const std::vector<Case> cases = {
        {"long line", Markers + "SeagullCollisionSprite x=1 y=1 name=" + std::string(LayoutLoader::MAX_LINE_CHARS, 'n') + "\n",
         "test.layout:7: a line is at most 1024 characters, this one has 1060"},
        {"wide row", Markers + legend + grid("building 0 x=0", 2, LayoutLoader::MAX_GRID_COLUMNS + 1),
         "test.layout:11: building 0: a row is at most 256 cells wide, this one has 257"},
        {"a building 2,500 cells wide", Markers + legend + grid("building 0 x=0", 1, 2500),
         "test.layout:11: a line is at most 1024 characters"},
        {"tall grid", Markers + legend + grid("block 3 x=0 y=0", LayoutLoader::MAX_GRID_ROWS + 1, 1),
         "test.layout:75: block 3 has more than 64 rows"},
        {"group of many sections", Markers + legend + grid("building 0 x=0", 1, 200) + grid("building 0 x=3200", 1, 200),
         "test.layout:15: building_0's boxes span 6400 by 16 px; a group spans at most 4096 by 1024 px"},
        {"wide box element", Markers + "BuildingBox name=building_2 x=0 y=0 width=5000 height=16\n",
         "test.layout:7: building_2's boxes span 5000 by 16 px"},
        {"too many bricks", manyBricks, "test.layout:20010: a layout holds at most 20000 bricks"},
        {"too many grid bricks", manyGridBricks, "test.layout:" + std::to_string(8 + 39 * 66 + 7) +
                                                     ": a layout holds at most 20000 bricks"},
        {"too many elements", manyElements, "test.layout:25001: a layout holds at most 25000 elements"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LevelLayout layout = parse(c.text, error);
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what;
        // The error must stay short even when the line it complains about is very long, as in the
        // first case.
        EXPECT_LE(error.size(), 300u) << c.what;
        EXPECT_TRUE(layout.elements.empty()) << c.what;
    }
}

TEST(LayoutLoaderTest, MessagesShowControlBytesEscaped)
{
    // A bad character in a grid row comes back escaped, in a message of bounded length.
    std::string error;
    // The C++ literal puts the single byte 0x1B into the row, whereas the expected text has a
    // backslash, an x and two capital hex digits.
    parse(Markers + "legend\n B BrickSmallSquare1\nend\nbuilding 0 x=0\nB\x1b\nend\n", error);
    EXPECT_EQ(error, "test.layout:11: unknown brick character '\\x1B' (not in a legend above)");
}

TEST(LayoutLoaderTest, ALargeButValidLayoutLoadsWhole)
{
    // Every bound reached at once: the widest level, the tallest grids and the most bricks.
    std::string text = "LevelStartScript x=0 y=0\nLevelEndScript x=32752 y=2032\nGroundScript y=1952\n"
                       "CameraScript x=104 y=216\nCollisionBox name=ground x=16384 y=2000 width=32768 height=96\n"
                       "PunchMachineCollisionSprite x=32000 y=1812\nlegend\n B BrickSmallSquare1\nend\n";
    // With 64 rows this makes 256 bricks a building, so 20000 / 256 gives 78 whole buildings and
    // 19968 bricks.
    const std::size_t columns = 4;
    const std::size_t buildings = LayoutLoader::MAX_BRICKS / (LayoutLoader::MAX_GRID_ROWS * columns);
    for (std::size_t b = 0; b < buildings; ++b) {
        // Leaves two empty columns between neighbours: each building starts 16 * 6 = 96 px after
        // the one before and is 64 px wide.
        text += grid("building " + std::to_string(b) + " x=" + std::to_string(b * 16 * (columns + 2)),
                     LayoutLoader::MAX_GRID_ROWS, columns);
    }
    // Exactly the brick bound: one more row of the bricks still allowed.
    const std::size_t rest = LayoutLoader::MAX_BRICKS - buildings * LayoutLoader::MAX_GRID_ROWS * columns;
    text += grid("building 999 x=30000", 1, rest);
    std::string error;
    const LevelLayout layout = parse(text, error);
    ASSERT_EQ(error, "");
    // The six markers, then a box and 256 bricks for each building, then the last box and its
    // bricks. Boxes count as elements but not as bricks.
    EXPECT_EQ(layout.elements.size(), 6 + buildings * (1 + LayoutLoader::MAX_GRID_ROWS * columns) + 1 + rest);
    EXPECT_EQ(layout.elements.back().y, 1952 - 8); // the lowest row on the ground line
}

// Points the loader's static directory at a fresh folder for each test, so Load and FileName can
// be tried without touching the shipped levels.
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
        // The directory is static and would outlive this test, so it is reset before the folder it
        // names is removed.
        LayoutLoader::SetDirectory({});
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and complete when Load opens it. Binary mode keeps line breaks, and with them
        // the byte count, as given.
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
    EXPECT_EQ(layout.elements.size(), 6u);

    const std::string missing = LayoutLoader::Load(4, layout);
    EXPECT_NE(missing.find("level04.layout: cannot read the layout"), std::string::npos) << missing;
    // The same layout object held Map3's six elements a moment ago: a failed Load has to clear
    // what an earlier one left.
    EXPECT_TRUE(layout.elements.empty());
    // Just below, just above and well outside the range 1 to 15. These are told apart from a level
    // in range whose file can't be read.
    for (int number : {0, 16, -3}) {
        EXPECT_NE(LayoutLoader::Load(number, layout).find("there is no level"), std::string::npos) << number;
    }
    EXPECT_EQ(LayoutLoader::FileName(12), "level12.layout");
}

TEST_F(LayoutFilesTest, RefusesAnOversizedFileUnread)
{
    // The text is larger than the limit by exactly the length of Markers. It begins with a valid
    // layout, and the check below asks for the message about the file's size.
    write("level05.layout", Markers + std::string(LayoutLoader::MAX_FILE_BYTES, '#'));
    LevelLayout layout;
    EXPECT_NE(LayoutLoader::Load(5, layout).find("a layout is at most"), std::string::npos);
}

} // namespace
} // namespace quakemor
