/*
 * Tests ContactRules as a table, without a physics world: words such as "metal hurt" are turned
 * into Properties and handed to Apply in pairs with an impulse. RecordingSink writes each call it
 * gets as a line of text, and the tests compare those lines, in order, with the expected ones. The
 * rows run with both fixture orders, because the engine may list either one first. MayApply, the
 * filter the listener uses beforehand, is checked against the same rows: it must let through each
 * pair on which a rule acts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "levels/ContactRules.h"
#include "levels/ContactSink.h"
#include "levels/buildings/Properties.h"

namespace quakemor {
namespace {

// Each fixture of a row is known by its label; the sink writes every call in those words.
struct RecordingSink final : ContactSink {
    // Set by the tests to the pair in use; this sink only compares the pointers and never follows
    // them.
    b2Fixture* left = nullptr;
    b2Fixture* right = nullptr;
    std::vector<std::string> calls;

    std::string label(const b2Fixture* fixture) const
    {
        return fixture == left ? "left" : fixture == right ? "right" : "?";
    }
    std::string at(int x, int y) const
    {
        // The left fixture's centre is (10, 20), the right one's (30, 40).
        return x == 10 && y == 20 ? "left" : x == 30 && y == 40 ? "right" : "?";
    }
    // A stream prints 24 as 24 and 12.5 as 12.5, while std::to_string would pad both with zeros
    // and the expected texts would have to match that.
    static std::string number(double value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void inflictBrickDamages(double amount) override { calls.push_back("hurt " + number(amount)); }
    void heroHitBrick(const b2Vec2&, double impulse, int x, int y) override
    {
        calls.push_back("heroHitBrick " + number(impulse) + " " + at(x, y));
    }
    void flagBrick(b2Fixture* brick) override { calls.push_back("flag " + label(brick)); }
    void weaponHitBrick(b2Fixture* weapon, double impulse, int x, int y) override
    {
        calls.push_back("weaponHitBrick " + label(weapon) + " " + number(impulse) + " " + at(x, y));
    }
    void hitEnemy(b2Fixture* enemy) override { calls.push_back("hitEnemy " + label(enemy)); }
    void hurtBoss() override { calls.push_back("hurtBoss"); }
    void weaponHitEnemy(b2Fixture* weapon, b2Fixture* enemy, double impulse) override
    {
        calls.push_back("weaponHitEnemy " + label(weapon) + " " + label(enemy) + " " + number(impulse));
    }
    void hitPunch(double impulse) override { calls.push_back("hitPunch " + number(impulse)); }
};

// Builds a record from space-separated words, so a row can give one fixture several roles. The
// word none leaves the flags at their defaults, and a misspelt word fails the test instead of
// quietly testing a plain record.
Properties record(const std::string& flags)
{
    Properties p;
    std::istringstream words(flags);
    std::string flag;
    while (words >> flag) {
        if (flag == "stone") p.isStone = true;
        else if (flag == "metal") p.isMetal = true;
        else if (flag == "wood") p.isWood = true;
        else if (flag == "ice") p.isIce = true;
        else if (flag == "glass") p.isGlass = true;
        else if (flag == "diamond") p.isDiamond = true;
        else if (flag == "tnt") p.isExplosive = true;
        else if (flag == "debris") p.isDebris = true;
        else if (flag == "ground") p.isGround = true;
        else if (flag == "hurt") p.isHurt = true;
        else if (flag == "fist") p.isFist = true;
        else if (flag == "head") p.isHead = true;
        else if (flag == "belly") p.isBelly = true;
        else if (flag == "enemy") p.isEnemy = true;
        else if (flag == "boss") p.isBoss = true;
        else if (flag == "weapon") p.isWeapon = true;
        else if (flag == "punch") p.isPunch = true;
        else if (flag == "target") p.isTestPunch = true;
        else if (flag != "none") ADD_FAILURE() << "unknown flag " << flag;
    }
    return p;
}

// One row of the table. The default {"same"} of the reversed list is a marker: no sink call writes
// that text, so it cannot be mistaken for a result, and an empty list still means that no call is
// expected.
struct RuleCase {
    const char* what;
    const char* left;
    const char* right;
    double impulse;
    std::vector<std::string> expected;
    // When the engine reports the right fixture first; the same calls unless given.
    std::vector<std::string> expectedReversed = {"same"};
};

// The order of the arguments plays the engine's order of report. Record, fixture and centre of a
// side travel together, so the sink can tell which side a call meant.
std::vector<std::string> run(const Properties* first, b2Fixture* firstFixture, int firstX, int firstY,
                             const Properties* second, b2Fixture* secondFixture, int secondX, int secondY,
                             double impulse, RecordingSink& sink)
{
    // The sink is shared between runs, so the calls of the one before must go first.
    sink.calls.clear();
    ContactRules::Side a{first, firstFixture, firstX, firstY};
    ContactRules::Side b{second, secondFixture, secondX, secondY};
    ContactRules::Apply(a, b, impulse, b2Vec2(0.0f, 1.0f), sink);
    return sink.calls;
}

TEST(ContactRulesTest, ActTheSameWhicheverFixtureTheEngineListsFirst)
{
    using V = std::vector<std::string>;
    // Limits are tested on both sides: 49.9 and 50 for a fist on an enemy, 0.0099 and 0.01 for a
    // missile. A hurting brick costs 5 whatever the impulse, and does so before the hit is passed
    // on. In the last two rows both fixtures are bricks, so the order decides which one counts,
    // and with it the damage: the hurting one costs 5 only when it is reported first.
    const std::vector<RuleCase> cases = {
        {"fist on a brick hits at any impulse; the monster filters", "fist", "stone", 24, {"heroHitBrick 24 right"}},
        {"fist on a hurting brick also hurts", "fist", "metal hurt", 30, {"hurt 5", "heroHitBrick 30 right"}},
        {"elbow (fist) on ice counts as a brick", "ice", "fist", 26, {"heroHitBrick 26 left"}},
        {"debris is no brick", "fist", "stone debris", 90, {}},
        {"head on a hurting brick", "head", "metal hurt", 0, {"hurt 5"}},
        {"head on a plain brick", "head", "stone", 80, {}},
        {"belly flags the brick, resting contact included", "belly", "glass", 0, {"flag right"}},
        {"missile on a brick", "weapon", "wood", 12.5, {"weaponHitBrick left 12.5 right"}},
        {"fist on an enemy below 50", "fist", "enemy", 49.9, {}},
        {"fist on an enemy at 50", "fist", "enemy", 50, {"hitEnemy right"}},
        {"boss against an enemy, whatever the impulse", "boss", "enemy", 0, {"hurtBoss"}},
        {"missile on an enemy below 0.01", "weapon", "enemy", 0.0099, {}},
        {"missile on an enemy at 0.01", "weapon", "enemy", 0.01, {"weaponHitEnemy left right 0.01"}},
        {"two enemies below 50", "enemy", "enemy", 49, {}},
        {"two enemies at 50: the first reported is hit first", "enemy", "enemy", 50,
         {"hitEnemy left", "hitEnemy right"}, {"hitEnemy right", "hitEnemy left"}},
        {"pad into target", "punch", "target", 3, {"hitPunch 3"}},
        {"pad on the cabinet (no record flags)", "punch", "none", 3, {}},
        {"fist on a ground box", "fist", "ground", 100, {}},
        {"a new record is nothing", "none", "fist", 100, {}},
        // A loose block's brick is fist and brick: the first reported fixture is the brick.
        {"block brick on a brick", "stone fist", "stone", 40, {"heroHitBrick 40 left"}, {"heroHitBrick 40 right"}},
        {"hurting block brick on a brick", "metal hurt fist", "stone", 40, {"hurt 5", "heroHitBrick 40 left"},
         {"heroHitBrick 40 right"}},
    };
    // Two local ints lend distinct addresses to the fixture pointers. No b2Fixture lies behind
    // them, so neither the rules nor the sink may dereference them.
    int leftDummy = 0;
    int rightDummy = 0;
    auto* leftFixture = reinterpret_cast<b2Fixture*>(&leftDummy);
    auto* rightFixture = reinterpret_cast<b2Fixture*>(&rightDummy);
    RecordingSink sink;
    sink.left = leftFixture;
    sink.right = rightFixture;
    for (const RuleCase& c : cases) {
        const Properties left = record(c.left);
        const Properties right = record(c.right);
        EXPECT_EQ(run(&left, leftFixture, 10, 20, &right, rightFixture, 30, 40, c.impulse, sink), c.expected)
            << c.what << " (left first)";
        // Resolves the marker: such a row expects the same calls in the same order. Only the
        // argument order changes in the second run; the left fixture keeps its centre (10, 20), so
        // the labels stay valid.
        const V reversed = c.expectedReversed == V{"same"} ? c.expected : c.expectedReversed;
        EXPECT_EQ(run(&right, rightFixture, 30, 40, &left, leftFixture, 10, 20, c.impulse, sink), reversed)
            << c.what << " (right first)";
        // The listener skips pairs no rule may act on: never one that acts.
        if (!c.expected.empty()) {
            // Rows without calls are left out, because MayApply is given no impulse and may let
            // through a pair that then proves too weak, such as a fist on an enemy at 49.9.
            EXPECT_TRUE(ContactRules::MayApply(left, right) && ContactRules::MayApply(right, left)) << c.what;
        }
    }
}

TEST(ContactRulesTest, PairsOfPlainBricksAndGroundAreLeftAlone)
{
    // No pair here has a fist, head, belly, weapon, punch, enemy or boss, so nothing can act. The
    // second pair shows that the hurt flag alone is not enough.
    for (const auto& [left, right] : std::vector<std::pair<const char*, const char*>>{
             {"stone", "stone"}, {"metal hurt", "ground"}, {"stone debris", "glass"}, {"none", "tnt"}}) {
        EXPECT_FALSE(ContactRules::MayApply(record(left), record(right))) << left << " / " << right;
    }
}

TEST(ContactRulesTest, IgnoreAContactWithAFixtureWithoutRecord)
{
    RecordingSink sink;
    const Properties fist = record("fist");
    // The impulse of 100 is above the limits in the table, so the empty result comes from the null
    // record, tried here in second and then in first place.
    EXPECT_TRUE(run(&fist, nullptr, 0, 0, nullptr, nullptr, 0, 0, 100, sink).empty());
    EXPECT_TRUE(run(nullptr, nullptr, 0, 0, &fist, nullptr, 0, 0, 100, sink).empty());
}

// With this game's fixtures one rule matches a contact; an early end stops the rules after
// it too, which a fixture carrying two roles makes visible.
TEST(ContactRulesTest, AWeakFistOnEnemyContactEndsItsHandling)
{
    int leftDummy = 0;
    int rightDummy = 0;
    RecordingSink sink;
    sink.left = reinterpret_cast<b2Fixture*>(&leftDummy);
    sink.right = reinterpret_cast<b2Fixture*>(&rightDummy);
    const Properties fistAndPad = record("fist punch");
    const Properties enemyAndTarget = record("enemy target");
    // At 10 the fist is below the enemy limit of 50 and handling stops there. The pad rule acts at
    // as little as 3 in the table, so a "hitPunch 10" would show that it still ran. At 60 both
    // rules act, the enemy rule first.
    EXPECT_TRUE(run(&fistAndPad, sink.left, 10, 20, &enemyAndTarget, sink.right, 30, 40, 10, sink).empty());
    EXPECT_EQ(run(&fistAndPad, sink.left, 10, 20, &enemyAndTarget, sink.right, 30, 40, 60, sink),
              (std::vector<std::string>{"hitEnemy right", "hitPunch 60"}));
}

} // namespace
} // namespace quakemor
