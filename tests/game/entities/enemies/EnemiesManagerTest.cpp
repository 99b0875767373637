/*
 * Drives the enemy roster through a running level and checks how layout markers turn into enemies,
 * how enemies are updated, hit and removed, and what is left when the level ends. A spawn test
 * builds the level, lets the start delay pass and then steps single frames, since the roster acts
 * once per frame. Other tests put enemies straight into the roster's vector and call it directly.
 * The vector holds owning pointers, so a reference to an enemy survives growth of the vector but
 * not the frame that removes the enemy, which leaves a null slot behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "entities/enemies/FlyEnemy.h"
#include "entities/enemies/HeliEnemy.h"
#include "entities/enemies/SmallHeliEnemy.h"
#include "entities/enemies/SmallTankEnemy.h"
#include "entities/enemies/behaviours/EnemyStates.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/entities/enemies/EnemyFixture.h"

namespace quakemor {
namespace {

// A bare enemy for the roster's own rules: one small circle, no art, no record, and a hook
// that runs inside its update.
class ProbeEnemy : public Enemy {
public:
    // The Enemy base is constructed before boss_ is set, so the flag is not yet valid while the
    // base constructor runs.
    ProbeEnemy(Level& owner, double x, double y, bool boss = false) : Enemy(owner, x, y, nullptr), boss_(boss) {}

    std::string_view className() const override { return "ProbeEnemy"; }
    bool isBoss() const override { return boss_; }
    // Counts instead of calling the base, so a test can tell which of several bosses was chosen.
    void hurtBoss() override { ++hurts; }
    // The hook runs after the count and before the base update, while the roster is in the middle
    // of its pass. It may append to the roster: the vector may then reallocate, but this object
    // stays where it is on the heap.
    void update() override
    {
        ++updates;
        // Calling an empty std::function throws, and most probes have no hook.
        if (onUpdate) onUpdate();
        Enemy::update();
    }

    std::function<void()> onUpdate;
    int updates = 0;
    int hurts = 0;

protected:
    void buildBody() override
    {
        createBody();
        addCircle(8, 0, 0, 1, 1, 0xFFFE);
    }

private:
    bool boss_;
};

class EnemiesManagerTest : public EnemyFixture {
protected:
    // The reference is taken before the pointer is moved into the roster. It refers to the heap
    // object, so it holds until the roster removes the probe.
    ProbeEnemy& adoptProbe(double x, bool boss = false)
    {
        auto probe = Enemy::Make<ProbeEnemy>(*level, x, 100.0, boss);
        ProbeEnemy& made = *probe;
        roster().enemies.push_back(std::move(probe));
        return made;
    }

    // An empty slot reads as a dash, so one comparison checks the kinds, their order and the gaps
    // left by removed enemies.
    std::vector<std::string> classNames()
    {
        std::vector<std::string> names;
        for (const auto& enemy : roster().enemies) names.push_back(enemy ? std::string(enemy->className()) : "-");
        return names;
    }
};

TEST_F(EnemiesManagerTest, StartDelayHoldsAMarkerInReachUntilTheEleventhFrame)
{
    start(1, {element("HeliEnemyTile", 300, 100, "e_0_frontNormal")});
    // Ten frames go by here. The marker at 300 is already in reach, so the delay alone holds it
    // back and the next frame, the eleventh, spawns it.
    passStartDelay();
    EXPECT_TRUE(roster().enemies.empty());
    EXPECT_NE(level->scriptManager->levelEnemies[0], nullptr);

    frames(1);
    ASSERT_EQ(roster().enemies.size(), 1u);
    EXPECT_EQ(roster().enemies[0]->className(), "HeliEnemy");
    EXPECT_EQ(level->scriptManager->levelEnemies[0], nullptr) << "the record is spent";
    EXPECT_EQ(roster().spawnedByKind, (std::map<std::string, int>{{"HeliEnemy", 1}}));

    frames(5);
    EXPECT_EQ(roster().enemies.size(), 1u) << "a record spawns once";
}

TEST_F(EnemiesManagerTest, AMarkerOnTheReachLineSpawnsAndOnePixelFurtherWaits)
{
    start();
    passStartDelay();
    // Read after the delay, because the line is derived from the camera's current x. A record
    // exactly on it spawns, so the comparison includes the line itself.
    const double line = reach();
    addRecord(0, line, 100);
    addRecord(1, line + 1, 100);
    frames(1);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"HeliEnemy"}));
    // Spawn positions are cut to whole pixels, so the expected value is truncated as well in case
    // the line has a fraction.
    EXPECT_DOUBLE_EQ(roster().enemies[0]->xPos, std::trunc(line));
    EXPECT_NE(level->scriptManager->levelEnemies.back(), nullptr) << "the marker a pixel further waits";
}

TEST_F(EnemiesManagerTest, MarkersBehindAndInsideTheViewSpawnTogetherInLayoutOrder)
{
    // The x values run 400, 20, 450, 200, 100, so neither a sort by position nor a stop at the
    // first marker out of reach would give the expected order.
    start(1, {
                 element("FlyEnemyTile", 400, 100, "e_0_flyNormal"),
                 element("HeliEnemyTile", 20, 100, "e_0_frontNormal"), // behind the view's left edge
                 element("SmallTankEnemyTile", 450, 272, "e_0_tankStand"),
                 element("MissileHeliEnemyTile", 200, 100, "e_0_missile"),
                 element("SmallHeliEnemyTile", 100, 100, "e_0_downUp"),
                 element("HeliEnemyTile", 2000, 100, "e_0_frontNormal"), // far ahead
             });
    passStartDelay();
    // Guards the premise that the marker at 20 lies left of the view; otherwise the case would
    // prove nothing about markers already passed.
    ASSERT_LT(20, level->camera->x());
    frames(1);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"FlyEnemy", "HeliEnemy", "SmallTankEnemy", "MissileEnemy",
                                                      "SmallHeliEnemy"}));
    const auto& records = level->scriptManager->levelEnemies;
    // Spent records are emptied in place and not erased, so index 5 still means the far marker.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(records[i], nullptr) << i;
    EXPECT_NE(records[5], nullptr);
    EXPECT_EQ(roster().spawnedByKind, (std::map<std::string, int>{{"FlyEnemy", 1},
                                                                  {"HeliEnemy", 1},
                                                                  {"MissileEnemy", 1},
                                                                  {"SmallHeliEnemy", 1},
                                                                  {"SmallTankEnemy", 1}}));
}

TEST_F(EnemiesManagerTest, TheShiftMovesWhereTheEnemyIsBuiltNotWhenItSpawns)
{
    // The number in the middle of the name is the shift. The first marker gives 300.7, cut to 300,
    // plus 200 = 500. The second would be built at 600 - 200 = 400, but its own x of 600 is what
    // counts against the reach.
    start(1, {
                 element("HeliEnemyTile", 300.7, 100.9, "e_200_frontNormal"),
                 element("HeliEnemyTile", 600, 100, "e_-200_frontNormal"),
                 element("HeliEnemyTile", 310, 100, "e_abc_frontNormal"),
             });
    passStartDelay();
    ASSERT_GT(600, reach());
    frames(1);
    ASSERT_EQ(roster().enemies.size(), 2u) << "the marker at 600 waits though its enemy would be built at 400";
    EXPECT_DOUBLE_EQ(roster().enemies[0]->xPos, 500) << "300.7 truncated, then shifted";
    EXPECT_DOUBLE_EQ(roster().enemies[0]->yPos, 100);
    EXPECT_DOUBLE_EQ(roster().enemies[0]->originalXPos, 500);
    EXPECT_GT(roster().enemies[0]->xPos, level->camera->x() + Utils::WIDTH) << "beyond the view's right edge";
    EXPECT_DOUBLE_EQ(roster().enemies[1]->xPos, 310) << "a shift that is no number counts as 0";
}

TEST_F(EnemiesManagerTest, ARecordWhoseShiftIsNotANumberBuildsTheEnemyAtZero)
{
    start();
    auto data = std::make_unique<EnemyData>();
    // Converting a NaN to an integer is undefined in C++, so the position has to be settled before
    // any such cast. The expected result is 0 for the whole sum, not the unshifted 300.
    data->xShift = std::numeric_limits<double>::quiet_NaN();
    auto heli = Enemy::Make<HeliEnemy>(*level, 300, 100, std::move(data));
    EXPECT_EQ(heli->xPos, 0);
    EXPECT_EQ(heli->body->GetPosition().x, 0.0f);
}

TEST_F(EnemiesManagerTest, FinishedEnemiesLeaveEmptySlotsAndTheRosterOnlyGrows)
{
    start(1, {element("HeliEnemyTile", 300, 100), element("FlyEnemyTile", 320, 100), element("HeliEnemyTile", 340, 100)});
    passStartDelay();
    frames(1);
    ASSERT_EQ(roster().enemies.size(), 3u);
    // Kept only as a key for the lookup below. The fixture goes with its body in the next frame,
    // so the pointer must not be dereferenced after that.
    const b2Fixture* gone = roster().enemies[1]->fixtures[0];
    // A weak pointer watches the clip without keeping it alive, which a shared one would do.
    std::weak_ptr<platform::Clip> sprite = roster().enemies[1]->entitySprite;
    roster().enemies[1]->destroy = true; // as a behaviour does when its enemy leaves the view
    // Counted after the flag is set, as setting it removes nothing; the body goes in the following
    // frame.
    const int bodies = Utils::m_world->GetBodyCount();
    frames(1);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"HeliEnemy", "-", "HeliEnemy"}));
    EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies - 1);
    EXPECT_TRUE(sprite.expired()) << "the clip left the world layer";
    EXPECT_EQ(roster().getEnemyByFixture(gone), nullptr);
    EXPECT_EQ(roster().destroyedCount, 0) << "leaving the view is no explosion";

    roster().enemies[0]->destroy = true;
    // The new fly goes to the end although slot 1 is free. Slots are not reused, so indices of the
    // other enemies stay valid.
    roster().createNewFly(400, 120);
    frames(1);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"-", "-", "HeliEnemy", "FlyEnemy"}));
    frames(3);
    EXPECT_EQ(roster().enemies.size(), 4u);
}

TEST_F(EnemiesManagerTest, AnEnemyAppendedDuringThePassIsUpdatedInThatPass)
{
    start();
    passStartDelay();
    ProbeEnemy& launcher = adoptProbe(300);
    // Also serves as the guard that lets the hook launch once; without it each later update would
    // add another probe.
    ProbeEnemy* launched = nullptr;
    launcher.onUpdate = [&] {
        if (launched == nullptr) {
            auto probe = Enemy::Make<ProbeEnemy>(*level, 310, 100.0);
            launched = probe.get();
            roster().enemies.push_back(std::move(probe)); // may move every slot
        }
    };
    // The new probe's count of 1 after this frame shows that the pass notices the grown size. A
    // pass holding iterators or a reference to a slot would be left with invalid ones after the
    // push.
    frames(1);
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(launcher.updates, 1);
    EXPECT_EQ(launched->updates, 1);
    frames(1);
    EXPECT_EQ(launched->updates, 2);
}

TEST_F(EnemiesManagerTest, ABossLaunchedFlyCarriesTheBossFlyBehaviourAndCounts)
{
    start();
    roster().createNewFly(400.9, 120.2);
    ASSERT_EQ(roster().enemies.size(), 1u);
    const Enemy& fly = *roster().enemies[0];
    EXPECT_EQ(fly.className(), "FlyEnemy");
    EXPECT_DOUBLE_EQ(fly.xPos, 400);
    EXPECT_DOUBLE_EQ(fly.yPos, 120);
    ASSERT_NE(fly.eData, nullptr);
    EXPECT_EQ(fly.eData->currentState, EnemyStates::FLY_BOSS);
    EXPECT_EQ(fly.eData->xShift, 0);
    EXPECT_EQ(roster().spawnedByKind["FlyEnemy"], 1);
}

TEST_F(EnemiesManagerTest, TheMegaFireHitsEveryEnemyButTheBossAndLeavesThemAlive)
{
    start();
    HeliEnemy& heli = adopt<HeliEnemy>(300, 100);
    ProbeEnemy& boss = adoptProbe(350, true);
    FlyEnemy& fly = adopt<FlyEnemy>(400, 100);
    // One enemy is already marked as hit, to show that a second mark leaves it marked.
    fly.hitAsap = true;
    roster().hurtEnemies();
    EXPECT_TRUE(heli.hitAsap);
    EXPECT_TRUE(fly.hitAsap);
    // The mega fire only marks the hit, so the enemy still counts as alive when the call returns.
    EXPECT_TRUE(heli.ALIVE);
    EXPECT_FALSE(boss.hitAsap);
}

TEST_F(EnemiesManagerTest, AHurtGoesToTheFirstBossAndWithoutOneToNobody)
{
    start();
    // An ordinary enemy is present, so the call without a boss has to look through a roster that
    // is not empty.
    adopt<HeliEnemy>(300, 100);
    roster().hurtBoss(); // no boss: nothing happens
    ProbeEnemy& first = adoptProbe(350, true);
    ProbeEnemy& second = adoptProbe(360, true);
    roster().hurtBoss();
    EXPECT_EQ(first.hurts, 1);
    EXPECT_EQ(second.hurts, 0);
}

TEST_F(EnemiesManagerTest, AFixtureFindsTheEnemyThatOwnsIt)
{
    start();
    HeliEnemy& heli = adopt<HeliEnemy>(300, 100);
    FlyEnemy& fly = adopt<FlyEnemy>(400, 100);
    // Index 3 shows that the lookup compares more than an enemy's first fixture.
    EXPECT_EQ(roster().getEnemyByFixture(heli.fixtures[3]), &heli);
    EXPECT_EQ(roster().getEnemyByFixture(fly.fixtures[0]), &fly);
    // The fist's fixture exists in the world but belongs to no enemy, so it gives null just as a
    // null argument does.
    EXPECT_EQ(roster().getEnemyByFixture(level->hero->fistBody->GetFixtureList()), nullptr);
    EXPECT_EQ(roster().getEnemyByFixture(nullptr), nullptr);
}

TEST_F(EnemiesManagerTest, PauseStopsAndResumesEveryRunningAnimation)
{
    start();
    HeliEnemy& heli = adopt<HeliEnemy>(300, 100);
    // The empty slot sits between the two enemies, so the fly is reached only if the pass skips
    // the gap and carries on.
    roster().enemies.push_back(nullptr);
    FlyEnemy& fly = adopt<FlyEnemy>(400, 100);
    heli.enteringAnimation();
    fly.enteringAnimation();
    level->stopAllSprites();
    EXPECT_FALSE(heli.runningAnimation()->isPlaying());
    EXPECT_FALSE(fly.runningAnimation()->isPlaying());
    level->playAllSprites();
    EXPECT_TRUE(heli.runningAnimation()->isPlaying());
    EXPECT_TRUE(fly.runningAnimation()->isPlaying());
}

TEST_F(EnemiesManagerTest, LevelExitTearsDownEnemiesAliveFallingOrAlreadyDestroyed)
{
    start(1, {element("SmallHeliEnemyTile", 300, 100, "e_0_frontNormal"),
              element("SmallTankEnemyTile", 350, 272, "e_0_tankStand"), element("HeliEnemyTile", 400, 100),
              element("FlyEnemyTile", 450, 100, "e_0_flyNormal")});
    passStartDelay();
    frames(1);
    ASSERT_EQ(roster().enemies.size(), 4u);
    std::vector<std::weak_ptr<platform::Clip>> clips;
    for (const auto& enemy : roster().enemies) clips.push_back(enemy->entitySprite);
    // The cast relies on layout order: the small helicopter's marker comes first, so it holds slot
    // 0.
    auto& smallHeli = static_cast<SmallHeliEnemy&>(*roster().enemies[0]);
    ASSERT_NE(smallHeli.hitSprite, nullptr);
    clips.push_back(smallHeli.hitSprite);

    // One falls under physics, colliding with everything; one was destroyed twice by hand.
    roster().enemies[2]->fallingAnimation();
    roster().enemies[2]->setCollidingFixtures();
    // Called directly and not through the destroy flag, so the enemy stays in its slot with body
    // and level null. The second call must cope with both being gone.
    roster().enemies[3]->destroyEnemy();
    roster().enemies[3]->destroyEnemy();
    EXPECT_EQ(roster().enemies[3]->body, nullptr);
    EXPECT_EQ(roster().enemies[3]->level, nullptr);
    frames(3); // an enemy already destroyed is still updated and drawn, harmlessly

    level->exitLevel();
    for (const auto& clip : clips) EXPECT_TRUE(clip.expired());
}

TEST_F(EnemiesManagerTest, BulletsFlyOnAfterTheEnemyThatFiredThemIsGone)
{
    start();
    passStartDelay();
    roster().enemies.push_back(Enemy::Make<HeliEnemy>(*level, 300, 200, nullptr));
    Enemy& heli = *roster().enemies.back();
    heli.shootSingle();
    heli.shootPrimary();
    frames(6);
    // The last use of the reference: the next frame deletes the helicopter.
    heli.destroy = true;
    frames(1);
    ASSERT_EQ(roster().enemies.back(), nullptr);
    // These pointers go into the bullet container and are used across further frames, so the test
    // relies on the bullets staying in place.
    std::vector<const EnemyBullet*> flying;
    for (const EnemyBullet& bullet : level->enemyBulletsManager->bullets) {
        if (bullet.live()) flying.push_back(&bullet);
    }
    ASSERT_EQ(flying.size(), 2u) << "the single shot and the burst's first";
    const double x = flying[0]->xPos;
    frames(2);
    EXPECT_TRUE(flying[0]->live());
    // Two frames move the bullet 8 pixels to the left, 4 per frame, with its enemy already gone.
    EXPECT_DOUBLE_EQ(flying[0]->xPos, x - 8);
    level->exitLevel();
}

} // namespace
} // namespace quakemor
