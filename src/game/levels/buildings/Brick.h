#pragma once

#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "levels/buildings/Properties.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

class b2Body;
class b2Fixture;

namespace quakemor {

class Camera;
class Explosion;
class Level;
struct BrickSymbol;
struct LayoutElement;

// One brick of the city: a fixture on its parent body (a building's, a block's or a tile's),
// its own sprite and its record. It takes big hits and explosion damage, shows frame 2 once
// weakened, and when its owner takes it off with no energy left it explodes or crumbles and
// scores. It never changes body: a piece that moves on is rebuilt as new bricks.
class Brick {
public:
    /// A brick on no body and drawn by nobody (tests of the grid and the lookup).
    Brick() = default;
    /// A brick of a placed layout element, for a fixture that already exists.
    Brick(Level& owner, const LayoutElement& placed, b2Fixture* brickFixture, std::unique_ptr<Properties> record);
    /// A rebuilt brick, from the copied sprite of the brick it replaces.
    Brick(Level& owner, const platform::Clip& copied, b2Fixture* brickFixture, std::unique_ptr<Properties> record);
    ~Brick();
    Brick(const Brick&) = delete;
    Brick& operator=(const Brick&) = delete;

    void update();
    /// The asap pass: a requested big hit is taken now, and this frame's explosion passes it by.
    void checkBricksDestroyAsapFlags();
    /// Whether the explosion reached the brick; it loses the explosion's energy if so.
    bool checkExplosionIntersection(const Explosion& explosion);
    /// A direct hit: -2 and flagged to leave its body (metal and diamond keep everything);
    /// a welded decoration is knocked off whatever the material.
    void bigDamage();
    /// Passes a light touch on to the welded decoration; the brick itself keeps its energy.
    void smallDamage();
    /// Takes the brick off its parent body; with no energy left it counts as destroyed first.
    /// `angle` is the body's real angle (the brick's place is read as if the body were at 0).
    void remove(b2Body* body, double angle = 0.0);
    /// Releases the sprite, the fixture (if still there) and the links; no points.
    void destroyBrick();
    /// An owner's teardown (a building's, a block's, a tile's): destroys every brick of the
    /// slots, emptying them, then the body they stood on.
    static void DestroyAll(std::vector<std::unique_ptr<Brick>>& bricks, b2Body*& body);
    void setSpriteBack();
    void updateScreenPosition(const Camera& camera, double shift = 0.0);
    void refreshSpriteAccordingToProperties();

    /// The centre of the fixture's box, px.
    double getXPos() const { return centre().x; }
    double getYPos() const { return centre().y; }
    platform::Point centre() const;
    /// The fixture's box and its centre as if the body stood at angle 0 about its origin, px.
    /// Read without turning the body: turning it would move every fixture in the broad-phase.
    platform::Rect unturnedBox() const;
    platform::Point unturnedCentre() const;
    /// The catalogue entry of the brick's symbol; null for a brick of no symbol.
    const BrickSymbol* symbol() const { return symbol_; }

    Level* level = nullptr;
    b2Fixture* fixture = nullptr; ///< null once the brick is destroyed
    platform::ClipPtr sprite;
    bool hitAsapFlag = false;   ///< a big hit requested from outside, taken by the next asap pass
    bool hitFlag = false;       ///< took a big hit: its owner takes it off in the damage pass; never cleared
    bool doNotCheckExplosionNextCycle = false;
    bool destroyAfterBlockFloodFill = false; ///< blocks only
    int SIZE = 16;                           ///< px width of the clip it was made from: 16 or 32
    std::unique_ptr<Properties> prop;        ///< also the fixture's user data
    bool fixtureDestroyed = false;
    double lastShiftX = 0.0; ///< the building's shake offset it was last drawn with

private:
    void init(Level& owner, std::string_view symbolName, double clipWidth, b2Fixture* brickFixture,
              std::unique_ptr<Properties> record);
    void spawnDebris();

    const BrickSymbol* symbol_ = nullptr;
    b2Vec2 localDrawPoint_{0.0f, 0.0f}; ///< a triangle's cell centre in its body's frame, metres
    bool drawAtLocalPoint_ = false;
    // A building's body never moves, so its bricks' centres are read once.
    bool onStaticBody_ = false;
    platform::Point staticCentre_;
    int shownFrame_ = 0; // the sprite's frame as last set, read without touching the sprite
    // What the sprite was last placed from: a piece at rest under a still camera is not
    // placed again (its box need not be worked out each frame).
    struct Placed {
        b2Vec2 bodyAt{0.0f, 0.0f};
        float bodyAngle = 0.0f;
        double cameraX = 0.0;
        double cameraY = 0.0;
        double shift = 0.0;
        const platform::Clip* sprite = nullptr;
    };
    Placed placed_;
};

} // namespace quakemor
