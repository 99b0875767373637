/*
 * Checks a parsed layout against the playability rules and reports the first one broken. Check
 * runs a Rules object over the layout; each step throws a Broken holding a line and a reason,
 * which Check catches and turns into a single message. The steps depend on their order: the
 * markers are proven present before their positions are read, and those positions give the bounds
 * that the ground line, start point and punch machine are tested against. The ground boxes and the
 * brick counts, which walk the elements again, come last.
 */
#include "levels/LayoutRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "levels/LayoutLoader.h"
#include "levels/LayoutSymbols.h"
#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "platform/display/Geometry.h"

namespace quakemor {

namespace {

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A failure at a line; Check adds the file.
struct Broken {
    int line;
    std::string what;
};

// The building boxes of a layout, found by the point they hold. Boxes are filed by strips of
// the x axis, so a brick looks only at the few boxes of its own strip.
class BuildingBoxes {
public:
    explicit BuildingBoxes(const LevelLayout& layout)
    {
        for (const LayoutElement& e : layout.elements) {
            if (e.symbol == "BuildingBox" || e.symbol == "BlockBox") {
                const std::size_t index = boxes_.size();
                boxes_.push_back({{e.x, e.y, e.width, e.height},
                                  e.symbol == "BuildingBox" ? ScriptManager::getBuildingIndex(e.name) : BLOCK});
                // A box is filed in every strip it touches, so a lookup needs just one strip: x
                // 500 and width 100 reach from strip 0 to strip 1. Indices are stored because
                // boxes_ may still move its contents as it grows.
                for (int strip = stripOf(e.x); strip <= stripOf(e.x + e.width); ++strip) {
                    strips_[strip].push_back(index);
                }
            }
        }
    }

    // The building group whose box holds the point, -1 when none does or a block box does
    // (blocks take their bricks first).
    int groupAt(double x, double y) const
    {
        const auto strip = strips_.find(stripOf(x));
        if (strip == strips_.end()) return -1;
        int group = -1;
        for (const std::size_t index : strip->second) {
            const Box& box = boxes_[index];
            // The right and bottom edges are outside, so a point on the edge shared by two
            // touching boxes belongs to one of them.
            const bool inside = x >= box.rect.x && x < box.rect.right() && y >= box.rect.y && y < box.rect.bottom();
            if (!inside) continue;
            // A block box ends the search even after a building box has matched, so the order of
            // the two in the layout does not matter.
            if (box.group == BLOCK) return -1;
            // Where building boxes overlap, the one placed first in the layout wins.
            if (group < 0) group = box.group;
        }
        return group;
    }

private:
    static constexpr int BLOCK = -2;
    static constexpr double STRIP = 512.0;
    struct Box {
        platform::Rect rect;
        int group;
    };
    // Floor, not a plain cast, keeps the strips equally wide on both sides of zero: x -100 falls
    // in strip -1, where a cast would put it in strip 0.
    static int stripOf(double x) { return static_cast<int>(std::floor(x / STRIP)); }

    std::vector<Box> boxes_;
    std::map<int, std::vector<std::size_t>> strips_;
};

class Rules {
public:
    Rules(const LevelLayout& layout, const std::vector<int>& lines, int lastLine)
        : layout_(layout), lines_(lines), lastLine_(lastLine)
    {
    }

    void check() const
    {
        // Must run first: the calls to last below are dereferenced without a null test.
        markers();
        const LayoutElement& start = *last("LevelStartScript");
        const LayoutElement& end = *last("LevelEndScript");
        const double left = start.x;
        const double top = start.y;
        // The end marker's 16 px cell still belongs to the level, so an end x of 984 puts the
        // right bound at 1000. The bottom also drops its fraction: an end y of 384.5 gives 400.
        const double right = end.x + 16.0;
        const double bottom = std::trunc(end.y + 16.0);
        const double width = right - left;
        const double height = bottom - top;
        const double maxWidth = 16.0 * LevelData::MAX_COLUMNS;
        const double maxHeight = 16.0 * LevelData::MAX_ROWS;
        // The test is written as a negated "inside", so a NaN, which fails each comparison, is
        // refused too. The checks of ground line, start point and machine use the same form.
        if (!(width > 0.0 && width <= maxWidth && height > 0.0 && height <= maxHeight)) {
            throw Broken{lineOf(end), "layout " + layout_.name + " spans " + number(width) + " by " + number(height) +
                                          " px between its LevelStartScript and LevelEndScript; a level spans more "
                                          "than 0 and at most " +
                                          number(maxWidth) + " by " + number(maxHeight) + " px"};
        }
        const std::string bounds = "the level's bounds (" + number(left) + ", " + number(top) + " to " +
                                   number(right) + ", " + number(bottom) + ")";

        const LayoutElement& ground = *last("GroundScript");
        if (!(ground.y > top && ground.y < bottom)) {
            throw Broken{lineOf(ground), "the ground line y=" + number(ground.y) + " lies outside " + bounds};
        }
        const LayoutElement& camera = *last("CameraScript");
        // The start point lies 8 px in from the marker on both axes: a marker at (100, 200) starts
        // at (108, 208).
        const double startX = camera.x + 8.0;
        const double startY = camera.y + 8.0;
        if (!(startX >= left && startX < right && startY >= top && startY < bottom)) {
            throw Broken{lineOf(camera), "the start point (" + number(startX) + ", " + number(startY) +
                                             ") lies outside " + bounds};
        }
        // Y grows downwards, and a start point exactly on the ground line is refused as well.
        if (startY >= ground.y) {
            throw Broken{lineOf(camera), "the start point (" + number(startX) + ", " + number(startY) +
                                             ") lies below the ground line y=" + number(ground.y)};
        }
        const LayoutElement& machine = punchMachine();
        if (!(machine.x >= left && machine.x < right && machine.y >= top && machine.y < bottom)) {
            throw Broken{lineOf(machine), "the PunchMachineCollisionSprite at (" + number(machine.x) + ", " +
                                              number(machine.y) + ") lies outside " + bounds};
        }
        groundUnder(left, right, ground);
        buildings();
    }

private:
    // Finds the element's index from its address, so e must be a reference into layout_.elements
    // itself; a copy would give a meaningless index.
    int lineOf(const LayoutElement& e) const
    {
        const auto index = static_cast<std::size_t>(&e - layout_.elements.data());
        return index < lines_.size() ? lines_[index] : lastLine_;
    }

    // When a marker is placed more than once the last one counts; duplicates are not an error
    // here. Null when there is none.
    const LayoutElement* last(std::string_view symbol) const
    {
        const LayoutElement* found = nullptr;
        for (const LayoutElement& element : layout_.elements) {
            if (element.symbol == symbol) found = &element;
        }
        return found;
    }

    void markers() const
    {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Required{{
            {"LevelStartScript", "the level's top-left bound"},
            {"LevelEndScript", "the level's bottom-right bound"},
            {"GroundScript", "the ground line"},
            {"CameraScript", "the start point"},
        }};
        // All the missing markers are gathered into one message, so a layout lacking several is
        // told of them at once.
        std::string missing;
        for (const auto& [symbol, meaning] : Required) {
            if (last(symbol) == nullptr) {
                missing += (missing.empty() ? "" : ", ") + std::string(symbol) + " (" + std::string(meaning) + ")";
            }
        }
        if (!missing.empty()) {
            throw Broken{lastLine_, "layout " + layout_.name + " has no " + missing};
        }
    }

    const LayoutElement& punchMachine() const
    {
        const LayoutElement* first = nullptr;
        for (const LayoutElement& e : layout_.elements) {
            if (e.symbol != "PunchMachineCollisionSprite") continue;
            if (first != nullptr) {
                throw Broken{lineOf(e), "a second PunchMachineCollisionSprite (the first is on line " +
                                            std::to_string(lineOf(*first)) + "): a level has exactly one"};
            }
            first = &e;
        }
        if (first == nullptr) {
            throw Broken{lastLine_, "layout " + layout_.name +
                                        " has no PunchMachineCollisionSprite: without it the monster never walks"};
        }
        return *first;
    }

    // The boxes named "ground" that hold the ground line must carry it from the left bound to
    // the right one, or the monster falls out of the level.
    void groundUnder(double left, double right, const LayoutElement& ground) const
    {
        std::vector<std::pair<double, double>> spans;
        for (const LayoutElement& e : layout_.elements) {
            if (e.symbol != "CollisionBox" || e.name != "ground") continue;
            const double angle = e.rotation * 3.14159265358979323846 / 180.0;
            // A CollisionBox is placed by its centre, unlike the building boxes, which start at
            // their top-left corner. These are half the sides of the upright rectangle around the
            // turned box: 100 by 20 turned 90 degrees gives 10 and 50.
            const double halfWidth = std::abs(e.width / 2 * std::cos(angle)) + std::abs(e.height / 2 * std::sin(angle));
            const double halfHeight = std::abs(e.width / 2 * std::sin(angle)) + std::abs(e.height / 2 * std::cos(angle));
            if (e.y - halfHeight <= ground.y && e.y + halfHeight >= ground.y) {
                spans.emplace_back(e.x - halfWidth, e.x + halfWidth);
            }
        }
        // Sorted by left edge, the spans can be joined in one pass. With bounds 0 to 1000, spans
        // -8 to 400, 300 to 700 and 710 to 1000 carry the cover to 700, where the gap stops it and
        // the layout is refused.
        std::sort(spans.begin(), spans.end());
        double covered = left;
        for (const auto& [from, to] : spans) {
            if (from > covered) break;
            // The maximum keeps a short box lying within a longer one from pulling the cover back.
            covered = std::max(covered, to);
        }
        if (covered < right) {
            throw Broken{lineOf(ground), "no CollisionBox named ground holds the ground line y=" + number(ground.y) +
                                             " from x " + number(covered) + " to the level's right bound " +
                                             number(right) + ": the monster would fall out of the level"};
        }
    }

    // Per building group, its bricks.
    void buildings() const
    {
        const BuildingBoxes boxes(layout_);
        std::map<int, std::size_t> bricks;
        for (const LayoutElement& e : layout_.elements) {
            if (LayoutSymbols::FindBrick(e.symbol) == nullptr) continue;
            const int group = boxes.groupAt(e.x, e.y);
            if (group < 0) continue;
            // Counts are kept per group, so boxes sharing a group number share one limit. Brick
            // 3072 still passes; the next one is refused and its line is named.
            if (++bricks[group] > LayoutRules::MAX_BUILDING_BRICKS) {
                throw Broken{lineOf(e), "building " + std::to_string(group) + " holds more than " +
                                            std::to_string(LayoutRules::MAX_BUILDING_BRICKS) +
                                            " bricks, more than a frame can tick"};
            }
        }
    }

    const LevelLayout& layout_;
    const std::vector<int>& lines_;
    int lastLine_;
};

} // namespace

std::string LayoutRules::Check(const LevelLayout& layout, const std::vector<int>& lines, int lastLine,
                               std::string_view file)
{
    // Only Broken is turned into a message; other exceptions, such as a failed allocation, pass on
    // to the caller.
    try {
        Rules(layout, lines, lastLine).check();
    } catch (const Broken& broken) {
        return std::string(file) + ":" + std::to_string(broken.line) + ": " + broken.what;
    }
    return "";
}

} // namespace quakemor
