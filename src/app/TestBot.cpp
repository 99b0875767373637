#include "app/TestBot.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "Game.h"
#include "Main.h"
#include "Utils.h"
#include "app/BossAim.h"
#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "entities/enemies/BossEnemy.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/buildings/Properties.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"
#include "states/LevelState.h"

namespace quakemor::app {

namespace {

// Taps come this many ticks apart: the fist swings, holds and must rest again first.
constexpr int TAP_INTERVAL = 24;
// In the last fight the fist works quicker: a punch and the rest it needs take 11 updates.
constexpr int BOSS_TAP_INTERVAL = 12;
constexpr int POWER_UP_INTERVAL = 420;
// What the fist can reach, from the monster's trunk, in world pixels.
constexpr double REACH_NEAR = 110.0;
constexpr double REACH_FAR = 340.0;
constexpr double REACH_UP = 170.0;
constexpr double REACH_DOWN = 70.0;
// How far a thumb's tap strays, world px.
constexpr double SCATTER = 3.0;

struct Target {
    platform::Point world;
    int priority = 0; // higher wins: the pad, then enemies, then bricks
    double distance = std::numeric_limits<double>::max();
};

// The best target a thumb can tap: one off screen or under a button is passed over, not waited for.
std::optional<Target> findTarget(const Hero& hero, const std::function<bool(platform::Point)>& tappable)
{
    if (Utils::m_world == nullptr) {
        return std::nullopt;
    }
    std::optional<Target> best;
    for (b2Body* body = Utils::m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            const Properties* record = Properties::Of(*fixture);
            if (record == nullptr) {
                continue;
            }
            int priority = 0;
            if (record->isPunch) {
                priority = 3;
            } else if (record->isEnemy || record->isBoss) {
                priority = 2;
            } else if (record->isBrick() && !record->isMetal && !record->isDiamond) {
                priority = 1;
            } else {
                continue;
            }
            const platform::Point centre = platform::fixtureCentre(*fixture);
            const double dx = centre.x - hero.xPos;
            const double dy = centre.y - hero.yPos;
            if (dx < REACH_NEAR || dx > REACH_FAR || dy < -REACH_UP || dy > REACH_DOWN) {
                continue;
            }
            const bool better = !best || priority > best->priority || (priority == best->priority && dx < best->distance);
            if (!better || !tappable(centre)) {
                continue;
            }
            if (!best || priority > best->priority || (priority == best->priority && dx < best->distance)) {
                best = Target{centre, priority, dx};
            }
        }
    }
    return best;
}

const BossEnemy* findLiveBoss(const Level& level)
{
    if (!level.enemiesManager) {
        return nullptr;
    }
    for (const auto& enemy : level.enemiesManager->enemies) {
        if (enemy && enemy->isBoss()) {
            const auto* boss = static_cast<const BossEnemy*>(enemy.get());
            return boss->IS_GAME_OVER || boss->fixtures.empty() ? nullptr : boss;
        }
    }
    return nullptr;
}

platform::Point fistCentre(const Hero& hero) { return platform::toPixels(hero.fistBody->GetPosition()); }

// A tap that knocks one of the enemies in reach into the boss's hull.
std::optional<platform::Point> knockIntoBoss(const Level& level, const BossEnemy& boss)
{
    const Hero& hero = *level.hero;
    BossAim::Knock knock;
    knock.shoulder = {hero.xPos, hero.yPos};
    knock.fist = fistCentre(hero);
    knock.hull = platform::fixtureCentre(*boss.fixtures.front());
    if (boss.energy == 1) {
        // At its last energy it bobs about its birth height.
        knock.hullVel = {0.0, BossEnemy::BOB_REACH * BossEnemy::BOB_STEP * std::cos(boss.sinCounter)};
    }
    knock.minTapX = hero.xPos + Hero::MIN_PUNCH_AHEAD;
    for (const auto& enemy : level.enemiesManager->enemies) {
        if (!enemy || enemy->isBoss() || enemy->body == nullptr || enemy->fixtures.empty() ||
            enemy->currentState == AnimationManager::IsExplodingState ||
            enemy->currentState == AnimationManager::IsGameOverState) {
            continue;
        }
        knock.enemy = platform::fixtureCentre(*enemy->fixtures.front());
        knock.enemyFalls = enemy->PHYSICS_ENABLED;
        if (knock.enemyFalls) {
            const b2Vec2 v = enemy->body->GetLinearVelocity(); // m/s at 30 px/m and 30 steps/s: px per update
            knock.enemyVel = {v.x, v.y};
        } else {
            knock.enemyVel = {enemy->xVel, enemy->yVel};
        }
        if (const auto tap = BossAim::knockTap(knock)) {
            return tap;
        }
    }
    return std::nullopt;
}

// Whether a shot is on its way to the monster, and the tap that blocks it once it is time.
BossAim::Block guardAgainstShots(const Level& level)
{
    const Hero& hero = *level.hero;
    if (!level.enemyBulletsManager || hero.headFixture1 == nullptr || hero.headFixture2 == nullptr) {
        return {};
    }
    std::vector<BossAim::Shot> shots;
    for (const EnemyBullet& bullet : level.enemyBulletsManager->bullets) {
        if (bullet.live() && !bullet.dead && bullet.damages > 0) {
            shots.push_back({{bullet.xPos, bullet.yPos}, {bullet.xVel, bullet.yVel}, bullet.friction, bullet.radius,
                             bullet.foo, bullet.originalYPos, bullet.counter});
        }
    }
    const auto centre = [](const b2Fixture& fixture) {
        const platform::Point p = platform::fixtureCentre(fixture);
        return Vec2{p.x, p.y};
    };
    const platform::Point fist = fistCentre(hero);
    const BossAim::Guard guard{{hero.xPos, hero.yPos},
                               {{fist.x, fist.y}, centre(*hero.headFixture1), centre(*hero.headFixture2)},
                               hero.xPos + Hero::MIN_PUNCH_AHEAD};
    return BossAim::guardTap(shots, guard);
}

} // namespace

// Whether a tap at (x, y) device px would land on one of the level's buttons.
bool TestBot::onButton(double x, double y)
{
    if (!Utils::rootMovie) {
        return false;
    }
    for (const char* name : {"pauseButton", "kaijuButton", "powerUpButton"}) {
        const auto button = Utils::rootMovie->findByName(name);
        if (button && button->visible) {
            const platform::Rect box = button->boundsIn(nullptr);
            if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
                return true;
            }
        }
    }
    return false;
}

void TestBot::tapButton(std::vector<ScriptedEvent>& events, const char* name)
{
    const auto button = Utils::rootMovie ? Utils::rootMovie->findByName(name) : nullptr;
    if (button && button->visible) {
        const platform::Rect box = button->boundsIn(nullptr);
        tap(events, box.x + box.width / 2, box.y + box.height / 2);
    }
}

void TestBot::tap(std::vector<ScriptedEvent>& events, double x, double y)
{
    events.push_back({ScriptedEvent::Type::Press, x, y});
    events.push_back({ScriptedEvent::Type::Release, x, y});
    ticksSinceTap_ = 0;
}

std::vector<ScriptedEvent> TestBot::decide(Main& main)
{
    std::vector<ScriptedEvent> events;
    const IState* state = main.game().currentState();
    const std::string screen = state != nullptr ? state->className() : "";
    if (screen != screen_) {
        screen_ = screen;
        screenTicks_ = 0;
    }
    ++screenTicks_;
    ++ticksSinceTap_;
    ++ticksSincePowerUp_;
    const double width = Utils::SCREEN_WIDTH;
    const double height = Utils::SCREEN_HEIGHT;
    // Menus: wait for each screen to settle, then tap where a person would.
    if (screen == "LogoState" && screenTicks_ == 30) {
        tap(events, width / 2, height / 2);
    } else if (screen == "SplashState" && screenTicks_ == 45) {
        tap(events, width / 2, height * 0.45);
    } else if (screen == "GameEndState" && screenTicks_ == 60) {
        events.push_back({ScriptedEvent::Type::Space, 0, 0});
    } else if (screen == "LevelState") {
        playLevel(main, events);
    }
    return events;
}

void TestBot::playLevel(Main& main, std::vector<ScriptedEvent>& events)
{
    const LevelState* screen = main.game().levelState;
    const Level* level = screen != nullptr ? screen->level() : nullptr;
    if (level == nullptr || !level->hero || !level->camera || screenTicks_ < 20) {
        return;
    }
    if (const char* panel = screen->panelShown(); panel != nullptr) {
        // A panel opened by a stray tap: close it as a person would, once it has settled.
        const bool settled = std::string(panel) == "pause" ? screen->pausePanelStaying : screen->kaijuPanelStaying;
        if (std::string(panel) != "complete" && settled && ticksSinceTap_ >= TAP_INTERVAL) {
            tapButton(events, std::string(panel) == "pause" ? "continueButton" : "kaijuButton1");
        }
        return;
    }
    // Now and then, spend the stored power-up from the HUD's slot.
    if (ticksSincePowerUp_ >= POWER_UP_INTERVAL && ticksSinceTap_ >= TAP_INTERVAL && Utils::rootMovie) {
        ticksSincePowerUp_ = 0;
        const auto button = Utils::rootMovie->findByName("powerUpButton");
        if (button && button->visible && button->alpha >= 1.0) {
            tapButton(events, "powerUpButton");
            return;
        }
    }
    if (const BossEnemy* boss = findLiveBoss(*level)) {
        // Knock what comes near into the boss, else keep its shots off the monster; with
        // neither at hand, play on as anywhere else.
        if (ticksSinceTap_ < BOSS_TAP_INTERVAL) {
            return;
        }
        if (const auto knock = knockIntoBoss(*level, *boss)) {
            tapWorld(events, *level, *knock, false);
            return;
        }
        const BossAim::Block block = guardAgainstShots(*level);
        if (block.tap) {
            tapWorld(events, *level, *block.tap, false);
        }
        if (block.tap || block.soon) {
            return;
        }
    }
    if (ticksSinceTap_ < TAP_INTERVAL) {
        return;
    }
    const auto tappable = [&](platform::Point world) {
        const platform::Point device = toDevice(*level, world);
        return device.x >= SCATTER && device.y >= SCATTER && device.x < Utils::SCREEN_WIDTH - SCATTER &&
               device.y < Utils::SCREEN_HEIGHT - SCATTER && !onButton(device.x, device.y);
    };
    const std::optional<Target> target = findTarget(*level->hero, tappable);
    if (!target) {
        return;
    }
    tapWorld(events, *level, target->world, true);
}

platform::Point TestBot::toDevice(const Level& level, platform::Point world)
{
    return {(world.x - level.camera->x()) * Utils::GFX_SCALE, (world.y - level.camera->y()) * Utils::GFX_SCALE};
}

void TestBot::tapWorld(std::vector<ScriptedEvent>& events, const Level& level, platform::Point world, bool scattered)
{
    // A little scatter, as a thumb would have.
    std::uniform_real_distribution<double> scatter(-SCATTER, SCATTER);
    const double spread = scattered ? 1.0 : 0.0;
    const platform::Point device = toDevice(level, {world.x + spread * scatter(random_), world.y + spread * scatter(random_)});
    const double x = device.x;
    const double y = device.y;
    if (x < 0 || y < 0 || x >= Utils::SCREEN_WIDTH || y >= Utils::SCREEN_HEIGHT || onButton(x, y)) {
        return;
    }
    tap(events, x, y);
}

} // namespace quakemor::app
