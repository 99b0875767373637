#include "entities/Hero.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {

constexpr double TRUNK_HALF_WIDTH = 20.0;
constexpr double TRUNK_HALF_HEIGHT = 40.0;
constexpr double FIST_HALF_SIZE = 8.0;

// Kinematic: the stand-in moves itself and pushes nothing.
b2Body* kinematicBox(double x, double y, double halfWidth, double halfHeight)
{
    b2BodyDef definition;
    definition.type = b2_kinematicBody;
    definition.position = platform::toMetres(platform::Point{x, y});
    b2Body* body = Utils::m_world->CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(platform::toMetres(halfWidth), platform::toMetres(halfHeight));
    body->CreateFixture(&shape, 1.0f);
    return body;
}

double trunkHeight(double x) { return 224.0 + std::abs(std::sin(x / 32.0) * 8.0); }

} // namespace

Hero::Hero(Level& owner, double x, double y) : level(&owner), xPos(x), yPos(y), maxXPos(x + 80.0)
{
    bodyBody = kinematicBox(x, y, TRUNK_HALF_WIDTH, TRUNK_HALF_HEIGHT);
    fistBody = kinematicBox(x + 72.0, y + 16.0, FIST_HALF_SIZE, FIST_HALF_SIZE);
    bodySprite_ = std::make_shared<platform::Shape>(TRUNK_HALF_WIDTH * 2.0, TRUNK_HALF_HEIGHT * 2.0, 0x3f8f4a);
    fistSprite_ = std::make_shared<platform::Shape>(FIST_HALF_SIZE * 2.0, FIST_HALF_SIZE * 2.0, 0x2c5f33);
    if (Utils::world) {
        Utils::world->addChild(bodySprite_);
        Utils::world->addChild(fistSprite_);
    }
}

Hero::~Hero() { destroyHero(); }

void Hero::update()
{
    ++brickDamageCounter;
    ++brickHitCounter;
    RAGE *= 0.998;
    if (RAGE < 0.5) {
        RAGE = 0.0;
    }
    if (bodyBody == nullptr) {
        return;
    }

    const bool walking = level->rightPressed;
    if (walking && !FREEZE) {
        xVel += 9.0;
    }
    xVel *= 0.89;
    if (std::abs(xVel) < 1.0 && !walking) {
        xVel = 0.0;
    }
    bodyBody->SetLinearVelocity(b2Vec2(static_cast<float>(xVel / 30.0), 0.0f));

    xPos = platform::toPixels(bodyBody->GetPosition().x);
    yPos = trunkHeight(xPos);
    maxXPos = std::max(maxXPos, xPos);
    if (xPos < maxXPos - 80.0) {
        xPos = maxXPos - 80.0;
        xVel = 0.0;
    }
    if (FREEZE) {
        xVel = 0.0;
        bodyBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        xPos = freezeAtX;
    }
    bodyBody->SetTransform(platform::toMetres(platform::Point{xPos, yPos}), 0.0f);

    platform::Point target{xPos + 72.0, yPos + 16.0};
    if (FIST_STATE == 0) {
        ++fist_punch_counter_2;
    } else {
        target = {punch_target_x, punch_target_y};
        if (++fist_punch_counter_1 >= 5) {
            FIST_STATE = 0;
            fist_punch_counter_2 = 0;
        }
    }
    // The stand-in's fist goes straight to its target; the real arm swings there.
    fistBody->SetTransform(platform::toMetres(target), 0.0f);
    fistBody->SetLinearVelocity(bodyBody->GetLinearVelocity());
}

void Hero::updateScreenPosition(const Camera& camera)
{
    if (bodyBody == nullptr) {
        return;
    }
    const platform::Point trunk = platform::toPixels(bodyBody->GetPosition());
    const platform::Point fist = platform::toPixels(fistBody->GetPosition());
    bodySprite_->x = trunk.x - TRUNK_HALF_WIDTH - camera.x();
    bodySprite_->y = trunk.y - TRUNK_HALF_HEIGHT - camera.y();
    fistSprite_->x = fist.x - FIST_HALF_SIZE - camera.x();
    fistSprite_->y = fist.y - FIST_HALF_SIZE - camera.y();
}

void Hero::destroyHero()
{
    if (bodySprite_) {
        bodySprite_->removeFromParent();
        fistSprite_->removeFromParent();
        bodySprite_.reset();
        fistSprite_.reset();
    }
    if (bodyBody != nullptr && Utils::m_world != nullptr) {
        Utils::m_world->DestroyBody(bodyBody);
        Utils::m_world->DestroyBody(fistBody);
    }
    bodyBody = nullptr;
    fistBody = nullptr;
}

void Hero::punch(double x, double y)
{
    if (FIST_STATE != 0 || fist_punch_counter_2 <= 5) {
        return;
    }
    FIST_STATE = 1;
    fist_punch_counter_1 = 0;
    punch_target_x = std::max(x, xPos + 200.0);
    punch_target_y = y;
    ++punchesAccepted;
}

void Hero::freeze(double x)
{
    FREEZE = true;
    xVel = 0.0;
    freezeAtX = x;
}

void Hero::inflictBrickDamages(double amount)
{
    if (brickDamageCounter < 10 || ENERGY <= 0.0) {
        return;
    }
    brickDamageCounter = 0;
    addEnergy(-amount);
}

void Hero::hitBrick(const b2Vec2&, double impulse, int, int)
{
    if (impulse < 25.0 || brickHitCounter < 10) {
        return;
    }
    brickHitCounter = 0;
    ++hitsAccepted;
}

void Hero::addEnergy(double amount)
{
    if (ENERGY <= 0.0) {
        return;
    }
    if (amount < 0.0) {
        SoundSystem::PlaySound("hurt");
    }
    ENERGY = std::clamp(ENERGY + amount, 0.0, 100.0);
    RAGE += std::abs(amount);
}

void Hero::changeSkin(int skin) { Utils::SKIN = std::clamp(skin, 0, 5); }

} // namespace quakemor
