/*
 * Drives the monster's strong hits and the powers that colour them, one tick at a time, on a
 * street where it does not walk. A hit is reported by calling hitBrick directly, which only notes
 * what is to happen; the level's next update does the work, so the tests look once before and once
 * after a step. Powers are written straight into CURRENT_POWER where only their effect matters,
 * and go through setPower where the change itself is tested. Both routes share counters that
 * advance once per update, so the step counts in each test are exact.
 */
#include <algorithm>

#include "HeroFixture.h"
#include "game/entities/particles/BigExplosions.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {
namespace {

using State = AnimationManager;

class HeroHitTest : public HeroFixture {};

const b2Vec2 NORMAL(1.0f, 0.0f);

TEST_F(HeroHitTest, AHitNeedsAnImpulseOfTwentyFiveAndTenUpdatesSinceTheLastOne)
{
    // The monster stands still and the hits are called by hand, so lastHit moves only by the steps
    // taken here.
    start(false);
    step(9);
    hero->hitBrick(NORMAL, 100, 300, 250);
    EXPECT_EQ(hero->lastHit, 9) << "no hit counts before the step of the tenth frame";
    step(1);
    hero->hitBrick(NORMAL, 24.9, 300, 250);
    EXPECT_EQ(hero->lastHit, 10) << "too weak";
    hero->hitBrick(NORMAL, 25, 300, 250);
    EXPECT_EQ(hero->lastHit, 0) << "exactly 25 counts";
    hero->hitBrick(NORMAL, 80, 300, 250);
    EXPECT_EQ(hero->lastHit, 0) << "a second contact of the same step finds the count at 0";

    // The gap is the number of steps between two hits of the same strength; only the gap decides
    // whether the second one counts.
    struct Case {
        int gap;
        bool counts;
    };
    for (const Case& c : std::vector<Case>{{9, false}, {10, true}}) {
        // Set by hand to the full count, so the first hit lands at once and the gap is measured
        // from 0. After 9 steps the count is 9 and the second hit leaves it there; after 10 it is
        // 10 and the hit puts it back to 0.
        hero->lastHit = 10;
        hero->hitBrick(NORMAL, 30, 300, 250);
        step(c.gap);
        hero->hitBrick(NORMAL, 30, 300, 250);
        EXPECT_EQ(hero->lastHit == 0, c.counts) << c.gap;
        step(12);
        EXPECT_EQ(hero->lastHit, 10) << "held at 10";
    }
}

TEST_F(HeroHitTest, EveryPowerTurnsAStrongHitIntoItsBlastOutsideTheStep)
{
    // The level is rebuilt for each power, so that body and joint counts start afresh and no
    // request is left over from the power before.
    for (Power power : {Hero::POWER_NONE, Hero::POWER_BOMB, Hero::POWER_THUNDER, Hero::POWER_MAGNET}) {
        start(false);
        step(12);
        // Box2D forbids making or removing bodies and joints while the world is stepping, which is
        // when contacts report their impulses. Both counts must therefore be the same before and
        // after the hit.
        const int bodies = Utils::m_world->GetBodyCount();
        const int joints = Utils::m_world->GetJointCount();
        hero->CURRENT_POWER = power;
        hero->hitBrick(NORMAL, 40, static_cast<int>(hero->xPos) + 150, 150);
        EXPECT_EQ(hero->lastHit, 0) << frameOf(power);
        // Requests only: nothing is made in the physics world by the hit itself.
        EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies) << frameOf(power);
        EXPECT_EQ(Utils::m_world->GetJointCount(), joints) << frameOf(power);
    }
}

TEST_F(HeroHitTest, TheBombPowersHitThrowsThreeBigExplosionsWithin32PxOfTheBrick)
{
    // The lowest and the highest draws: the corners of the square, the ends of the delays
    // (at once, 5 to 9 and 10 to 19 updates later).
    const struct {
        // The same draw serves x, y and the delays. With 0.999 the offset is -32 + 63.936 =
        // 31.936, so for the brick at (300, 150) the blasts are expected at (331.936, 181.936).
        double draw;
        double at;
        double delays[3];
    } rows[] = {{0.0, -32.0, {0, 5, 10}}, {0.999, -32.0 + 0.999 * 64.0, {0, 9, 19}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        start(false);
        step(12);
        hero->CURRENT_POWER = Hero::POWER_BOMB;
        // Read before the hit, so that the burst can be looked for from this index on.
        const int first = level->particlesManager->lastUsedParticle;
        // The draw is fixed only around the hit: building the level and its first steps come
        // before it, the checks after.
        drawAlways(row.draw);
        hero->hitBrick(NORMAL, 40, 300, 150);
        platform::Random::Set(nullptr);
        expectBurst(*level->particlesManager, first, 300 + row.at, 150 + row.at, row.delays);
    }
}

class HeroThunderTest : public HeroFixture {
protected:
    void prepare()
    {
        // The 30 steps bring the hit count to its full 10 and take the monster past its opening
        // roar's sound, which is then cleared so that it cannot mix with what the hit plays.
        start(false);
        step(30);
        hero->CURRENT_POWER = Hero::POWER_THUNDER;
        audio.clearEvents();
    }
};

TEST_F(HeroThunderTest, AFistLedHitCastsTheRayInTheNextUpdateAlongTheForearm)
{
    prepare();
    const platform::Point fist = platform::toPixels(hero->fistBody->GetPosition());
    // A post in the way of the forearm's line, 150 px out from the fist.
    b2Vec2 along = hero->fistLastPosition - hero->elbowLastPosition;
    along.Normalize();
    // A default body definition is static, so the post stays where it is put however hard it is
    // struck.
    b2BodyDef definition;
    definition.position = hero->fistBody->GetPosition() + platform::toMetres(150.0) * along;
    b2Body* post = Utils::m_world->CreateBody(&definition);
    b2PolygonShape shape;
    // SetAsBox takes half sizes: the post is 0.4 m across, or 12 px at 30 px to the metre. At 150
    // px out it stands well within the ray's 320 px.
    shape.SetAsBox(0.2f, 0.2f);
    post->CreateFixture(&shape, 0.0f);

    hero->hitBrick(NORMAL, 40, static_cast<int>(fist.x) + 20, static_cast<int>(fist.y));
    ASSERT_TRUE(hero->CAST_THUNDER_FLAG);
    EXPECT_NEAR((hero->thunder_p2 - hero->thunder_p1).Length() * 30, 320, 1e-3);
    b2Vec2 direction = hero->thunder_p2 - hero->thunder_p1;
    direction.Normalize();
    // Both vectors have length one, so their dot product is 1 only if they point the same way; a
    // ray cast backwards would give -1.
    EXPECT_NEAR(b2Dot(direction, along), 1.0f, 1e-5f);
    EXPECT_TRUE(plays().empty()) << "nothing is cast inside the step";

    step(1);
    EXPECT_FALSE(hero->CAST_THUNDER_FLAG);
    const std::vector<std::string> sounds = plays();
    // Other sounds may fall in the same tick, so the thunder is counted instead of comparing the
    // whole list.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SoundThunder"), 1);
    const auto met = [this](const b2Body* body) {
        return std::find(hero->affectedByLaser.begin(), hero->affectedByLaser.end(), body) !=
               hero->affectedByLaser.end();
    };
    EXPECT_TRUE(met(post));
    EXPECT_TRUE(met(hero->fistBody)) << "the cast back always ends in the fist";
    EXPECT_TRUE(met(hero->fistCollisionBody));
    const platform::Point start = platform::toPixels(hero->thunder_p1);
    EXPECT_LT(std::hypot(hero->firstPoint.x - start.x, hero->firstPoint.y - start.y), 30.0)
        << "the bolts run from the fist outward";
    EXPECT_NEAR(hero->angleBetween, std::atan2(direction.y, direction.x), 1e-6);
}

TEST_F(HeroThunderTest, AnElbowLedHitCastsNoRay)
{
    prepare();
    // The hit lies on the knob's own centre, as far from the fist as the forearm puts it. Power,
    // impulse and hit count are as in the test before, so only the place differs.
    const platform::Point elbow = platform::fixtureCentre(*hero->elbowFixture);
    hero->hitBrick(NORMAL, 40, static_cast<int>(elbow.x), static_cast<int>(elbow.y));
    EXPECT_FALSE(hero->CAST_THUNDER_FLAG);
    step(1);
    const std::vector<std::string> sounds = plays();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SoundThunder"), 0);
}

TEST_F(HeroThunderTest, ARayPreparedAsTheMonsterDiesIsNeverCast)
{
    prepare();
    const platform::Point fist = platform::toPixels(hero->fistBody->GetPosition());
    hero->hitBrick(NORMAL, 40, static_cast<int>(fist.x), static_cast<int>(fist.y));
    ASSERT_TRUE(hero->CAST_THUNDER_FLAG);
    // Takes the whole energy of a new level's monster between the request and the update that
    // would serve it.
    hero->addEnergy(-100);
    // Five steps, not one, so that a cast that was merely late would show as well. The request
    // itself stays set, because a dead monster no longer serves it.
    step(5);
    EXPECT_TRUE(hero->CAST_THUNDER_FLAG);
    EXPECT_TRUE(hero->affectedByLaser.empty());
    for (const std::string& sound : plays()) {
        EXPECT_NE(sound, "SoundThunder");
    }
}

class HeroPowerTest : public HeroFixture {};

TEST_F(HeroPowerTest, APowerTakesHoldInTheFourthUpdateAndLastsItsTimeBlinkingAtTheEnd)
{
    struct Case {
        Power power;
        // The whole life of the power, counting the update in which it takes hold: 300 leaves the
        // timer at 299 after that update.
        int updates;
        int frame; ///< the fist's and the elbow's frame for the power
    };
    for (const Case& c :
         std::vector<Case>{{Hero::POWER_BOMB, 300, 2}, {Hero::POWER_THUNDER, 300, 3}, {Hero::POWER_MAGNET, 600, 4}}) {
        SCOPED_TRACE(frameOf(c.power));
        start(false);
        // Sixty steps let the opening roar end, so the roaring state seen below comes from
        // setPower alone.
        step(60);
        plays();
        hero->setPower(c.power);
        EXPECT_EQ(hero->currentState, State::IsRoaringState);
        EXPECT_TRUE(hero->POWER_CHANGING);
        EXPECT_EQ(frame(fistChange()), 1);
        EXPECT_EQ(frame(elbowChange()), 1);
        step(3);
        EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_NONE);
        step(1);
        EXPECT_EQ(hero->CURRENT_POWER, c.power);
        EXPECT_FALSE(hero->POWER_CHANGING);
        EXPECT_EQ(hero->POWER_TIMER, c.updates - 1);
        EXPECT_EQ(frame(hero->fistSprite), c.frame);
        EXPECT_EQ(frame(elbowLooks()), c.frame);
        EXPECT_EQ(frame(fistChange()), 6);
        EXPECT_EQ(frame(elbowChange()), 6);
        if (c.power == Hero::POWER_MAGNET) {
            EXPECT_NE(hero->fistSprite->getChildByName("magnet"), nullptr);
        }

        // From updates - 1, this many steps leave 89 whatever the power: 299 - 210 for the bomb,
        // 599 - 510 for the magnet.
        step(c.updates - 90); // the power in force, its timer at 89
        EXPECT_EQ(hero->POWER_TIMER, 89);
        EXPECT_EQ(frame(hero->fistSprite), c.frame);
        // In its last 90 updates the art switches every third update.
        int toggles = 0;
        // The first switch falls at 88, so 88 to 86 show the plain frame 1, 85 to 83 the power's
        // frame, and so on. The thirtieth switch falls at 1, which shows the power's frame once
        // more before it ends.
        for (int timer = 88; timer >= 1; --timer) {
            step(1);
            // Stops here on a mismatch, since the frame expected below is worked out from the
            // timer.
            ASSERT_EQ(hero->POWER_TIMER, timer);
            if ((88 - timer) % 3 == 0) ++toggles;
            const int expected = toggles % 2 == 1 ? 1 : c.frame;
            EXPECT_EQ(frame(hero->fistSprite), expected) << timer;
            EXPECT_EQ(frame(elbowLooks()), expected) << timer;
            EXPECT_EQ(hero->CURRENT_POWER, c.power);
        }
        step(1); // the last update of the power
        EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_NONE);
        EXPECT_EQ(hero->POWER_TIMER, 0);
        EXPECT_EQ(frame(hero->fistSprite), 1);
        EXPECT_EQ(frame(elbowLooks()), 1);
        EXPECT_EQ(frame(fistChange()), 1);
        EXPECT_EQ(frame(elbowChange()), 1);
    }
}

TEST_F(HeroPowerTest, ANewPowerSetAsTheOldRunsOutStillTakesHold)
{
    start(false);
    step(60);
    hero->setPower(Hero::POWER_BOMB);
    step(4);
    ASSERT_EQ(hero->CURRENT_POWER, Hero::POWER_BOMB);
    // Shortened by hand so that the bomb ends one update before the thunder takes hold. The end of
    // the old power must leave the pending change alone, or the new power would be lost.
    hero->POWER_TIMER = 3;
    hero->setPower(Hero::POWER_THUNDER); // a paid use, four updates from taking hold
    step(3);
    EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_NONE) << "the bomb has run out";
    EXPECT_TRUE(hero->POWER_CHANGING);
    step(1);
    EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_THUNDER);
    EXPECT_EQ(hero->POWER_TIMER, 299);
    EXPECT_EQ(frame(hero->fistSprite), 3);
}

TEST_F(HeroPowerTest, ASecondPowerReplacesTheFirstWithAFreshTimer)
{
    start(false);
    step(60);
    hero->setPower(Hero::POWER_MAGNET);
    // The magnet took hold in the fourth of these steps, so its timer now stands at 553. The
    // bomb's 299 below shows that the remainder is dropped, neither kept nor added.
    step(50);
    hero->setPower(Hero::POWER_BOMB);
    step(3);
    EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_MAGNET) << "in force until the change completes";
    step(1);
    EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_BOMB);
    EXPECT_EQ(hero->POWER_TIMER, 299);
    hero->setPower(Hero::POWER_NONE);
    EXPECT_FALSE(hero->POWER_CHANGING) << "no such power";
}

} // namespace
} // namespace quakemor
