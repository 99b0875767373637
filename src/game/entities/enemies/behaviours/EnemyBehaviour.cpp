/*
 * Drives one enemy through its states, from entering to removal. The constructor turns the
 * family's route into rules; each update then handles a pending hit and runs the step of the
 * current state. Steps end by raising a time-out, and the rules decide which state follows. The
 * helpers at the end are building blocks for the steps: approach, volley and exits. Enemy and
 * level are borrowed, and both links are cleared on destruction.
 */
#include "entities/enemies/behaviours/EnemyBehaviour.h"

#include <numbers>
#include <span>

#include <box2d/box2d.h>

#include "SoundSystem.h"
#include "entities/AnimationManager.h"
#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"
#include "levels/Level.h"

namespace quakemor {

namespace {
using State = AnimationManager;

// The hit's own update counts, so an enemy spends 21 updates falling.
constexpr int FALLING_UPDATES = 20;

// Order matters: each entry leads to the next on a time-out.
constexpr int STOP_AND_LEAVE[] = {State::IsEnteringState, State::IsReachingPointState, State::IsStandingState,
                                  State::IsGoingAwayState};
constexpr int PASS_THROUGH[] = {State::IsEnteringState, State::IsReachingPointState, State::IsGoingAwayState};
// Standing is last and so has no time-out rule; a tank stays there until it is hit.
constexpr int TANK[] = {State::IsEnteringState, State::IsStandingState};

// The states a family's TimeOut leads through, in order; a hit in any of them falls.
std::span<const int> route(EnemyBehaviour::Family family)
{
    switch (family) {
    case EnemyBehaviour::Family::StopAndLeave:
        return STOP_AND_LEAVE;
    case EnemyBehaviour::Family::Tank:
        return TANK;
    case EnemyBehaviour::Family::PassThrough:
    case EnemyBehaviour::Family::FlyAndMissile:
        break;
    }
    // Flies and missile carriers share the route that never stands.
    return PASS_THROUGH;
}

constexpr int VOLLEY_UPDATES[] = {60, 75, 90};
} // namespace

EnemyBehaviour::EnemyBehaviour(Level& owner, Enemy& driven, Family family)
    : level(&owner), enemy(&driven), animationManager(std::make_unique<AnimationManager>(driven))
{
    const std::span<const int> states = route(family);
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The last state of a route gets no time-out rule, but it still gets the hit rule below.
        if (i + 1 < states.size()) {
            animationManager->setRule(states[i], State::TimeOutAction, states[i + 1]);
        }
        animationManager->setRule(states[i], State::HitAction, State::IsFallingState);
    }
    animationManager->setRule(State::IsFallingState, State::TimeOutAction, State::IsExplodingState);
    animationManager->setRule(State::IsExplodingState, State::TimeOutAction, State::IsGameOverState);
    // The first state is entered directly: the kind's hook, not a transition.
    driven.currentState = State::IsEnteringState;
    driven.enteringAnimation();
}

EnemyBehaviour::~EnemyBehaviour() = default;

void EnemyBehaviour::update()
{
    if (enemy == nullptr || !animationManager) {
        return;
    }
    // Handled before the switch, so the falling step already runs in the update of the hit.
    // Clearing the flag makes each request count once.
    if (enemy->hitAsap) {
        animationManager->performAction(AnimationManager::HitAction);
        // A repeated hit has no rule out of Falling, yet still sounds and resets the filter.
        SoundSystem::PlaySound("smallExplosion");
        enemy->setCollidingFixtures();
        enemy->hitAsap = false;
    }
    switch (enemy->currentState) {
    case AnimationManager::IsFallingState:
        // The hit's update counts 1, and the 21st goes over the limit. The explosion state then
        // takes one update, and the next marks the enemy for removal.
        if (++falling_counter > FALLING_UPDATES) {
            animationManager->performAction(AnimationManager::TimeOutAction);
        }
        break;
    case AnimationManager::IsExplodingState:
        animationManager->performAction(AnimationManager::TimeOutAction);
        break;
    case AnimationManager::IsGameOverState:
        enemy->destroy = true;
        break;
    case AnimationManager::IsEnteringState:
        whileEntering();
        break;
    case AnimationManager::IsReachingPointState:
        whileReachingPoint();
        break;
    case AnimationManager::IsStandingState:
        whileStanding();
        break;
    case AnimationManager::IsGoingAwayState:
        whileGoingAway();
        break;
    default:
        break;
    }
}

// With the enemy cleared, a later update returns at once; the helpers do not test these links and
// must not be called after this.
void EnemyBehaviour::destroyEnemyBehaviour()
{
    if (animationManager) {
        animationManager->destroy();
    }
    enemy = nullptr;
    level = nullptr;
}

const Camera& EnemyBehaviour::camera() const { return *level->camera; }

void EnemyBehaviour::timeOut() { animationManager->performAction(AnimationManager::TimeOutAction); }

void EnemyBehaviour::setAngle(double radians)
{
    // Only the angle changes; the position is passed back as it was. An enemy without a body is
    // left alone.
    if (b2Body* body = enemy->body) {
        body->SetTransform(body->GetPosition(), static_cast<float>(radians));
    }
}

void EnemyBehaviour::tilt() { setAngle(enemy->xVel * std::numbers::pi / 180.0); }

void EnemyBehaviour::holdLevel() { setAngle(0.0); }

void EnemyBehaviour::whileEntering()
{
    tilt();
    timeOut();
}

bool EnemyBehaviour::approach(double xSpeed, double stopLine)
{
    // Comes before the new speed is set, so the lean follows the speed of the previous update.
    tilt();
    enemy->xVel = xSpeed;
    // The line moves with the camera: with the camera at 1000 and a stop line of 400, an enemy at
    // 1399 has arrived and one at 1400 has not.
    if (enemy->xPos < camera().x() + stopLine) {
        timeOut();
        return true;
    }
    return false;
}

// Tests the right edge only; an enemy already past the left edge still counts as inside.
bool EnemyBehaviour::insideFiringWindow() const { return enemy->xPos < camera().x() + VIEW_WIDTH; }

void EnemyBehaviour::volley(int updates)
{
    for (const int update : VOLLEY_UPDATES) {
        // Needs an exact match, so the caller's count must rise by one per update or a shot is
        // missed.
        if (updates == update) {
            enemy->shootSingle();
        }
    }
}

void EnemyBehaviour::risingExit(double lift, double xSpeed, double margin)
{
    tilt();
    // The lift adds up, so the climb gets faster with each update.
    enemy->yVel -= lift;
    enemy->xVel = xSpeed;
    // Waits for the lower edge to clear the view: with height 32, camera y 100 and margin 20, the
    // enemy goes once its y is below 64.
    if (enemy->yPos + enemy->HEIGHT / 2.0 < camera().y() - margin) {
        enemy->destroy = true;
    }
}

void EnemyBehaviour::removalExit() { enemy->destroy = true; }

} // namespace quakemor
