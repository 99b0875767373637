/*
 * Ties a clip and a dynamic body to the building brick found under a layout point, and keeps the
 * two together until damage or teardown. The constructor finds the brick, registers itself with
 * the brick's prop and welds the body on. From then on the physics moves the body, and the draw
 * pass copies its place and angle to the clip, adding the brick's shake. Damage cuts the weld and
 * the link to the brick but leaves the body in the world to fall. The brick and level pointers are
 * borrowed, so both links are cleared when either side goes.
 */
#include "levels/decorations/LevelDecoration.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "Utils.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/decorations/DecorationKind.h"
#include "levels/decorations/DecorationsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr double STILL_ANGLE = 10.0;  ///< degrees, rounded
constexpr double STILL_OFFSET = 5.0;  ///< px each way
constexpr double NOMINAL_VIEW_WIDTH = 320.0;
} // namespace

LevelDecoration::LevelDecoration(Level& owner, double x, double y, DecorationType type)
    : xPos(x), yPos(y), level(&owner)
{
    // The search uses the layout point, before a kind moves its body.
    brick = FindBrick(owner, {xPos, yPos});
    if (brick != nullptr && brick->prop) {
        brick->prop->decoration = this;
    }
    build(DecorationKind::For(type));
}

LevelDecoration::~LevelDecoration() { destroyLevelDecoration(); }

// Returns the first match in building and brick order, or null. A decoration without a brick is
// still built, but weld() then leaves it loose.
Brick* LevelDecoration::FindBrick(const Level& level, platform::Point point)
{
    if (!level.buildingsManager) {
        return nullptr;
    }
    for (const auto& building : level.buildingsManager->buildings) {
        if (!building) {
            continue;
        }
        for (const auto& candidate : building->bricks) {
            // The engine's box: a triangle's empty corner still counts as its brick.
            if (candidate && candidate->fixture != nullptr &&
                platform::fixtureBox(*candidate->fixture).contains(point)) {
                return candidate.get();
            }
        }
    }
    return nullptr;
}

void LevelDecoration::build(const DecorationKind& kind)
{
    APPLY_SHIFT = kind.applyShift;
    // yPos becomes the body's own height, which sitsUndisturbed() compares against. With a rise of
    // 36, a layout y of 200 becomes 164; comparing with 200 would count the decoration as
    // disturbed from the start.
    yPos -= kind.bodyRise;
    levelDecorationSprite = platform::ArtCatalogue::Create(kind.className);
    if (Utils::world) {
        Utils::world->addChild(levelDecorationSprite);
    }
    body = platform::createBody(Utils::m_world,
                                {.type = b2_dynamicBody, .position = platform::toMetres(platform::Point{xPos, yPos})});
    const platform::FixtureDef material{.density = static_cast<float>(DENSITY),
                                        .restitution = static_cast<float>(RESTITUTION),
                                        .categoryBits = CATEGORY,
                                        .maskBits = CATEGORY};
    // A circle sits on the body origin; centreY shifts boxes alone.
    if (kind.shape == DecorationKind::Shape::Circle) {
        fixture = platform::createFixture(*body, platform::circleShape(kind.halfWidth), material);
    } else {
        fixture = platform::createFixture(*body, platform::boxShape(kind.halfWidth, kind.halfHeight, {0.0, kind.centreY}),
                                          material);
    }
    weld();
}

void LevelDecoration::weld()
{
    if (brick == nullptr || brick->fixture == nullptr || body == nullptr) {
        return;
    }
    // Anchored at the brick's centre, so the decoration keeps its placed offset and angle.
    joint = platform::createRevoluteJoint(Utils::m_world, *body, *brick->fixture->GetBody(),
                                          {.anchor = platform::toMetres(platform::fixtureCentre(*brick->fixture)),
                                           .enableLimit = true});
    if (level != nullptr && level->levelPhysics) {
        // Box2D destroys a body's joints along with the body, so the listener is given the address
        // of the pointer, not just the joint. This object must stay at the same address while it
        // is watched.
        level->levelPhysics->jointListener.watch(joint, &joint);
    }
}

void LevelDecoration::releaseJoint()
{
    // The listener drops the address first, so it holds no pointer into this object once the joint
    // is gone.
    if (level != nullptr && level->levelPhysics) {
        level->levelPhysics->jointListener.forget(&joint);
    }
    platform::destroyJoint(Utils::m_world, joint);
}

void LevelDecoration::damage()
{
    // The push and the count happen once: later calls find no brick. Clearing it also stops
    // redefineJoint() from welding a knocked-off decoration back on.
    if (brick != nullptr) {
        if (brick->prop && brick->prop->decoration == this) {
            brick->prop->decoration = nullptr;
        }
        brick = nullptr;
        if (body != nullptr) {
            const double a = platform::Random::Next() * 2.0 * std::numbers::pi;
            // The impulse acts at the body origin, so a box whose centre lies off the origin is
            // set spinning as well.
            body->ApplyLinearImpulse(b2Vec2(static_cast<float>(RELEASE_PUSH * std::sin(a)),
                                            static_cast<float>(RELEASE_PUSH * std::cos(a))),
                                     body->GetPosition(), true);
        }
        if (level != nullptr && level->decorationsManager) {
            ++level->decorationsManager->decorationsReleased;
        }
    }
    releaseJoint();
}

void LevelDecoration::redefineJoint()
{
    // The old weld may already have gone with its body (a block that split apart).
    releaseJoint();
    weld();
}

void LevelDecoration::forgetBrick(const Brick& gone)
{
    // The weld is left alone here, and shiftX keeps the last value read from the brick.
    if (brick == &gone) {
        brick = nullptr;
    }
}

void LevelDecoration::updateScreenPosition(const Camera& camera)
{
    if (brick != nullptr) {
        shiftX = brick->lastShiftX;
    }
    if (levelDecorationSprite && body != nullptr) {
        const platform::Point at = platform::toPixels(body->GetPosition());
        levelDecorationSprite->x = platform::roundHalfUp(at.x) - camera.x() + (APPLY_SHIFT ? xShift_delay2 : shiftX);
        levelDecorationSprite->y = platform::roundHalfUp(at.y) - camera.y();
        levelDecorationSprite->rotation = body->GetAngle() * 180.0 / std::numbers::pi;
        if (Utils::world) {
            // Moves the clip in front of the world's other children, so among decorations the one
            // drawn last ends up on top.
            Utils::world->setChildIndex(levelDecorationSprite.get(), Utils::world->numChildren() - 1);
        }
    }
    // The order matters: delay2 must take the old delay1 before it is overwritten. With shifts of
    // 3, 5 and 7 on three draws, the third draw uses 3; swapped, it would use 5.
    xShift_delay2 = xShift_delay1;
    xShift_delay1 = shiftX;
}

void LevelDecoration::destroyLevelDecoration()
{
    // A null level marks the teardown as done, so an explicit call followed by the destructor does
    // the work once.
    if (level == nullptr) {
        return;
    }
    // The joint goes before the body, which would otherwise take it along, and while level is
    // still set, since the listener is reached through it.
    releaseJoint();
    platform::destroyBody(Utils::m_world, body);
    // Box2D frees fixtures with their body, so this pointer is already dangling.
    fixture = nullptr;
    if (levelDecorationSprite) {
        levelDecorationSprite->removeFromParent();
        levelDecorationSprite.reset();
    }
    // The brick must never reach a decoration that is gone.
    if (brick != nullptr && brick->prop && brick->prop->decoration == this) {
        brick->prop->decoration = nullptr;
    }
    brick = nullptr;
    level = nullptr;
}

void LevelDecoration::SetRunning(const platform::ClipPtr& clip, bool running)
{
    if (!clip) {
        return;
    }
    if (running) {
        clip->play();
    } else {
        clip->stop();
    }
}

platform::ClipPtr LevelDecoration::gfxHandle() const
{
    return levelDecorationSprite ? levelDecorationSprite->clip("gfxHandle") : nullptr;
}

bool LevelDecoration::sitsUndisturbed() const
{
    if (body == nullptr) {
        return false;
    }
    // The angle is not wrapped, so a body that has turned a full circle counts as disturbed. The
    // angle is rounded before the test but the offsets are not: 9.4 degrees passes, and so does
    // 4.9 px.
    const double angle = platform::roundHalfUp(body->GetAngle() * 180.0 / std::numbers::pi);
    const platform::Point at = platform::toPixels(body->GetPosition());
    return std::abs(angle) < STILL_ANGLE && std::abs(at.x - xPos) < STILL_OFFSET && std::abs(at.y - yPos) < STILL_OFFSET;
}

bool LevelDecoration::inFiringWindow() const
{
    // There is no left bound, so a decoration the view has passed still counts. With the camera at
    // 100, an xPos of 419 is inside and 420 is not.
    return level != nullptr && level->camera && xPos < level->camera->x() + NOMINAL_VIEW_WIDTH;
}

platform::Point LevelDecoration::bodyCentre() const
{
    // This is the body origin, without the centreY of a box; with no body it falls back to the
    // placed point.
    return body != nullptr ? platform::toPixels(body->GetPosition()) : platform::Point{xPos, yPos};
}

} // namespace quakemor
