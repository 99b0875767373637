/*
 * Ties one physics fixture to its sprite and to a record of energy, material and decoration. Hits
 * and blasts lower the energy and set hitFlag, which the owner of the brick reads to take it off.
 * Taking off is done in order: remove() pays out points, quake and explosion from the record and
 * destroys the fixture, then destroyBrick() drops sprite, record and links. Drawing follows the
 * body and is skipped while neither body, camera nor shift has changed.
 */
#include "levels/buildings/Brick.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LayoutElement.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/decorations/DecorationsManager.h"
#include "levels/decorations/LevelDecoration.h"
#include "levels/destructions/Explosion.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/core/Numbers.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr int DESTROYED_BRICK_POINTS = 10;
constexpr double DESTROYED_BRICK_QUAKE = 0.05;
constexpr double BIG_HIT_ENERGY = 2.0;
constexpr double DAMAGED_BELOW = 1.5; ///< energy under which frame 2 shows
} // namespace

Brick::Brick(Level& owner, const LayoutElement& placed, b2Fixture* brickFixture, std::unique_ptr<Properties> record)
{
    init(owner, placed.symbol, placed.width, brickFixture, std::move(record));
}

// Only the class name and the width of the copied clip are read; the brick gets a sprite of its
// own.
Brick::Brick(Level& owner, const platform::Clip& copied, b2Fixture* brickFixture, std::unique_ptr<Properties> record)
{
    init(owner, copied.className(), copied.width(), brickFixture, std::move(record));
}

Brick::~Brick()
{
    if (prop && prop->owner == this) {
        prop->owner = nullptr;
    }
}

void Brick::init(Level& owner, std::string_view symbolName, double clipWidth, b2Fixture* brickFixture,
                 std::unique_ptr<Properties> record)
{
    level = &owner;
    fixture = brickFixture;
    symbol_ = BricksCreator::FindSymbol(symbolName);
    sprite = BricksCreator::SpriteFor(symbol_);
    if (Utils::world) {
        Utils::world->addChild(sprite);
    }
    // A brick without a given record gets a default one, so it starts with a record in either
    // case.
    prop = record ? std::move(record) : std::make_unique<Properties>();
    prop->owner = this;
    refreshSpriteAccordingToProperties();
    SIZE = platform::truncateToInt(clipWidth);
    if (fixture != nullptr) {
        // The fixture is handed a plain pointer to the record, and destroyBrick() destroys the
        // fixture before it frees the record.
        Properties::Attach(*fixture, prop.get());
        // A triangle is drawn at the centre of the cell it half fills: the middle of its long
        // side, kept in the body's frame so it holds at any angle (the engine may reorder vertices).
        if (symbol_ != nullptr && BricksCreator::IsTriangle(symbol_->shape) &&
            fixture->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
            // Starting at -1 lets the first edge win, and the modulo closes the outline from the
            // last corner to the first. With legs of 16 the squared lengths are 256, 256 and 512,
            // so the middle of the slanted side is kept.
            float longest = -1.0f;
            for (int i = 0; i < polygon->m_count; ++i) {
                const b2Vec2& a = polygon->m_vertices[i];
                const b2Vec2& b = polygon->m_vertices[(i + 1) % polygon->m_count];
                const float length = (b - a).LengthSquared();
                if (length > longest) {
                    longest = length;
                    localDrawPoint_ = 0.5f * (a + b);
                }
            }
            drawAtLocalPoint_ = true;
        }
        // On a static body the centre is computed once and reused. Moving that body or changing
        // its type later would leave the stored centre behind.
        onStaticBody_ = fixture->GetBody()->GetType() == b2_staticBody;
        staticCentre_ = platform::fixtureCentre(*fixture);
    }
}

// Without a fixture this gives the default point, which cannot be told from a real place, so check
// the fixture first.
platform::Point Brick::centre() const
{
    if (fixture == nullptr) {
        return {};
    }
    return onStaticBody_ ? staticCentre_ : platform::fixtureCentre(*fixture);
}

// The box as it would be with the body at its present position but at angle 0.
platform::Rect Brick::unturnedBox() const
{
    if (fixture == nullptr) {
        return {};
    }
    return platform::fixtureBox(*fixture, b2Transform(fixture->GetBody()->GetPosition(), b2Rot(0.0f)));
}

platform::Point Brick::unturnedCentre() const
{
    const platform::Rect box = unturnedBox();
    return {box.x + box.width / 2.0, box.y + box.height / 2.0};
}

// Energy 1.5 still shows frame 1, and 1.4 shows frame 2. The remembered frame spares the sprite
// when nothing changes, so code that sets the sprite's frame directly would go unnoticed here.
void Brick::refreshSpriteAccordingToProperties()
{
    const int frame = prop && prop->energy < DAMAGED_BELOW ? 2 : 1;
    if (!sprite || frame == shownFrame_) {
        return;
    }
    if (sprite->currentFrame() != frame) {
        sprite->gotoAndStop(frame);
    }
    shownFrame_ = frame;
}

void Brick::update()
{
    // The frame follows the energy where it changes (a big hit, a blast), not here: a street's
    // thousand records need not be read every frame.
    doNotCheckExplosionNextCycle = false;
}

void Brick::checkBricksDestroyAsapFlags()
{
    if (hitAsapFlag) {
        bigDamage();
        // Spares the brick from blasts until the next update() clears the flag.
        doNotCheckExplosionNextCycle = true;
    }
    hitAsapFlag = false;
}

// Needs the sprite, record and fixture, so it has to run before the brick is taken off.
void Brick::spawnDebris()
{
    if (level == nullptr || !level->particlesManager) {
        return;
    }
    const platform::Point at = centre();
    level->particlesManager->createDebrisParticles(sprite, at.x, at.y, prop.get());
    level->particlesManager->createBrickSmoke(sprite, at.x, at.y);
}

// Takes 2 energy and marks the brick as hit even if some is left: from 3 it drops to 1, shows
// frame 2 and comes loose. Metal and diamond lose nothing and are not marked, but a decoration on
// them is damaged all the same.
void Brick::bigDamage()
{
    if (!prop) {
        return;
    }
    if (!prop->isMetal && !prop->isDiamond) {
        prop->energy -= BIG_HIT_ENERGY;
        hitFlag = true;
        if (prop->isStone || prop->isWood || prop->isGlass) {
            spawnDebris();
        }
    }
    if (prop->decoration != nullptr) {
        prop->decoration->damage();
    }
    refreshSpriteAccordingToProperties();
}

void Brick::smallDamage()
{
    if (prop && prop->decoration != nullptr) {
        prop->decoration->damage();
    }
}

// A brick is reached when its centre lies in the small radius; true means reached, not destroyed.
// With energy 3 a blast of 2 leaves 1 and the brick stays in place. With energy 2 it falls to 0,
// and bigDamage() then marks it as hit.
bool Brick::checkExplosionIntersection(const Explosion& explosion)
{
    if (doNotCheckExplosionNextCycle || fixture == nullptr) {
        return false;
    }
    // The place first: most bricks of a building are out of reach, and their records need not be read.
    const platform::Point at = centre();
    if (!Utils::CircleHitTest({static_cast<double>(explosion.origin.x), static_cast<double>(explosion.origin.y)},
                              explosion.smallRadius, {at.x, at.y}) ||
        !prop || prop->isMetal) {
        return false;
    }
    prop->energy -= explosion.energy;
    if (prop->energy <= 0.0) {
        bigDamage();
    } else if (prop->isGlass) {
        spawnDebris(); // the crack of a pane that holds
    }
    refreshSpriteAccordingToProperties();
    return true;
}

// Points, quake and sound or explosion come only at energy 0 or below, so a brick that just moves
// to a chunk pays nothing. A second call finds no fixture and returns, so nothing is paid twice.
// Box2D does not allow fixtures to be destroyed during a world step, so call this outside contact
// callbacks.
void Brick::remove(b2Body* body, double angle)
{
    if (fixture == nullptr || body == nullptr) {
        return;
    }
    if (prop && prop->energy <= 0.0 && level != nullptr) {
        if (prop->isExplosive) {
            // Where the brick is in the world: its place on the unturned body, turned back.
            const platform::Point c = unturnedCentre();
            const platform::Point o = platform::toPixels(body->GetPosition());
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            // Turns the offset from the body's origin by the body's angle: (16, 0) at 90 degrees
            // becomes (0, 16).
            const double wx = o.x + cosine * (c.x - o.x) - sine * (c.y - o.y);
            const double wy = o.y + sine * (c.x - o.x) + cosine * (c.y - o.y);
            if (level->explosionsManager) {
                // Looked up once and compared by address, so it relies on FindSymbol returning the
                // same object for a name each time. Other explosive bricks get the big blast.
                static const BrickSymbol* const smallTnt = BricksCreator::FindSymbol("TntSmallBrick");
                if (symbol_ == smallTnt) {
                    level->explosionsManager->createTntExplosion(wx, wy);
                } else {
                    level->explosionsManager->createBigTntExplosion(wx, wy);
                }
            }
        } else {
            SoundSystem::PlaySound("smallExplosion");
        }
        Utils::AddPoints(DESTROYED_BRICK_POINTS);
        if (level->camera) {
            level->camera->increaseQuake(DESTROYED_BRICK_QUAKE);
        }
        if (level->buildingsManager) {
            ++level->buildingsManager->bricksDestroyed;
        }
    }
    body->DestroyFixture(fixture);
    // Box2D has freed the fixture by now, and the cleared pointer and the flag keep destroyBrick()
    // from destroying it again.
    fixture = nullptr;
    fixtureDestroyed = true;
}

// Pays out nothing, so a brick shot to pieces must pass through remove() first, while its record
// still exists. Without that call the fixture is destroyed here. A repeated call finds all links
// cleared and does nothing.
void Brick::destroyBrick()
{
    if (sprite) {
        sprite->removeFromParent();
        sprite.reset();
    }
    if (fixture != nullptr && !fixtureDestroyed) {
        fixture->GetBody()->DestroyFixture(fixture);
        fixtureDestroyed = true;
    }
    fixture = nullptr;
    if (prop) {
        // The link is cut on both sides before the record is freed, so the decoration is not left
        // naming this brick.
        if (prop->decoration != nullptr) {
            prop->decoration->brick = nullptr;
            prop->decoration = nullptr;
        }
        prop->owner = nullptr;
        prop.reset();
    }
    // A decoration made over one already welded here names this brick too, though the link
    // names only the later one: none may name it once it is gone.
    if (level != nullptr && level->decorationsManager) {
        level->decorationsManager->forgetBrick(*this);
    }
    level = nullptr;
}

// The bricks go before the body, because each may still reach its body through its fixture, and
// Box2D frees the fixtures along with the body. The slots stay in the vector as null.
void Brick::DestroyAll(std::vector<std::unique_ptr<Brick>>& bricks, b2Body*& body)
{
    for (auto& brick : bricks) {
        if (brick) {
            brick->destroyBrick();
            brick.reset();
        }
    }
    platform::destroyBody(Utils::m_world, body);
}

// Index 0 lies beneath the other children of the world.
void Brick::setSpriteBack()
{
    if (sprite && Utils::world) {
        Utils::world->addChildAt(sprite, 0);
    }
}

void Brick::updateScreenPosition(const Camera& camera, double shift)
{
    lastShiftX = shift;
    if (!sprite || fixture == nullptr) {
        return;
    }
    const b2Body* body = fixture->GetBody();
    const Placed now{body->GetPosition(), body->GetAngle(), camera.x(), camera.y(), shift, sprite.get()};
    // Exact comparison is enough: a resting body keeps the same values, and any difference just
    // places the sprite again. The sprite is compared too, so a new one is placed even if nothing
    // moved.
    if (now.sprite == placed_.sprite && now.bodyAt == placed_.bodyAt && now.bodyAngle == placed_.bodyAngle &&
        now.cameraX == placed_.cameraX && now.cameraY == placed_.cameraY && now.shift == placed_.shift) {
        return;
    }
    placed_ = now;
    // A triangle follows its stored point through the body's turn, while other shapes use the
    // fixture's centre.
    const platform::Point at =
        drawAtLocalPoint_ ? platform::toPixels(body->GetWorldPoint(localDrawPoint_)) : centre();
    // The physics' single precision puts neighbouring bricks' shared edge a last bit apart, which
    // at some scales rounds them to different pixels: a line of backdrop between them. Snapped
    // to 1/256 px, bricks on the lattice meet exactly.
    const auto snapped = [](double pixels) { return std::round(pixels * 256.0) / 256.0; };
    // Snapping comes before the camera is subtracted, so neighbours round alike wherever the view
    // is: 99.9999 and 100.0001 both become 100.
    sprite->x = snapped(at.x) - camera.x() + shift;
    sprite->y = snapped(at.y) - camera.y();
    sprite->rotation = body->GetAngle() * 180.0 / std::numbers::pi;
}

} // namespace quakemor
