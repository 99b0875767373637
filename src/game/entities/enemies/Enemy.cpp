/*
 * Carries an enemy from its birth point through body, motion and pending hit to teardown. An
 * update runs the behaviour first, adds the velocities to the position, then settles who leads:
 * before PHYSICS_ENABLED the position is written to the body, afterwards the body's place
 * overwrites the position. Fixtures need createBody first, and each gets a record in records_ that
 * has to outlive it. Once destroyEnemy has run, level is null.
 */
#include "entities/enemies/Enemy.h"

#include <cmath>
#include <numbers>

#include "Utils.h"
#include "entities/enemies/behaviours/EnemyBehaviour.h"
#include "entities/enemies/behaviours/EnemyStates.h"
#include "levels/Camera.h"
#include "levels/buildings/Properties.h"
#include "platform/core/Numbers.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr float RESTITUTION = 0.2f;

// Truncated, shifted, truncated again; a shift that is not a number puts the enemy at 0.
double birthX(double x, const EnemyData* data)
{
    const double shift = data != nullptr ? data->xShift : 0.0;
    // Both truncations count: x 100.7 with shift 12.5 gives 100 + 12.5, so 112, where a single
    // truncation of the sum 113.2 would give 113.
    return platform::truncateToInt(platform::truncateToInt(x) + shift);
}
} // namespace

// The base is initialised before eData, so birthX still reads the record through `data` before it
// is moved away.
Enemy::Enemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : Entity(&owner, birthX(x, data.get()), platform::truncateToInt(y)), eData(std::move(data))
{
    facingRight = false;
}

Enemy::~Enemy() { destroyEnemy(); }

void Enemy::attachBehaviour() { behaviour = EnemyStates::GetBehaviour(*level, *this); }

void Enemy::update()
{
    if (behaviour) {
        behaviour->update();
    }
    xPos += xVel;
    yPos += yVel;
    xVel *= xFriction;
    yVel *= yFriction;
    if (body == nullptr) {
        return;
    }
    if (PHYSICS_ENABLED) {
        const b2Vec2 position = body->GetPosition();
        xPos = platform::toPixels(position.x);
        yPos = platform::toPixels(position.y);
    } else {
        // Whatever the last step did to the body, its own motion decides where it is.
        body->SetTransform(b2Vec2(platform::toMetres(xPos), platform::toMetres(yPos)), body->GetAngle());
        // Speed picked up from gravity or contacts is dropped here, or it would build up from step
        // to step and push the body off its course.
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

void Enemy::updateScreenPosition(const Camera& camera)
{
    Entity::updateScreenPosition(camera);
    if (entitySprite && body != nullptr) {
        entitySprite->rotation = static_cast<double>(body->GetAngle()) * 180.0 / std::numbers::pi;
    }
}

void Enemy::setCollidingFixtures()
{
    b2Filter filter;
    // Box2D asks both fixtures' filters, so with all bits set here the other fixture needs just
    // one category bit and one mask bit to collide.
    filter.categoryBits = 0xFFFF;
    filter.maskBits = 0xFFFF;
    filter.groupIndex = 0;
    for (b2Fixture* fixture : fixtures) {
        fixture->SetFilterData(filter);
    }
}

void Enemy::dispatchHit()
{
    // Sets flags and leaves the body alone, because Box2D locks its world while a step reports
    // contacts.
    hitAsap = true;
    ALIVE = false;
}

void Enemy::destroyEnemy()
{
    if (entitySprite) {
        entitySprite->removeFromParent();
        entitySprite.reset();
    }
    if (behaviour) {
        behaviour->destroyEnemyBehaviour();
        behaviour.reset();
    }
    fixtures.clear();
    platform::destroyBody(Utils::m_world, body);
    // The fixtures point at these records, so they are freed after the body and its fixtures are
    // gone.
    records_.clear();
    if (eData) {
        eData->destroyEnemyData();
        eData.reset();
    }
    level = nullptr;
}

void Enemy::createBody()
{
    platform::BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = b2Vec2(platform::toMetres(xPos), platform::toMetres(yPos));
    body = platform::createBody(Utils::m_world, definition);
}

b2Fixture* Enemy::addFixture(const b2Shape& shape, double density, std::uint16_t category, std::uint16_t mask)
{
    if (body == nullptr) {
        return nullptr;
    }
    platform::FixtureDef definition;
    definition.density = static_cast<float>(density);
    definition.restitution = RESTITUTION;
    definition.categoryBits = category;
    definition.maskBits = mask;
    b2Fixture* fixture = platform::createFixture(*body, shape, definition);
    auto record = std::make_unique<Properties>();
    record->isEnemy = true;
    // The fixture gets a plain pointer. Moving the unique_ptr into records_, or growing that
    // vector, leaves the record itself at the same address.
    Properties::Attach(*fixture, record.get());
    records_.push_back(std::move(record));
    fixtures.push_back(fixture);
    return fixture;
}

b2Fixture* Enemy::addBox(double halfWidth, double halfHeight, double offsetX, double offsetY, double density,
                         std::uint16_t category, std::uint16_t mask)
{
    return addFixture(platform::boxShape(halfWidth, halfHeight, {offsetX, offsetY}), density, category, mask);
}

b2Fixture* Enemy::addCircle(double radius, double offsetX, double offsetY, double density, std::uint16_t category,
                            std::uint16_t mask)
{
    return addFixture(platform::circleShape(radius, {offsetX, offsetY}), density, category, mask);
}

} // namespace quakemor
