#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/entities/HeroFixture.h"
#include "entities/enemies/Enemy.h"
#include "entities/enemies/behaviours/EnemyBehaviour.h"
#include "entities/enemies/behaviours/EnemyStates.h"
#include "levels/Camera.h"
#include "platform/core/Random.h"

namespace quakemor {

// Something that happened in an enemy's update: a hook it called, a state it entered, "destroy".
struct Event {
    int update;
    std::string what;
    bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& event)
{
    return out << "{" << event.update << ", " << event.what << "}";
}

// An enemy kind that records the hooks its behaviour calls, with a 64 x 32 box body; a tank
// is driven by the physics engine from birth.
class RecordingEnemy final : public Enemy {
public:
    RecordingEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data, bool physicsDriven)
        : Enemy(owner, x, y, std::move(data)), physicsDriven_(physicsDriven)
    {
    }

    void update() override
    {
        ++updates;
        Enemy::update();
    }
    void shootSingle() override { record("shootSingle"); }
    void shootPrimary() override { record("shootPrimary"); }
    void shootSecondary() override { record("shootSecondary"); }
    void enteringAnimation() override
    {
        ++enteringCalls;
        stateAtEntering = currentState;
        xAtEntering = xPos;
    }
    void fallingAnimation() override
    {
        PHYSICS_ENABLED = true;
        record("fallingAnimation");
    }
    void explodingAnimation() override { record("explodingAnimation"); }
    void gameOverAnimation() override { record("gameOverAnimation"); }

    int updates = 0;
    std::vector<Event> events;
    int enteringCalls = 0;
    int stateAtEntering = -1;
    double xAtEntering = 0;

    // Public: Make calls them on the kind's own type.
    void buildBody() override
    {
        WIDTH = 64;
        HEIGHT = 32;
        createBody();
        addBox(32, 16, 0, 0, 1.0, 0x0002, 0x0001);
    }
    void afterBody() override { PHYSICS_ENABLED = physicsDriven_; }

private:
    void record(std::string what) { events.push_back({updates, std::move(what)}); }

    bool physicsDriven_;
};

// Draws the given values in turn, then the last one for ever.
class ScriptedDraws final : public platform::RandomSource {
public:
    explicit ScriptedDraws(std::vector<double> values) : values_(std::move(values)) {}
    double next() override { return values_.at(next_ < values_.size() - 1 ? next_++ : next_); }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

inline std::string stateName(int state)
{
    static const char* const names[] = {"Standing",      "Walking",   "GameOver",  "Entering", "ReachingPoint",
                                        "GoingAway",     "Falling",   "Exploding", "Roaring"};
    return state >= 0 && state < AnimationManager::AmountState ? names[state] : "?";
}

// Enemies in a level whose view stands still at (1000, 100) and whose monster stands far
// away at x 0; each step is one enemy update and one sound frame.
class BehaviourFixture : public HeroFixture {
protected:
    static constexpr double VIEW_X = 1000;
    static constexpr double VIEW_Y = 100;

    void SetUp() override
    {
        HeroFixture::SetUp();
        start(false);
        view(VIEW_X, VIEW_Y);
        hero->xPos = 0;
        hero->xVel = 0;
    }

    void TearDown() override
    {
        enemies.clear(); // before the level's world goes
        platform::Random::Set(nullptr);
        HeroFixture::TearDown();
    }

    void view(double x, double y)
    {
        level->camera->xPos = x;
        level->camera->yPos = y;
    }

    RecordingEnemy& spawn(int behaviour, double x, double y)
    {
        auto data = std::make_unique<EnemyData>();
        data->currentState = behaviour;
        const bool tank = behaviour == EnemyStates::TANK_STAND || behaviour == EnemyStates::TANK_MOVE;
        enemies.push_back(Enemy::Make<RecordingEnemy>(*level, x, y, std::move(data), tank));
        return *enemies.back();
    }

    void script(std::vector<double> draws) { platform::Random::Set(std::make_unique<ScriptedDraws>(std::move(draws))); }

    /// Up to count updates, or until the enemy is to be removed; the hooks it called, the
    /// sounds, the states it entered and its removal. `before` runs ahead of each update with its number.
    std::vector<Event> run(RecordingEnemy& enemy, int count, const std::function<void(int)>& before = {})
    {
        for (int i = 0; i < count && !enemy.destroy; ++i) {
            step(enemy, before);
        }
        return enemy.events;
    }

    /// Updates until the enemy enters the state (at most 1000); false if it never does.
    bool runUntil(RecordingEnemy& enemy, int state)
    {
        for (int i = 0; i < 1000 && enemy.currentState != state && !enemy.destroy; ++i) {
            step(enemy, {});
        }
        return enemy.currentState == state;
    }

    void step(RecordingEnemy& enemy, const std::function<void(int)>& before)
    {
        if (before) {
            before(enemy.updates + 1);
        }
        const int state = enemy.currentState;
        enemy.update();
        for (std::string sound : plays()) {
            // The variant is drawn at random: "SoundSmallExplosion2" is "SoundSmallExplosion".
            while (!sound.empty() && std::isdigit(static_cast<unsigned char>(sound.back()))) {
                sound.pop_back();
            }
            enemy.events.push_back({enemy.updates, sound});
        }
        SoundSystem::Update();
        if (enemy.currentState != state) {
            enemy.events.push_back({enemy.updates, stateName(enemy.currentState)});
        }
        if (enemy.destroy) {
            enemy.events.push_back({enemy.updates, "destroy"});
        }
    }

    std::vector<std::unique_ptr<RecordingEnemy>> enemies;
};

} // namespace quakemor
