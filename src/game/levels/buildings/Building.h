#pragma once

#include <array>
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "levels/buildings/Brick.h"
#include "levels/buildings/floodfills/LabelGrid.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Geometry.h"

class b2Body;

namespace quakemor {

class Camera;
class Explosion;
class Level;

// One building: the brick placements of one group of boxes on a single static body. It takes
// hit bricks off, lets the pieces cut off from the ground fall as new loose bodies, collapses
// when few bricks are left, shakes, and tells the walk where its bricks near the monster lie.
class Building {
public:
    static constexpr double NEAR_MONSTER = 256.0; ///< px: bricks closer than this hold the walk back
    static constexpr double NO_NEAR_BRICK = 9999999999.0;
    static constexpr int COLLAPSE_AT = 30;        ///< bricks left, levels 1 to 7
    static constexpr int COLLAPSE_AT_LATE = 20;   ///< from level 8
    static constexpr int LATE_LEVEL = 8;

    /// A building of no group and no body, its bricks added by hand (tests of the grid).
    Building() = default;
    /// Makes the building from the brick and basement placements inside the group's boxes.
    Building(Level& owner, const std::vector<platform::Rect>& rectangles);
    ~Building();
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    void checkBricksDestroyAsapFlags();
    void checkExplosionIntersection(const Explosion& explosion);
    void checkDamages();
    void update();
    void updateScreenPosition(const Camera& camera);
    void destroyBuilding();

    /// Where each brick it was made with stands, by slot: its body never moves, so they are
    /// read once, and read from here without touching the bricks. Empty for a building whose
    /// bricks were added by hand.
    struct BrickPlace {
        platform::Point centre;
        GridCell cell;
    };
    const std::vector<BrickPlace>& brickPlaces() const { return brickPlaces_; }

    /// The item index for n bricks lost in one frame (0: none).
    [[nodiscard]] static int LossIndex(int lost);

    Level* level = nullptr;
    b2Body* body = nullptr;
    std::vector<std::unique_ptr<Brick>> bricks; ///< emptied slots stay
    std::vector<platform::Point> removedBricksScaledCoordinates;
    bool floodFillFlag = false;
    platform::DisplayContainerPtr basementSprite;
    double xPos = 0.0; ///< where the basement container is drawn
    double yPos = 0.0;
    int lastBricksAmount = 0;
    double averageBricksXPos = 0.0;
    b2Vec2 mediumPosition{0.0f, 0.0f}; ///< metres: mean centre of this frame's hit bricks
    std::vector<platform::Rect> parts;
    double shakeTimer = 0.0;
    int shakeIndex = 0;
    static constexpr std::array<int, 8> shiftValues{-2, -3, -2, 0, 2, 3, 2, 0};

private:
    platform::Rect bricksBounds_; // the boxes of the bricks it was made with, px
    std::vector<BrickPlace> brickPlaces_;
    // Where the bricks were last placed on screen from: the body never moves, so while the
    // camera and the shake stand still no brick's place changes.
    bool placed_ = false;
    double placedCameraX_ = 0.0;
    double placedCameraY_ = 0.0;
    double placedShift_ = 0.0;
    void cutOffPieces();
    void takeOff(Brick& brick);
    void collapse();
    int slotAt(const GridCell& cell, const std::vector<std::pair<int, int>>& byCell, int columns) const;
};

} // namespace quakemor
