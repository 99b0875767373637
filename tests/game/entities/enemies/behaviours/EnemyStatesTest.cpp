/*
 * Checks the two steps that lead from an id in text to a behaviour object: the id gives an index,
 * and the index gives a class. Both steps fall back to FrontNormal, index 0, when the input is
 * unknown or out of range. The id step is tested on plain strings, while the class step spawns
 * real enemies through the fixture and looks at the behaviour they hold. An enemy made without a
 * record is the exception that gets no behaviour at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "BehaviourFixture.h"
#include "entities/enemies/behaviours/BottomAngleBehaviour.h"
#include "entities/enemies/behaviours/DownUpBehaviour.h"
#include "entities/enemies/behaviours/DownUpNoShootBehaviour.h"
#include "entities/enemies/behaviours/FlyBossBehaviour.h"
#include "entities/enemies/behaviours/FlyNormalBehaviour.h"
#include "entities/enemies/behaviours/FrontNormalBehaviour.h"
#include "entities/enemies/behaviours/FrontSecondaryBehaviour.h"
#include "entities/enemies/behaviours/MissileBehaviour.h"
#include "entities/enemies/behaviours/PrimaryKeepAtDistanceCircle.h"
#include "entities/enemies/behaviours/SecondaryKeepAtDistanceFront.h"
#include "entities/enemies/behaviours/TankMoveBehaviour.h"
#include "entities/enemies/behaviours/TankStandBehaviour.h"
#include "entities/enemies/behaviours/TopAngleBehaviour.h"
#include "entities/enemies/behaviours/TopDownAngleBehaviour.h"
#include "entities/enemies/behaviours/UpDownBehaviour.h"
#include "entities/enemies/behaviours/UpDownNoShootBehaviour.h"

namespace quakemor {
namespace {

TEST(EnemyStatesTest, IdsGiveTheirIndexAndAnythingElseFrontNormal)
{
    struct Case {
        std::string id;
        int index;
    };
    // Index 14 is missing from the known ids: it belongs to FlyBoss, which only code can ask for
    // by number. Matching is exact, so a trailing space or the digits of an index also give 0.
    const std::vector<Case> cases = {
        {"frontNormal", 0},
        {"downUp", 1},
        {"downUpNoShoot", 2},
        {"upDown", 3},
        {"upDownNoShoot", 4},
        {"secondaryKeepAtDistanceFront", 5},
        {"primaryKeepAtDistanceCircle", 6},
        {"tankStand", 7},
        {"tankMove", 8},
        {"frontSecondary", 9},
        {"topDownAngle", 10},
        {"flyNormal", 11},
        {"topAngle", 12},
        {"bottomAngle", 13},
        {"missile", 15},
        {"Missile", 0},      // case counts
        {"downup", 0},
        {"flyBoss", 0},      // the boss's flies have no id
        {"", 0},             // a marker name with two fields only
        {"missile ", 0},
        {"14", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnemyStates::GetStateIndex(c.id), c.index) << '"' << c.id << '"';
        // Index 0 alone is ambiguous, being both a real answer and the fallback. IsKnownId tells
        // them apart: "frontNormal" gives 0 and is known, "Missile" gives 0 and is not.
        EXPECT_EQ(EnemyStates::IsKnownId(c.id), c.index != 0 || c.id == "frontNormal") << '"' << c.id << '"';
    }
}

class EnemyStatesFactoryTest : public BehaviourFixture {};

TEST_F(EnemyStatesFactoryTest, EachIndexMakesItsClassAndAnIndexOutsideTheTableFrontNormal)
{
    // The position in this list is the index, so the order must match the ids' indices, with
    // FlyBoss at 14 and Missile at 15.
    const std::vector<std::type_index> classes = {
        typeid(FrontNormalBehaviour),         typeid(DownUpBehaviour),
        typeid(DownUpNoShootBehaviour),       typeid(UpDownBehaviour),
        typeid(UpDownNoShootBehaviour),       typeid(SecondaryKeepAtDistanceFront),
        typeid(PrimaryKeepAtDistanceCircle),  typeid(TankStandBehaviour),
        typeid(TankMoveBehaviour),            typeid(FrontSecondaryBehaviour),
        typeid(TopDownAngleBehaviour),        typeid(FlyNormalBehaviour),
        typeid(TopAngleBehaviour),            typeid(BottomAngleBehaviour),
        typeid(FlyBossBehaviour),             typeid(MissileBehaviour),
    };
    // Runs one step past each end of the table, -1 and 16, to reach the fallback.
    for (int index = -1; index <= 16; ++index) {
        const RecordingEnemy& enemy = spawn(index, 1200, 150);
        // Stops the test on null, since the behaviour is dereferenced below.
        ASSERT_NE(enemy.behaviour, nullptr) << index;
        // The range is tested before the cast, as -1 would turn into a huge index.
        const std::type_index expected = index >= 0 && index < 16 ? classes[static_cast<std::size_t>(index)]
                                                                   : std::type_index(typeid(FrontNormalBehaviour));
        // typeid on the dereferenced object gives its dynamic class, so a wrong subclass fails
        // even behind a shared base.
        EXPECT_EQ(std::type_index(typeid(*enemy.behaviour)), expected) << index;
    }
}

TEST_F(EnemyStatesFactoryTest, AnEnemyWithoutARecordGetsNoBehaviourAndKeepsStill)
{
    // Made directly, with null for the record, and kept in the fixture's list like the others.
    enemies.push_back(Enemy::Make<RecordingEnemy>(*level, 1200, 150, nullptr, false));
    RecordingEnemy& enemy = *enemies.back();
    EXPECT_EQ(enemy.behaviour, nullptr);
    // Entering is never called here, unlike the single call at a normal birth.
    EXPECT_EQ(enemy.enteringCalls, 0);
    // Updating must cope with the null behaviour: five updates record nothing and leave x as
    // placed.
    EXPECT_EQ(run(enemy, 5), std::vector<Event>{});
    EXPECT_EQ(enemy.xPos, 1200);
}

} // namespace
} // namespace quakemor
