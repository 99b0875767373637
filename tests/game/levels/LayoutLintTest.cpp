// The authoring rules of assets/levels/README.md, checked over every shipped layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "entities/enemies/behaviours/EnemyStates.h"
#include "levels/LayoutLoader.h"
#include "levels/LayoutSymbols.h"
#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "levels/backgrounds/Background.h"
#include "levels/decorations/DecorationKind.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/display/Clip.h"

namespace quakemor {
namespace {

// The tests compare the GroundScript's y, the tops of the ground boxes and the bottoms of the
// buildings with this value exactly, so moving it means moving all of them in every layout.
constexpr double GROUND_LINE = 288;
constexpr double TALLEST_SCREEN = 300;  // logical units: the tallest GraphicsScaleFor allows
constexpr double WIDEST_SCREEN = 533;   // logical units
// With the tallest screen and 8 px more this sets the least END_Y a level may have: 64 + 300 + 8 =
// 372.
constexpr double REST_TOP = 64;

// Both pointers are borrowed: element points into the layout of the Shipped that holds this brick,
// so that element list must not change once the bricks are gathered.
struct Brick {
    const LayoutElement* element;
    const BrickSymbol* symbol;
    platform::Rect square; // the cells it covers, px
};

// For these boxes x and y are the top-left corner. A CollisionBox gives its centre instead, which
// is why the ground tests subtract half its size and the box tests don't.
struct Box {
    const LayoutElement* element;
    int group;
    platform::Rect rect;
};

// One shipped layout with what the rules look at.
struct Shipped {
    int number;
    LevelLayout layout;
    std::vector<Brick> bricks;
    std::vector<Box> buildingBoxes;
    std::vector<Box> blockBoxes;
    // Built without a level; the ScriptManager made in SetUpTestSuite gets it by reference, and
    // the tests read the level's edges from it afterwards.
    LevelData bounds{nullptr};
    int startX = 0;
    int startY = 0;

    // Matches the symbol exactly and keeps the file's order, so [0] is the first such element and
    // back() the last. The result is empty when there is none, so a caller must check before it
    // indexes.
    std::vector<const LayoutElement*> all(std::string_view symbol) const
    {
        std::vector<const LayoutElement*> found;
        for (const LayoutElement& e : layout.elements) {
            if (e.symbol == symbol) found.push_back(&e);
        }
        return found;
    }

    // The building group whose boxes hold a point, or -1; several groups give -2.
    int groupAt(platform::Point p) const
    {
        // A set, because one building may be made of several boxes: a point inside two boxes of
        // group 0 still counts as one group and gives 0.
        std::set<int> groups;
        for (const Box& box : buildingBoxes) {
            if (box.rect.contains(p)) groups.insert(box.group);
        }
        // Both failures are negative, so a caller that needs exactly one group tests for >= 0,
        // while one that accepts any box tests for != -1.
        return groups.empty() ? -1 : groups.size() > 1 ? -2 : *groups.begin();
    }
    // Asked before groupAt wherever building bricks are gathered, because a brick inside a block
    // box counts as the block's even if a building box covers it too.
    bool inBlock(platform::Point p) const
    {
        return std::any_of(blockBoxes.begin(), blockBoxes.end(), [p](const Box& b) { return b.rect.contains(p); });
    }
    // Decides by the brick's centre. A brick whose centre lies in boxes of two groups gets -2 from
    // groupAt and so belongs to neither. The pointers lead into bricks and last as long as this
    // Shipped.
    std::vector<const Brick*> bricksOfGroup(int group) const
    {
        std::vector<const Brick*> result;
        for (const Brick& brick : bricks) {
            const platform::Point p{brick.element->x, brick.element->y};
            if (!inBlock(p) && groupAt(p) == group) result.push_back(&brick);
        }
        return result;
    }
};

std::string describe(const LayoutElement& e)
{
    std::ostringstream out;
    out << e.symbol;
    if (!e.name.empty()) out << " '" << e.name << "'";
    out << " at (" << e.x << ", " << e.y << ")";
    return out.str();
}

platform::Point at(const LayoutElement& e) { return {e.x, e.y}; }

bool overlaps(const platform::Rect& a, const platform::Rect& b) { return !a.intersected(b).empty(); }

// Loads every layout once for the whole suite. The tests share the result and get it only as const
// references, so none can disturb another.
class LayoutLintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
        // Must come before the loop, which builds its paths from LayoutLoader::Directory().
        LayoutLoader::SetDirectory(std::filesystem::path(QUAKEMOR_ASSET_DIR) / "levels");
        shipped_ = new std::vector<std::unique_ptr<Shipped>>(); // each points into its own layout
        for (int number = 1; number <= 15; ++number) {
            // A level without a file is skipped here, so the other rules still run over a partial
            // set. The tests that need certain levels ask for them themselves.
            if (!std::filesystem::exists(LayoutLoader::Directory() / LayoutLoader::FileName(number))) continue;
            Shipped& s = *shipped_->emplace_back(std::make_unique<Shipped>());
            s.number = number;
            const std::string error = LayoutLoader::Load(number, s.layout);
            ASSERT_EQ(error, "");
            // The ScriptManager works on a copy, so whatever it does to its layout, the elements
            // that the bricks and boxes point at below stay as they were loaded.
            LevelLayout copy = s.layout;
            // Made only for what its construction yields: the bounds written to s.bounds and the
            // start position copied out below. It reads the levels as the game does, so the rules
            // need no second reading of the markers.
            const ScriptManager reader(copy, s.bounds, nullptr);
            s.startX = reader.initialXPos;
            s.startY = reader.initialYPos;
            // e must stay a reference, because its address is stored. A copy would leave each
            // brick and box with a dangling pointer.
            for (const LayoutElement& e : s.layout.elements) {
                if (const BrickSymbol* symbol = LayoutSymbols::FindBrick(e.symbol)) {
                    // A brick's x and y are its centre. A 32 px brick at (448, 272) has half 16
                    // and covers 432 to 464 across and 256 to 288 down.
                    const double half = symbol->size() / 2.0;
                    s.bricks.push_back({&e, symbol, {e.x - half, e.y - half, 2 * half, 2 * half}});
                } else if (e.symbol == "BuildingBox") {
                    s.buildingBoxes.push_back({&e, ScriptManager::getBuildingIndex(e.name), {e.x, e.y, e.width, e.height}});
                } else if (e.symbol == "BlockBox") {
                    s.blockBoxes.push_back({&e, ScriptManager::getBlockIndex(e.name), {e.x, e.y, e.width, e.height}});
                }
            }
        }
    }
    // Clears the static directory as well, so a later suite in the same process doesn't go on
    // reading the shipped layouts.
    static void TearDownTestSuite()
    {
        delete shipped_;
        shipped_ = nullptr;
        LayoutLoader::SetDirectory({});
    }
    // Hands out reference wrappers, so a loop over const Shipped& sees the shared objects
    // themselves. The returned vector is temporary, but an address taken from one of its entries
    // stays good until the suite is torn down.
    static std::vector<std::reference_wrapper<const Shipped>> shipped()
    {
        std::vector<std::reference_wrapper<const Shipped>> all;
        for (const auto& s : *shipped_) all.emplace_back(*s);
        return all;
    }

private:
    static std::vector<std::unique_ptr<Shipped>>* shipped_;
};

std::vector<std::unique_ptr<Shipped>>* LayoutLintTest::shipped_ = nullptr;

TEST_F(LayoutLintTest, EveryLayoutFileIsALevelThatLoads)
{
    std::set<std::string> expected;
    for (int n = 1; n <= 15; ++n) expected.insert(LayoutLoader::FileName(n));
    // Looks from the folder's side: a misnamed file such as level3.layout would be passed over in
    // silence by SetUpTestSuite, and only this loop reports it. Files with another extension are
    // ignored.
    for (const auto& entry : std::filesystem::directory_iterator(LayoutLoader::Directory())) {
        if (entry.path().extension() == ".layout") {
            EXPECT_TRUE(expected.count(entry.path().filename().string())) << entry.path() << " is no level's file";
        }
    }
    std::set<int> numbers;
    for (const Shipped& s : shipped()) numbers.insert(s.number);
    for (int n : {1, 2, 3}) EXPECT_TRUE(numbers.count(n)) << "level " << n << " ships";
}

// Checks the edges as the ScriptManager computed them, not the raw markers, so any offset it adds
// is already included.
TEST_F(LayoutLintTest, BoundsStartAtTheOriginAndStayWithinTheBackdrop)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        EXPECT_EQ(s.bounds.START_X, 0) << name;
        EXPECT_EQ(s.bounds.START_Y, 0) << name;
        EXPECT_EQ(std::fmod(s.bounds.END_X, 16.0), 0) << name << ": END_X " << s.bounds.END_X;
        // END_Y must be at least 372 for this to hold; a level whose END_Y is 384 passes with 12
        // px to spare.
        EXPECT_GE(s.bounds.END_Y, REST_TOP + TALLEST_SCREEN + 8) << name << ": the view would clamp above its rest";
        const platform::ClipPtr backdrop = platform::ArtCatalogue::Create(Background::ClipFor(s.number));
        const platform::Rect art = backdrop->localBounds();
        // The backdrop moves at half the camera's speed: at the far end the widest screen shows
        // it up to (END_X + width) / 2.
        EXPECT_LE(art.x, 0) << name;
        // For END_X 2400 the art must reach x (2400 + 533) / 2 = 1466.5. The vertical checks below
        // don't halve anything: there the art has to cover the level's full height.
        EXPECT_GE(art.right(), (s.bounds.END_X + WIDEST_SCREEN) / 2) << name << " outruns " << backdrop->className();
        EXPECT_LE(art.y, s.bounds.START_Y) << name;
        EXPECT_GE(art.bottom(), s.bounds.END_Y) << name << " is taller than " << backdrop->className();
    }
}

// Gathers the ground boxes as left and right edges, sorts them and sweeps from the level's left
// bound to see how far the ground runs without a gap.
TEST_F(LayoutLintTest, OneGroundLineAtTheStreetWithGroundBoxesUnderTheWholeLevel)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        ASSERT_EQ(s.all("GroundScript").size(), 1u) << name;
        EXPECT_EQ(s.all("GroundScript")[0]->y, GROUND_LINE) << name << ": the backdrops paint the street from 288";
        std::vector<std::pair<double, double>> spans;
        for (const LayoutElement* box : s.all("CollisionBox")) {
            if (box->name != "ground") {
                continue;
            }
            // The spans below are computed from the plain width and height, so they are true only
            // for a box that isn't rotated.
            EXPECT_EQ(box->rotation, 0) << name << ": " << describe(*box);
            // The box is given by its centre: y 336 with height 96 has its top at 336 - 48 = 288.
            EXPECT_EQ(box->y - box->height / 2, GROUND_LINE) << name << ": " << describe(*box) << " has its top off the line";
            spans.emplace_back(box->x - box->width / 2, box->x + box->width / 2);
        }
        // The sweep below needs the spans ordered by their left edge; unsorted, a box that closes
        // a gap could be met too late or too early.
        std::sort(spans.begin(), spans.end());
        double covered = s.bounds.START_X;
        for (const auto& [left, right] : spans) {
            // A span extends the ground only if it begins at or before the end reached so far.
            // With 0 to 1000 and 1200 to 2400, the second is skipped and covered stays 1000, which
            // the check reports. The max keeps a short box inside a longer one from pulling the
            // end back.
            if (left <= covered) covered = std::max(covered, right);
        }
        EXPECT_GE(covered, s.bounds.END_X) << name << ": the ground stops at " << covered;
    }
}

TEST_F(LayoutLintTest, OneStartInsideTheLevel)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        EXPECT_EQ(s.all("CameraScript").size(), 1u) << name;
        EXPECT_GT(s.startX, s.bounds.START_X) << name;
        EXPECT_LT(s.startX, s.bounds.END_X) << name;
        // y grows downwards, so a smaller value means that the start lies above the ground.
        EXPECT_LT(s.startY, s.bounds.LEVEL_GROUND_Y) << name;
        if (s.number == 15) {
            EXPECT_LT(s.startX, 240) << name << ": the boss trigger needs the start left of 240";
        }
    }
}

TEST_F(LayoutLintTest, OnePunchMachineWithRoomAroundIt)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        const auto machines = s.all("PunchMachineCollisionSprite");
        // An ASSERT, because machines[0] is read next. It ends the whole test, so the levels after
        // a failing one aren't looked at until it is mended.
        ASSERT_EQ(machines.size(), 1u) << name << ": without it the monster never walks";
        const LayoutElement& m = *machines[0];
        // Allows 132 to 164, which is 16 px either way around 148.
        EXPECT_NEAR(m.y, GROUND_LINE - 140, 16) << name;
        // The space that bricks must leave free, relative to the machine's point. A machine at
        // (2000, 148) keeps x 1960 to 2032 and y 191 to 255 clear.
        const platform::Rect room{m.x - 40, m.y + 43, 72, 64};
        for (const Brick& brick : s.bricks) {
            EXPECT_FALSE(overlaps(room, brick.square)) << name << ": " << describe(*brick.element) << " blocks the machine";
        }
        // A machine at x 2000 needs the level's end marker at 2350 or further right.
        EXPECT_GE(s.all("LevelEndScript").back()->x, m.x + 350) << name;
    }
}

TEST_F(LayoutLintTest, BricksSitOnTheLatticeOnePerCellInsideABoxAndTheGrid)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        // The grid cells taken so far in this level, as row and column. It is shared by buildings
        // and blocks, so a block brick can't lie on a building brick either.
        std::set<std::pair<int, int>> cells;
        for (const Brick& brick : s.bricks) {
            const LayoutElement& e = *brick.element;
            const int size = brick.symbol->size();
            EXPECT_EQ(e.width, size) << name << ": " << describe(e);
            EXPECT_EQ(e.height, size) << name << ": " << describe(e);
            EXPECT_EQ(e.rotation, 0) << name << ": " << describe(e);
            EXPECT_TRUE(e.visible) << name << ": " << describe(e) << " is hidden and never taken";
            // The test is on the square's left and top edges, not on the centre: a 16 px brick
            // belongs at x 8, 24, 40, while a 32 px brick belongs at 16, 32, 48.
            EXPECT_EQ(std::fmod(brick.square.x, 16.0), 0) << name << ": " << describe(e) << " is off the lattice";
            EXPECT_EQ(std::fmod(brick.square.y, 16.0), 0) << name << ": " << describe(e) << " is off the lattice";
            // A brick in the boxes of two groups gives -2 and passes here; only one outside every
            // box fails.
            EXPECT_TRUE(s.groupAt(at(e)) != -1 || s.inBlock(at(e))) << name << ": " << describe(e) << " lies in no box";
            const int column = static_cast<int>(brick.square.x / 16);
            const int row = static_cast<int>(brick.square.y / 16);
            // A 32 px brick claims size / 16 = 2 rows and 2 columns, so it clashes with a small
            // brick in any of its four cells, not just the first.
            for (int r = row; r < row + size / 16; ++r) {
                for (int c = column; c < column + size / 16; ++c) {
                    EXPECT_TRUE(cells.insert({r, c}).second) << name << ": " << describe(e) << " shares a cell";
                    EXPECT_TRUE(r >= 0 && r < s.bounds.T_HEIGHT && c >= 0 && c < s.bounds.T_WIDTH)
                        << name << ": " << describe(e) << " lies outside the grid";
                }
            }
            // Reads the energy between the second and third underscore, or up to the end. For
            // t_x_4, rest is x_4, at is 1 and the text parsed is 4. If no third underscore
            // follows, find gives npos and substr simply stops at the end of the name.
            if (e.name.rfind("t_", 0) == 0) {
                const std::string rest = e.name.substr(2);
                const std::size_t at = rest.find('_');
                const double energy =
                    at == std::string::npos ? NAN : platform::parseNumber(rest.substr(at + 1, rest.find('_', at + 1) - at - 1));
                EXPECT_TRUE(std::isfinite(energy)) << name << ": " << describe(e) << " gives no energy";
            }
        }
    }
}

TEST_F(LayoutLintTest, BuildingsStandOnTheGroundAndOutlastTheirCollapse)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        std::set<int> groups;
        for (const Box& box : s.buildingBoxes) groups.insert(box.group);
        int expectedGroup = 0;
        // The set is sorted, so comparing with a running count finds any gap: groups 0 and 2 pass
        // for 0 and then fail, because 2 is met where 1 is expected.
        for (int group : groups) EXPECT_EQ(group, expectedGroup++) << name << ": building groups are dense from 0";

        for (const Box& a : s.buildingBoxes) {
            for (const Box& b : s.buildingBoxes) {
                // Visits each pair of different groups once and lets boxes of the same group
                // overlap, since together they form one building.
                if (a.group < b.group) {
                    EXPECT_FALSE(overlaps(a.rect, b.rect)) << name << ": " << describe(*a.element) << " overlaps "
                                                           << describe(*b.element);
                }
            }
        }

        // The comparison below is strict, so a building needs at least 31 bricks before level 8
        // and at least 21 from level 8 on.
        const std::size_t threshold = s.number >= 8 ? 20 : 30;
        for (int group : groups) {
            const std::vector<const Brick*> bricks = s.bricksOfGroup(group);
            EXPECT_GT(bricks.size(), threshold) << name << ": building " << group << " would collapse at once";
            // Down is positive, so the largest bottom is the lowest edge. A group without bricks
            // keeps 0 and fails the check as well.
            double bottom = 0;
            for (const Brick* brick : bricks) bottom = std::max(bottom, brick->square.bottom());
            EXPECT_EQ(bottom, GROUND_LINE) << name << ": building " << group << " does not stand on the ground";
            for (const Brick* brick : bricks) {
                // Only these two materials are barred, and only where the brick touches the ground
                // line; higher up in the building they are allowed.
                const bool lasting = brick->symbol->material == BrickMaterial::Metal ||
                                     brick->symbol->material == BrickMaterial::Diamond;
                EXPECT_FALSE(lasting && brick->square.bottom() == GROUND_LINE)
                    << name << ": " << describe(*brick->element) << " in a bottom row would stop the walk for good";
            }
        }
    }
}

// Walks the elements once and applies the first rule that fits. The order matters: a brick inside
// a block box is dealt with before the marker branches, and a brick outside one has no rule in
// this test.
TEST_F(LayoutLintTest, BasementsBlocksEnemiesItemsAndDecorationsWhereTheyWork)
{
    for (const Shipped& s : shipped()) {
        const std::string name = s.layout.name;
        // The start view's left edge stops at 0 but its top edge isn't clamped. A start at (112,
        // 224) gives viewX 0 and viewY 108.
        const double viewX = std::max(0, s.startX - 206);
        const double viewY = s.startY - 116;
        // The 320 by 240 px view with 48 px added on each side. For a view at (0, 108) this is x
        // -48 to 368 and y 60 to 396.
        const platform::Rect kept{viewX - 48, viewY - 48, 320 + 96, 240 + 96};
        for (const LayoutElement& e : s.layout.elements) {
            const MarkerSymbol* marker = LayoutSymbols::FindMarker(e.symbol);
            if (LayoutSymbols::IsBasement(e.symbol)) {
                // Needs exactly one group: both the -1 of no box and the -2 of several fail here.
                EXPECT_GE(s.groupAt(at(e)), 0) << name << ": " << describe(e) << " lies in no building box";
            } else if (LayoutSymbols::FindBrick(e.symbol) && s.inBlock(at(e))) {
                EXPECT_TRUE(kept.contains(at(e))) << name << ": " << describe(e) << " lies outside the start view";
            } else if (marker && marker->kind == MarkerKind::Enemy) {
                // Splits the name at underscores: e_-24_downUp becomes e, -24 and downUp. A name
                // that ends right after its second underscore yields only two parts, because
                // getline returns no empty last part, and is refused below.
                std::vector<std::string> parts;
                std::stringstream words(e.name);
                for (std::string part; std::getline(words, part, '_');) parts.push_back(part);
                // Has to stop the test, since parts[1] and parts[2] are read next.
                ASSERT_GE(parts.size(), 3u) << name << ": " << describe(e) << " is not e_<shift>_<behaviour>";
                EXPECT_TRUE(!parts[1].empty() && std::isfinite(platform::parseNumber(parts[1])))
                    << name << ": " << describe(e) << " has no numeric shift";
                EXPECT_TRUE(EnemyStates::IsKnownId(parts[2])) << name << ": " << describe(e);
            } else if (marker && marker->kind == MarkerKind::Item) {
                for (const Brick& brick : s.bricks) {
                    EXPECT_FALSE(brick.square.contains(at(e))) << name << ": " << describe(e) << " lies on a brick";
                }
            } else if (marker && marker->kind == MarkerKind::Decoration) {
                // Bricks of other groups or of blocks don't count, even when the decoration
                // touches them; the weld is sought only among the bricks of its own building.
                const int group = s.groupAt(at(e));
                ASSERT_GE(group, 0) << name << ": " << describe(e) << " lies in no single building group";
                const std::vector<const Brick*> bricks = s.bricksOfGroup(group);
                const bool welded = std::any_of(bricks.begin(), bricks.end(), [&e](const Brick* brick) {
                    const platform::Rect& b = brick->square;
                    // On a 16 px brick that spans 0 to 16, the marker must lie from 1 to 15 both
                    // ways, so a point exactly on the seam between two bricks is welded to
                    // neither.
                    return e.x >= b.x + 1 && e.x <= b.right() - 1 && e.y >= b.y + 1 && e.y <= b.bottom() - 1;
                });
                EXPECT_TRUE(welded) << name << ": " << describe(e) << " is not 1 px inside a brick of building " << group;
                const bool shoots = e.symbol == "GruntPistolEnemySprite" || e.symbol == "TurretEnemySprite" ||
                                    e.symbol == "BombDecorationSprite";
                if (shoots) {
                    EXPECT_GE(e.y, 164) << name << ": " << describe(e) << " would shoot bullets that are dropped";
                }
            }
        }
    }
}

// Where a placed shooter fires from, as far as its marker tells. A shot that starts above
// world y 160 is dropped by the bullet pool, so each shooter must sit low enough that its
// highest shot still starts at or below that line.
enum class Hook { Single, Primary, Secondary };

// A row applies to an enemy whose name ends in this behaviour. The hook then picks the rows of
// MUZZLES for its kind, and rise and drop together give the height of its highest shot.
struct FixedHeightShooter {
    std::string_view behaviour;
    Hook hook;
    double rise; // px above its birth height the enemy can be at its highest shot (below: negative)
};

// Behaviours that fire from a height fixed by where they were born. The glides (topAngle,
// bottomAngle) fire at the view's middle height wherever they start, so they are not here.
constexpr FixedHeightShooter FIXED_HEIGHT_SHOOTERS[] = {
    {"frontNormal", Hook::Primary, 10},                  // a burst runs on into the rising exit
    {"frontSecondary", Hook::Secondary, 0},
    {"secondaryKeepAtDistanceFront", Hook::Secondary, 32}, // fires 10 updates past its upper line
    {"primaryKeepAtDistanceCircle", Hook::Single, 48},   // over the top of its 24 px circle
    {"downUp", Hook::Single, 178},                       // 2 px a frame up, last shot on update 90
    {"upDown", Hook::Single, -118},                      // 2 px a frame down, first shot on update 60
    {"topDownAngle", Hook::Single, -103},                // sinks, slowing, until its first shot
    {"flyNormal", Hook::Single, 53},                     // up 39, down 26, up 39 by its fourth dart
    {"tankStand", Hook::Primary, 0},                     // tanks only fall onto what is under them
    {"tankMove", Hook::Primary, 0},
};

// Unlike rise, drop is positive downwards, so -18 is a barrel 18 px above the enemy's point.
struct Muzzle {
    std::string_view kind;
    Hook hook;
    double drop; // px below the enemy's point where the bullet starts
};

// A kind and hook without a row here get no height check, so a new enemy kind that shoots needs a
// row of its own.
constexpr Muzzle MUZZLES[] = {
    {"HeliEnemyTile", Hook::Single, 9},         {"HeliEnemyTile", Hook::Primary, 9},
    {"HeliEnemyTile", Hook::Secondary, 11},     {"SmallHeliEnemyTile", Hook::Single, 6},
    {"SmallHeliEnemyTile", Hook::Primary, 6},   {"FlyEnemyTile", Hook::Single, 14},
    {"FlyEnemyTile", Hook::Primary, 14},        {"MissileHeliEnemyTile", Hook::Single, 6},
    {"MissileHeliEnemyTile", Hook::Primary, 6}, {"SmallTankEnemyTile", Hook::Primary, -18},
    {"SmallTankEnemyTile", Hook::Secondary, 11},
};

// The bomb's burst starts at its own point, but two of its three cluster bullets fly up
// 4 px a frame for 10 frames before they break into small bullets.
constexpr double BOMB_BURST_RISE = 40;

TEST_F(LayoutLintTest, ShootersFireFromBelowTheLineWhereShotsAreDropped)
{
    constexpr double DROP_LINE = 160;
    for (const Shipped& s : shipped()) {
        for (const LayoutElement& e : s.layout.elements) {
            if (e.symbol == "BombDecorationSprite") {
                // The rise of 40 px means that a bomb at y 200 just passes and one at 199 fails.
                EXPECT_GE(e.y - BOMB_BURST_RISE, DROP_LINE)
                    << s.layout.name << ": " << describe(e) << " bursts into bullets up to y " << e.y - BOMB_BURST_RISE
                    << ", above y " << DROP_LINE << " where shots are dropped; place it at y "
                    << DROP_LINE + BOMB_BURST_RISE << " or further down";
            }
            const MarkerSymbol* marker = LayoutSymbols::FindMarker(e.symbol);
            if (!marker || marker->kind != MarkerKind::Enemy) continue;
            // The search starts at index 2 to pass the underscore after the e. In e_-24_downUp it
            // finds the one at index 5 and leaves downUp. Without a second underscore npos + 1
            // wraps to 0, so the whole name is compared and matches no behaviour.
            const std::string_view behaviour = std::string_view(e.name).substr(e.name.find('_', 2) + 1);
            for (const FixedHeightShooter& shooter : FIXED_HEIGHT_SHOOTERS) {
                if (shooter.behaviour != behaviour) continue;
                for (const Muzzle& muzzle : MUZZLES) {
                    if (muzzle.kind != e.symbol || muzzle.hook != shooter.hook) continue;
                    // Smaller y is higher, so rise is subtracted and drop added. A HeliEnemyTile
                    // with downUp at y 329 fires from 329 - 178 + 9 = 160 and just passes. At y
                    // 112 the result is -57, and the message advises 112 + 160 + 57 = 329.
                    const double highestShot = std::trunc(e.y) - shooter.rise + muzzle.drop;
                    EXPECT_GE(highestShot, DROP_LINE)
                        << s.layout.name << ": " << describe(e) << " fires from y " << highestShot
                        << " at its highest, above y " << DROP_LINE << " where shots are dropped; place it at y "
                        << e.y + DROP_LINE - highestShot << " or further down";
                }
            }
        }
    }
}

// A decoration's one fixture where the level would make it.
platform::Rect decorationShape(const LayoutElement& e, const MarkerSymbol& marker)
{
    const DecorationKind& kind = DecorationKind::For(static_cast<DecorationType>(marker.type));
    // A circle has only its radius, kept in halfWidth, so that serves for the height too.
    const double halfHeight = kind.shape == DecorationKind::Shape::Circle ? kind.halfWidth : kind.halfHeight;
    // The body sits bodyRise above the marker and the shape's centre centreY below the body, hence
    // the opposite signs.
    const double centreY = e.y - kind.bodyRise + kind.centreY;
    return {e.x - kind.halfWidth, centreY - halfHeight, 2 * kind.halfWidth, 2 * halfHeight};
}

TEST_F(LayoutLintTest, DecorationsStandClearOfEachOtherAndOfTheGround)
{
    for (const Shipped& s : shipped()) {
        std::vector<std::pair<const LayoutElement*, platform::Rect>> shapes;
        for (const LayoutElement& e : s.layout.elements) {
            const MarkerSymbol* marker = LayoutSymbols::FindMarker(e.symbol);
            if (marker && marker->kind == MarkerKind::Decoration) {
                shapes.emplace_back(&e, decorationShape(e, *marker));
            }
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Starting after i compares each pair once and never a shape with itself.
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                EXPECT_FALSE(overlaps(shapes[i].second, shapes[j].second))
                    << s.layout.name << ": " << describe(*shapes[i].first) << " overlaps " << describe(*shapes[j].first);
            }
            for (const LayoutElement* ground : s.all("CollisionBox")) {
                if (ground->name != "ground") continue;
                // Turns the box's centre into a top-left corner. Its rotation is left out, which
                // is right because the ground test demands 0 for these boxes.
                const platform::Rect box{ground->x - ground->width / 2, ground->y - ground->height / 2, ground->width,
                                         ground->height};
                EXPECT_FALSE(overlaps(shapes[i].second, box))
                    << s.layout.name << ": " << describe(*shapes[i].first) << " reaches into the ground";
            }
        }
    }
}

// Counts a brick only if it is outside every block box and in exactly one building group, the same
// choice that bricksOfGroup makes, summed over all groups.
std::size_t buildingBricks(const Shipped& s)
{
    return static_cast<std::size_t>(std::count_if(s.bricks.begin(), s.bricks.end(), [&s](const Brick& brick) {
        return !s.inBlock(at(*brick.element)) && s.groupAt(at(*brick.element)) >= 0;
    }));
}

TEST_F(LayoutLintTest, LevelsGrowInLengthAndBricks)
{
    // Points at a Shipped owned by the suite, not at an entry of the temporary list the loop runs
    // over.
    const Shipped* previous = nullptr;
    for (const Shipped& s : shipped()) {
        if (s.number == 15) break; // the boss level keeps its own measure
        // Compares direct neighbours only: with level 5 absent, level 6 isn't measured against
        // level 4. Equal length or an equal brick count is allowed.
        if (previous != nullptr && previous->number == s.number - 1) {
            EXPECT_GE(s.bounds.END_X, previous->bounds.END_X) << s.layout.name << " is shorter than " << previous->layout.name;
            EXPECT_GE(buildingBricks(s), buildingBricks(*previous))
                << s.layout.name << " has fewer building bricks than " << previous->layout.name;
        }
        previous = &s;
    }
}

// Each street is its own: no building stands brick for brick in two levels (the same
// shape in other bricks is fine).
TEST_F(LayoutLintTest, NoBuildingIsABrickForBrickCopyOfOneInAnotherLevel)
{
    using Picture = std::set<std::tuple<double, double, std::string>>;
    std::map<Picture, std::string> seen; // picture -> the first level and group that has it
    for (const Shipped& s : shipped()) {
        std::set<int> groups;
        for (const Box& box : s.buildingBoxes) groups.insert(box.group);
        for (const int group : groups) {
            const std::vector<const Brick*> bricks = s.bricksOfGroup(group);
            // Without this, front() below would read an empty vector, and all empty buildings
            // would count as copies of each other.
            if (bricks.empty()) continue;
            double left = bricks.front()->square.x;
            for (const Brick* brick : bricks) left = std::min(left, brick->square.x);
            Picture picture;
            // x is taken from the building's left edge but y stays absolute, so moving a building
            // along the street doesn't make it new. A brick of another symbol in the same place
            // does.
            for (const Brick* brick : bricks) picture.emplace(brick->square.x - left, brick->square.y, brick->element->symbol);
            const std::string where = s.layout.name + " building " + std::to_string(group);
            // emplace keeps an existing entry, so first names the building that had this picture
            // earlier. The picture has been moved from and mustn't be used after this line.
            const auto [first, inserted] = seen.emplace(std::move(picture), where);
            // Repeats within one level are allowed. The text before the first space is the level's
            // name, so Map3 building 1 yields Map3 to compare.
            EXPECT_TRUE(inserted || first->second.substr(0, first->second.find(' ')) == s.layout.name)
                << where << " is " << first->second << " again, brick for brick: give it bricks of this street";
        }
    }
}

// The game as a whole shows everything it has: each kind somewhere in the fifteen levels.
TEST_F(LayoutLintTest, TheFifteenLevelsTogetherUseTheWholeCatalogue)
{
    // Stops at once when a level is absent, since the checks below would otherwise report every
    // kind that only that level shows.
    ASSERT_EQ(shipped().size(), 15u) << "every level needs a layout";
    std::set<std::string> symbols;
    std::set<std::string> behaviours;
    std::set<BrickMaterial> materials;
    std::set<BrickShape> shapes;
    bool block = false;
    for (const Shipped& s : shipped()) {
        block = block || !s.blockBoxes.empty();
        for (const LayoutElement& e : s.layout.elements) {
            symbols.insert(e.symbol);
            const MarkerSymbol* marker = LayoutSymbols::FindMarker(e.symbol);
            if (marker && marker->kind == MarkerKind::Enemy) {
                // The same cut as in the shooter test: e_-24_downUp leaves downUp.
                behaviours.insert(e.name.substr(e.name.find('_', 2) + 1));
            }
            if (const BrickSymbol* brick = LayoutSymbols::FindBrick(e.symbol)) {
                materials.insert(brick->material);
                shapes.insert(brick->shape);
            }
            if (e.symbol.starts_with("Tutorial")) {
                EXPECT_EQ(s.number, 1) << s.layout.name << ": " << describe(e) << " belongs to the first level only";
            }
        }
    }
    for (const MarkerSymbol& marker : LayoutSymbols::Markers()) {
        // Markers of other kinds are left out, so a symbol added under a new kind isn't demanded
        // here until the kind joins this list.
        const bool shown = marker.kind == MarkerKind::Enemy || marker.kind == MarkerKind::Prop ||
                           marker.kind == MarkerKind::Item || marker.kind == MarkerKind::Weapon ||
                           marker.kind == MarkerKind::Decoration;
        if (shown) {
            EXPECT_TRUE(symbols.count(std::string(marker.name))) << marker.name << " is in no level";
        }
    }
    for (const char* id : {"frontNormal", "downUp", "downUpNoShoot", "upDown", "upDownNoShoot",
                           "secondaryKeepAtDistanceFront", "primaryKeepAtDistanceCircle", "tankStand", "tankMove",
                           "frontSecondary", "topDownAngle", "flyNormal", "topAngle", "bottomAngle", "missile"}) {
        // Guards the list itself: a misspelt id would otherwise look like a behaviour that no
        // level uses.
        ASSERT_TRUE(EnemyStates::IsKnownId(id)) << id;
        EXPECT_TRUE(behaviours.count(id)) << "no enemy behaves as " << id;
    }
    // The sets hold distinct values, so the 6 here and for the shapes below must grow when a
    // material or shape is added; until then a level that uses the new one makes this fail.
    EXPECT_EQ(materials.size(), 6u) << "a material is in no level";
    EXPECT_EQ(shapes.size(), 6u) << "a brick shape is in no level";
    EXPECT_TRUE(symbols.count("HurtSmallSquare1")) << "no level has a hurting brick";
    EXPECT_TRUE(block) << "no level has a block";
}

} // namespace
} // namespace quakemor
