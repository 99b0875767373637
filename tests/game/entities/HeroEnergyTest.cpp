/*
 * Checks the monster's energy and rage, its death and its mega fire by calling its methods between
 * ticks and reading the results after an exact number of updates. Damage and gains change the
 * energy and feed the rage; energy at zero starts the dying state, which counts on to the game
 * over flag. The fire keeps a counter of its own that runs beside walking and dying alike. Sounds
 * serve as the sign of an event, and reading them also empties the record, so a read is often made
 * only to drop earlier ones.
 */
#include "HeroFixture.h"

#include "levels/Camera.h"

namespace quakemor {
namespace {

using State = AnimationManager;

class HeroEnergyTest : public HeroFixture {};

TEST_F(HeroEnergyTest, EveryChangeGoesThroughAddEnergyWhichFeedsTheRage)
{
    struct Case {
        const char* name;
        double energy;
        double amount;
        double energyAfter, rageAfter;
        bool hurts, dies;
    };
    // The rage takes the full size of the amount, whatever the energy could absorb: a gain of 100
    // at 95 adds only 5 energy but 100 rage, and a loss of 20 with 3 left gives 20 rage.
    const std::vector<Case> cases = {
        {"a loss", 100, -5, 95, 5, true, false},
        {"a gain is capped but counts in full", 95, 100, 100, 100, false, false},
        {"the last of it", 5, -5, 0, 5, true, true},
        {"more than is left", 3, -20, 0, 20, true, true},
    };
    for (const Case& c : cases) {
        start(false);
        hero->ENERGY = c.energy;
        hero->addEnergy(c.amount);
        EXPECT_DOUBLE_EQ(hero->ENERGY, c.energyAfter) << c.name;
        EXPECT_DOUBLE_EQ(hero->RAGE, c.rageAfter) << c.name;
        EXPECT_EQ(hero->currentState == State::IsGameOverState, c.dies) << c.name;
        // The rage has to be compared before this step, because an update already lowers it.
        step(1);
        const std::vector<std::string> sounds = plays();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SoundHurt") == 1, c.hurts) << c.name;
    }
}

TEST_F(HeroEnergyTest, ABulletCostsAQuarterMoreThanItsDamageAndShowsTheHitForOneFrame)
{
    start(false);
    step(5);
    const auto hitMark = [this] { return hero->entitySprite->getChildByName("hit"); };
    ASSERT_NE(hitMark(), nullptr);
    EXPECT_FALSE(hitMark()->visible);
    // 4 * 1.25 = 5, which takes 100 to 95 and, further down, exactly uses up the last 5.
    hero->inflictDamages(4);
    EXPECT_DOUBLE_EQ(hero->ENERGY, 95);
    EXPECT_TRUE(hitMark()->visible);
    step(1);
    EXPECT_FALSE(hitMark()->visible);

    hero->ENERGY = 5;
    hero->inflictDamages(4);
    EXPECT_EQ(hero->currentState, State::IsGameOverState) << "at 5 a damage of 4 kills";
    step(1);
    hero->inflictDamages(4); // while dying: no energy lost, the mark still shows
    EXPECT_DOUBLE_EQ(hero->ENERGY, 0);
    EXPECT_TRUE(hitMark()->visible);
}

TEST_F(HeroEnergyTest, AHurtingBrickCostsFiveAtMostOnceEveryTenUpdates)
{
    start(false);
    // The count of updates starts at zero with the level, so the first hurt can come only after
    // ten. A hurt that costs energy starts the count again; a refused one does not, which is why 9
    // + 1 updates are enough below.
    step(9);
    hero->inflictBrickDamages(5);
    EXPECT_DOUBLE_EQ(hero->ENERGY, 100) << "none before the tenth frame's step";
    step(1);
    hero->inflictBrickDamages(5);
    hero->inflictBrickDamages(5); // the head and the fist in the same step
    EXPECT_DOUBLE_EQ(hero->ENERGY, 95);
    step(9);
    hero->inflictBrickDamages(5);
    EXPECT_DOUBLE_EQ(hero->ENERGY, 95);
    step(1);
    hero->inflictBrickDamages(5);
    EXPECT_DOUBLE_EQ(hero->ENERGY, 90);
    EXPECT_FALSE(hero->entitySprite->getChildByName("hit")->visible) << "no hit mark for bricks";
}

TEST_F(HeroEnergyTest, RageDecaysEachUpdateAndDropsToZeroBelowHalf)
{
    struct Case {
        double rage, after;
    };
    // The decay by 0.998 comes first and the limit of 0.5 after it: 0.5 becomes 0.499 and is
    // dropped to 0, while 0.6 becomes 0.5988 and stays.
    for (const Case& c : std::vector<Case>{{0.5, 0}, {0.499, 0}, {0.6, 0.6 * 0.998}, {100, 99.8}}) {
        start(false);
        hero->RAGE = c.rage;
        step(1);
        EXPECT_DOUBLE_EQ(hero->RAGE, c.after) << c.rage;
    }
}

TEST_F(HeroEnergyTest, DeathRaisesTheGameOverFlagInTheFortiethUpdateAndHoldsTheMonster)
{
    start();
    step(60);
    ASSERT_EQ(hero->currentState, State::IsWalkingState);
    // Drops the sounds of the walk so far, so that the list below holds those of the death alone.
    plays();
    hero->addEnergy(-100);
    EXPECT_EQ(hero->currentState, State::IsGameOverState);
    EXPECT_EQ(frame(poses()), 2) << "the defeat";
    EXPECT_EQ(frame(bodyAnimation()), 1);
    EXPECT_TRUE(level->camera->shakeTime);
    EXPECT_FALSE(level->camera->stopShake);
    const double x = hero->xPos;
    const double y = hero->yPos;

    step(1);
    EXPECT_EQ(plays(), (std::vector<std::string>{"SoundHurt", "SoundDefeat"}));
    // Once dying, the monster takes no energy back, so an item picked up late cannot leave a dead
    // monster with energy.
    hero->addEnergy(20); // an energy item while dying
    hero->addEnergy(100);
    EXPECT_DOUBLE_EQ(hero->ENERGY, 0);
    // With the single step above this makes 39 updates, one short of the flag.
    step(38);
    EXPECT_FALSE(level->GAME_OVER_FLAG) << "39 updates in";
    EXPECT_FALSE(level->camera->stopShake);
    step(1);
    EXPECT_TRUE(level->GAME_OVER_FLAG) << "the 40th";
    EXPECT_TRUE(level->camera->stopShake);
    step(20);
    EXPECT_EQ(hero->currentState, State::IsGameOverState);
    EXPECT_EQ(hero->xPos, x) << "no walk while dead";
    EXPECT_EQ(hero->yPos, y);
    EXPECT_FLOAT_EQ(hero->mouseJoint->GetMaxForce(), 100.0f);
    // The joint that pulls the fist keeps its target 96 px right of the monster and level with it,
    // so the arm hangs in place instead of following the last punch.
    EXPECT_NEAR(platform::toPixels(hero->mouseJoint->GetTarget().x), x + 96, 1e-3);
    EXPECT_NEAR(platform::toPixels(hero->mouseJoint->GetTarget().y), y, 1e-3);
    EXPECT_LT(std::abs(hero->bodyBody->GetLinearVelocity().x), 0.05f);
}

class HeroMegaFireTest : public HeroFixture {};

TEST_F(HeroMegaFireTest, BreathesThirtyUpdatesWithItsBlastInTheFifteenth)
{
    start();
    step(60);
    plays();
    hero->megaFire();
    // The counter is -1 when no fire burns, starts at 0 and rises by one in each update. The steps
    // below add up to 1 + 13 + 1 = 15 for the blast and 14 more for 29; the 30th update puts it
    // back to -1.
    EXPECT_EQ(hero->MEGA_FIRE_COUNTER, 0);
    EXPECT_EQ(frame(poses()), 3) << "the roar art";
    EXPECT_EQ(hero->currentState, State::IsWalkingState) << "no change of state";
    step(1);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundRoar"});
    step(13);
    EXPECT_TRUE(plays().empty());
    step(1);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundThunder"}) << "the blast";
    step(14);
    EXPECT_EQ(hero->MEGA_FIRE_COUNTER, 29);
    step(1);
    EXPECT_EQ(hero->MEGA_FIRE_COUNTER, -1);
    EXPECT_GT(hero->xPos, 250) << "walking on while it breathes";
}

TEST_F(HeroMegaFireTest, ASecondFireStartsTheCountOverAndBothBlastsHappen)
{
    start(false);
    step(60);
    hero->megaFire();
    plays();
    int blasts = 0;
    for (int update = 1; update <= 60; ++update) {
        // The second fire comes before the step of update 20, which is thus its first. Its
        // fifteenth is 20 + 14 = 34, and the first blast at 15 is already over.
        if (update == 20) {
            hero->megaFire();
        }
        step(1);
        const std::vector<std::string> sounds = plays();
        if (std::count(sounds.begin(), sounds.end(), "SoundThunder") > 0) {
            ++blasts;
            EXPECT_TRUE(update == 15 || update == 34) << update;
        }
    }
    EXPECT_EQ(blasts, 2);
    EXPECT_EQ(hero->MEGA_FIRE_COUNTER, -1);
}

TEST_F(HeroMegaFireTest, TheFireGoesOnThroughDeathAndTheFlagStillRisesOnTime)
{
    start(false);
    step(20);
    hero->megaFire();
    hero->addEnergy(-100);
    int flagAt = 0;
    // 0 stands for a flag not yet seen, and the limit of 45 ends the loop if it never rises.
    for (int update = 1; update <= 45 && flagAt == 0; ++update) {
        step(1);
        if (update == 20) {
            // Fire and death began in the same tick, so 20 here shows that dying does not hold up
            // the fire's counter.
            EXPECT_EQ(hero->MEGA_FIRE_COUNTER, 20);
        }
        if (level->GAME_OVER_FLAG) flagAt = update;
    }
    EXPECT_EQ(flagAt, 40);
    EXPECT_EQ(hero->MEGA_FIRE_COUNTER, -1);
}

} // namespace
} // namespace quakemor
