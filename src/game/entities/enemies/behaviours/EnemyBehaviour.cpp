#include "entities/enemies/behaviours/EnemyBehaviour.h"

#include "SoundSystem.h"
#include "entities/AnimationManager.h"
#include "entities/enemies/Enemy.h"

namespace quakemor {

namespace {
// The hit's own update counts, so an enemy spends 21 updates falling.
constexpr int FALLING_UPDATES = 20;
} // namespace

EnemyBehaviour::EnemyBehaviour(Level& owner, Enemy& driven)
    : level(&owner), enemy(&driven), animationManager(std::make_unique<AnimationManager>(driven))
{
}

EnemyBehaviour::~EnemyBehaviour() = default;

void EnemyBehaviour::update()
{
    if (enemy == nullptr || !animationManager) {
        return;
    }
    if (enemy->hitAsap) {
        animationManager->performAction(AnimationManager::HitAction);
        // A repeated hit has no rule out of Falling, yet still sounds and resets the filter.
        SoundSystem::PlaySound("smallExplosion");
        enemy->setCollidingFixtures();
        enemy->hitAsap = false;
    }
    switch (enemy->currentState) {
    case AnimationManager::IsFallingState:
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
    default:
        break;
    }
}

void EnemyBehaviour::destroyEnemyBehaviour()
{
    if (animationManager) {
        animationManager->destroy();
    }
    enemy = nullptr;
    level = nullptr;
}

} // namespace quakemor
