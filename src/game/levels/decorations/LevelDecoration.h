#pragma once

#include <cstdint>

#include "levels/decorations/DecorationType.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

class b2Body;
class b2Fixture;
class b2RevoluteJoint;

namespace quakemor {

class Brick;
class Camera;
class Level;
struct DecorationKind;

// A small prop on a building's face: a dynamic body welded to the building brick under its
// point, drawn with that brick's shake, knocked off when the brick takes damage and then left
// lying where it lands until the level ends. The decoration and its brick name each other
// (`brick` here, `decoration` in the brick's record); either side clears both when it goes.
class LevelDecoration {
public:
    static constexpr double DENSITY = 1.0;
    static constexpr double RESTITUTION = 0.1;
    /// Its collision layer and its mask: it meets the collision boxes, other decorations, the
    /// bricks of loose blocks and enemies once hit, and passes through everything else.
    static constexpr std::uint16_t CATEGORY = 4;
    static constexpr double RELEASE_PUSH = 2.0; ///< kg m/s, in a random direction

    /// Finds and links the brick under (x, y), then makes the kind's clip, body and weld.
    LevelDecoration(Level& owner, double x, double y, DecorationType type);
    virtual ~LevelDecoration();
    LevelDecoration(const LevelDecoration&) = delete;
    LevelDecoration& operator=(const LevelDecoration&) = delete;

    /// The first building brick, in creation order, whose fixture box holds the point
    /// (left and top edges in, right and bottom out); null when there is none. Loose
    /// blocks and tiles are never searched.
    static Brick* FindBrick(const Level& level, platform::Point point);

    virtual void update() {}
    /// The brick under it took damage: unlinks, pushes and lets go of the weld.
    virtual void damage();
    /// `brick` now names the brick's rebuilt copy: welds to that brick's new body instead.
    void redefineJoint();
    /// Its brick is going: it no longer names it (the weld, if any, stays with the body).
    void forgetBrick(const Brick& gone);
    /// Draws the clip from the body, with the brick's shake, on top of the world layer.
    void updateScreenPosition(const Camera& camera);
    virtual void stopSprite() {}
    virtual void playSprite() {}
    /// Destroys the weld if still there, the body and the clip, and unlinks the brick.
    void destroyLevelDecoration();

    double xPos; ///< world px; the point it was welded at, never moved afterwards
    double yPos;
    Level* level;
    platform::ClipPtr levelDecorationSprite;
    Brick* brick = nullptr; ///< not owned; null once knocked off or its brick is gone
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    b2RevoluteJoint* joint = nullptr; ///< the weld, or null
    double shiftX = 0.0; ///< px: the brick's shake at the latest draw
    double xShift_delay1 = 0.0; ///< shiftX one draw earlier
    double xShift_delay2 = 0.0; ///< and two draws earlier
    bool APPLY_SHIFT = true;

protected:
    /// Stops or plays the clip, if there is one: the pause and resume of a kind that animates.
    static void SetRunning(const platform::ClipPtr& clip, bool running);
    /// The named child `gfxHandle` of the clip, or null.
    platform::ClipPtr gfxHandle() const;
    /// The body has kept its place and angle since the weld: under 10 degrees, 5 px each way.
    bool sitsUndisturbed() const;
    /// The view has reached the point: it lies left of the camera's x + 320, the nominal view.
    bool inFiringWindow() const;
    /// The body's centre, px.
    platform::Point bodyCentre() const;

private:
    void build(const DecorationKind& kind);
    void weld();
    void releaseJoint();
};

} // namespace quakemor
