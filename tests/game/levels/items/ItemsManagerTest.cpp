/*
 * Tests how items come into a level, how long they lie there and what taking them does. Items
 * arrive from a destroyed enemy's drop, from the layout, or straight into the manager's list
 * through add(). Most tests then run the items pass alone, where a near monster or fist collects
 * an item, and one that can run out blinks and goes. Scripted random draws make the drops exact.
 * The pointers to the monster and the manager are fetched again by each open(), so the level must
 * be opened before any other helper is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_body.h>

#include "entities/AnimationManager.h"
#include "entities/particles/ParticlesManager.h"
#include "game/ScriptedRandom.h"
#include "game/entities/HeroFixture.h"
#include "game/entities/enemies/PlainEnemy.h"
#include "levels/Camera.h"
#include "levels/GenericScript.h"
#include "levels/ScriptManager.h"
#include "levels/items/BombItem.h"
#include "levels/items/EnergyItem.h"
#include "levels/items/ItemsManager.h"
#include "levels/items/MagnetItem.h"
#include "levels/items/ThunderItem.h"

namespace quakemor {
namespace {

using platform::ClipPtr;

// A level with the monster at its start (x 112) and its fist put out of reach; only the
// items pass runs, so nothing else moves.
class ItemsTest : public HeroFixture {
protected:
    // Takes away the scripted draws, which are global and would otherwise reach the tests that
    // follow.
    void TearDown() override
    {
        HeroFixture::TearDown();
        platform::Random::Set(nullptr);
    }

    // Replaces the whole level, so items and pointers from an earlier open() must not be used
    // afterwards. The sounds of building are cleared, leaving just those the test causes.
    void open(int number, LevelLayout layout = plainLayout())
    {
        build(number, std::move(layout));
        hero = level->hero.get();
        manager = level->itemsManager.get();
        placeFist(2000, 2000);
        audio.clearEvents();
    }

    // Sets the body's position directly, in pixels. No physics step is needed for the items pass
    // to see it.
    void placeFist(double x, double y)
    {
        hero->fistBody->SetTransform(b2Vec2(platform::toMetres(x), platform::toMetres(y)), 0);
    }

    // One step of the items pass: clips advance first, then the items, and last the sound guards
    // are cleared so that a sound can play again in the next step.
    void itemFrames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            manager->update();
            SoundSystem::Update();
        }
    }

    // Skips the odds, the drop point and the level's bonus counts. The manager owns the item, so
    // the returned pointer is good only until the item is taken, runs out or is cleared.
    template <typename Kind>
    Kind* add(double x, double y)
    {
        manager->items.push_back(std::make_unique<Kind>(*level, x, y));
        return static_cast<Kind*>(manager->items.back().get());
    }

    /// An enemy destroyed at (x, y) decides its drop with these draws.
    void dropFrom(double x, double y, std::deque<double> draws)
    {
        ScriptedRandom::Script(std::move(draws));
        PlainEnemy enemy(*level, x, y);
        manager->createItemEnemy(enemy);
    }

    // Leaves out empty slots and keeps the list's order, which the tests on kinds rely on.
    std::vector<Item*> liveItems() const
    {
        std::vector<Item*> live;
        for (const auto& item : manager->items) {
            if (item) live.push_back(item.get());
        }
        return live;
    }

    // Checks that a particle is live before looking at its sprite. The result points into the
    // particles manager's own list.
    const Particle* flourish() const
    {
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live() && particle.particleSprite->className() == "CollectedItemParticleSprite") {
                return &particle;
            }
        }
        return nullptr;
    }

    // Belongs to the level; null until open() has run.
    ItemsManager* manager = nullptr;
};

// Turns the dynamic type into a word, so that tables and lists can be compared as text. Null gives
// "none", which stands for no drop.
std::string kindOf(const Item* item)
{
    if (item == nullptr) return "none";
    if (dynamic_cast<const EnergyItem*>(item) != nullptr) return "energy";
    if (dynamic_cast<const BombItem*>(item) != nullptr) return "bomb";
    if (dynamic_cast<const ThunderItem*>(item) != nullptr) return "thunder";
    if (dynamic_cast<const MagnetItem*>(item) != nullptr) return "magnet";
    return "other";
}

// The two draws are averaged and scaled to 100. The top of that range is shared out: special items
// above, energy below them, nothing under both. With 0.9 and 0.6 the roll is 75, short of the 80
// where energy begins; 0.9 and 0.8 give 85 and drop it.
TEST_F(ItemsTest, AnEnemyDropsByTheMeanOfTwoDrawsAgainstTheLevelsOdds)
{
    // The last row tells level 7 from level 8: 0.71 lies in the second of two equal shares but in
    // the third of three, so thunder here means the magnet is not yet among the kinds.
    const struct {
        int level;
        double energy;
        double rage;
        std::deque<double> draws; ///< the roll's two, then the special index's
        const char* drop;
    } rows[] = {
        // Energy 80: E 20, B 0, no drop below 80.
        {1, 80, 0, {0.9, 0.6}, "none"}, // 75: the first draw alone would have dropped
        {1, 80, 0, {0.9, 0.8}, "energy"},
        // E + B = 0: the roll is always below 100.
        {1, 100, 0, {0.999, 0.999}, "none"},
        // E 20 and B 10: none below 70, energy to 90, special above.
        {1, 70, 10, {0.8, 0.8}, "energy"},
        {1, 70, 10, {0.95, 0.95}, "bomb"},
        // B of 100: every roll drops a special item, of the kind the level gives.
        {1, 50, 100, {0.0, 0.0}, "bomb"},
        {8, 50, 100, {0.0, 0.0, 0.8}, "magnet"},
        {8, 50, 100, {0.5, 0.5, 0.6}, "thunder"},
        {8, 50, 100, {0.99, 0.99, 0.3}, "bomb"},
        {7, 50, 100, {0.5, 0.5, 0.71}, "thunder"},
    };
    for (const auto& row : rows) {
        // A new level for each row, because items lying about and bonuses already given would
        // change the odds or the counts.
        open(row.level);
        hero->ENERGY = row.energy;
        hero->RAGE = row.rage;
        dropFrom(400, 200, row.draws);
        const std::vector<Item*> live = liveItems();
        ASSERT_LE(live.size(), 1u);
        const std::string drop = kindOf(live.empty() ? nullptr : live.front());
        EXPECT_EQ(drop, row.drop) << "level " << row.level << " energy " << row.energy << " rage " << row.rage;
        // A drop raises exactly one of the two counts, and no drop raises neither.
        EXPECT_EQ(level->GIVEN_ENERGY_BONUS, drop == "energy" ? 1 : 0);
        EXPECT_EQ(level->GIVEN_SPECIAL_BONUS, drop != "energy" && drop != "none" ? 1 : 0);
        if (!live.empty()) {
            EXPECT_EQ(live.front()->xPos, 400);
            if (const auto* power = dynamic_cast<const PowerItem*>(live.front())) {
                // Dropped power items can run out, unlike those placed by the layout.
                EXPECT_FALSE(power->infinite);
            }
        }
    }
}

TEST_F(ItemsTest, OnTheLastLevelNothingDropsAndTheOddsAreNotRecomputed)
{
    open(15);
    hero->ENERGY = 50; // odds worked out now would give an energy share of 25
    // A roll of 99 would drop energy at any share above 1, so an empty list shows that the share
    // stayed at zero.
    dropFrom(400, 200, {0.99, 0.99});
    EXPECT_TRUE(liveItems().empty());
    EXPECT_EQ(level->getPercentageEnergy(), 0);
    EXPECT_EQ(level->GIVEN_ENERGY_BONUS, 0);
}

TEST_F(ItemsTest, ADropLiesAtLeast96PxAheadOfTheMonsterAndNoHigherThanY128)
{
    const struct {
        double enemyX, enemyY, heroX;
        double x, y;
    } rows[] = {
        {300, 200, 112, 300, 200}, {208, 200, 112, 208, 200}, {208.5, 200, 112, 208.5, 200},
        {100, 200, 112, 208, 200}, {300, 127, 112, 300, 128}, {300, 128, 112, 300, 128},
        {-50, -400, -200, -50, 128},
    };
    for (const auto& row : rows) {
        // Each coordinate takes the larger of two values: x is at least the monster's plus 96, y
        // at least 128. An enemy at 100 with the monster at 112 drops at 112 + 96 = 208, while one
        // at 208.5 is already past that and keeps its place.
        const platform::Point at = ItemsManager::DropPoint(row.enemyX, row.enemyY, row.heroX);
        EXPECT_EQ(at.x, row.x) << row.enemyX;
        EXPECT_EQ(at.y, row.y) << row.enemyY;
    }
    open(1);
    hero->ENERGY = 0.5; // a sure energy drop
    // The enemy at (150, 40) breaks both limits, so the item is moved to (208, 128).
    dropFrom(150, 40, {0.99, 0.99});
    ASSERT_EQ(liveItems().size(), 1u);
    EXPECT_EQ(liveItems().front()->xPos, 208);
    EXPECT_EQ(liveItems().front()->yPos, 128);
    itemFrames();
    EXPECT_EQ(liveItems().size(), 1u) << "96 px ahead is beyond the walking reach";
}

TEST_F(ItemsTest, ASpecialIndexOfNoKnownKindDropsABomb)
{
    open(1);
    // Only 1 and 2 choose another kind; 0 is the bomb, and so is every other index tried here,
    // including a negative one.
    for (int index : {0, 1, 2, 3, -1, 99}) manager->createSpecialItem(index, {500, 200});
    std::vector<std::string> kinds;
    for (const Item* item : liveItems()) kinds.push_back(kindOf(item));
    EXPECT_EQ(kinds, (std::vector<std::string>{"bomb", "thunder", "magnet", "bomb", "bomb", "bomb"}));
}

TEST_F(ItemsTest, ADroppedItemShowsNinetyUpdatesBlinksSixtyAndIsGoneInItsHundredAndFiftyFirst)
{
    open(2);
    // Holds the clip itself, so it can still be examined once the item is gone.
    const ClipPtr picture = add<EnergyItem>(400, 200)->itemSprite;
    for (int update = 1; update <= 150; ++update) {
        itemFrames();
        // After update 90 the odd updates hide the picture and the even ones show it: 91 is
        // hidden, 92 shown, and 150, the last, shown.
        const bool shown = update <= 90 || update % 2 == 0;
        ASSERT_EQ(picture->visible, shown) << update;
    }
    ASSERT_EQ(liveItems().size(), 1u);
    // Update 151 removes the item, its picture leaves the world layer, and neither a sound nor the
    // collected count follows.
    itemFrames();
    EXPECT_TRUE(liveItems().empty());
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_EQ(manager->itemsCollected, 0) << "an item that runs out was not collected";
    EXPECT_EQ(plays(), std::vector<std::string>{});

    hero->ENERGY = 50;
    add<EnergyItem>(400, 200);
    itemFrames(150);
    // In update 151 the item is both within reach and out of time. Reach wins, so the monster
    // gains its 20 energy.
    hero->xPos = 400; // reached in its last update
    itemFrames();
    EXPECT_TRUE(liveItems().empty());
    EXPECT_EQ(hero->ENERGY, 70);
    EXPECT_EQ(manager->itemsCollected, 1);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundBonus"});
}

TEST_F(ItemsTest, TheFistTakesAnItemWithin40PxAndTheWalkWithin80PxWhateverTheHeight)
{
    // Both limits are exclusive: a distance of exactly 80 or 40 does not take the item. The walk
    // compares x alone, but the fist uses the straight distance: 28 px each way is about 39.6 and
    // reaches, 29 each way is about 41 and does not.
    const struct {
        double heroX;
        double fistX, fistY;
        double itemY;
        bool taken;
    } rows[] = {
        {320.1, 2000, 2000, 200, true},  {320, 2000, 2000, 200, false}, {479.9, 2000, 2000, 200, true},
        {320.1, 2000, 2000, 5000, true}, // far below: only the x counts
        {112, 439.9, 200, 200, true},    {112, 440, 200, 200, false},   {112, 400, 239.9, 200, true},
        {112, 428, 228, 200, true},      {112, 429, 229, 200, false},
    };
    open(2);
    for (const auto& row : rows) {
        hero->xPos = row.heroX;
        placeFist(row.fistX, row.fistY);
        add<EnergyItem>(400, row.itemY);
        itemFrames();
        EXPECT_EQ(liveItems().empty(), row.taken) << row.heroX << " fist " << row.fistX << ", " << row.fistY;
        // An item that was not taken would still be there in the next row and spoil its result.
        manager->items.clear();
    }
}

TEST_F(ItemsTest, LayoutItemsWaitForTheWholeLevelAndOnlyKnownTypesAreMade)
{
    LevelLayout layout = plainLayout();
    layout.elements.push_back(element("MagnetItemTile", 700, 200));
    layout.elements.push_back(element("BombItemTile", 800, 200));
    layout.elements.push_back(element("ThunderItemTile", 900, 200));
    open(3, std::move(layout));
    std::vector<std::string> kinds;
    for (const Item* item : liveItems()) {
        kinds.push_back(kindOf(item));
        EXPECT_TRUE(dynamic_cast<const PowerItem*>(item)->infinite);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"magnet", "bomb", "thunder"}));
    // 400 updates are far beyond the 151 that end a dropped item, yet these neither blink nor go.
    for (int update = 0; update < 400; ++update) {
        itemFrames();
        for (const Item* item : liveItems()) ASSERT_TRUE(item->itemSprite->visible) << update;
    }
    EXPECT_EQ(liveItems().size(), 3u);
    // The age stays at its first value, so an infinite item never comes nearer to its end.
    EXPECT_EQ(liveItems().front()->timeAlive, 1);

    level->scriptManager->levelItems.push_back(std::make_unique<GenericScript>(7, 600, 200));
    // An empty record has to be passed over while the manager is built.
    level->scriptManager->levelItems.push_back(nullptr);
    // A second manager reads the same level records, so it makes the three known items again, each
    // with its own picture.
    ItemsManager another(*level);
    EXPECT_EQ(another.items.size(), 3u) << "a record of type 7 makes nothing";
    // Takes this manager's pictures out of the world layer, since it is not the one the level
    // looks after.
    another.destroyItemsManager();
}

TEST_F(ItemsTest, TheCountsTakeLiveEnergyAndBombItemsOnly)
{
    open(1);
    add<ThunderItem>(600, 200);
    add<MagnetItem>(600, 200);
    // Despite the name, this counts bombs: a thunder and a magnet lying in the level leave it at
    // zero.
    EXPECT_EQ(manager->getBonusItemsAmount(), 0);
    EXPECT_EQ(manager->getEnergyItemsAmount(), 0);
    add<EnergyItem>(700, 200);
    add<EnergyItem>(700, 200);
    add<BombItem>(800, 200);
    EXPECT_EQ(manager->getEnergyItemsAmount(), 2);
    EXPECT_EQ(manager->getBonusItemsAmount(), 1);
    // A bomb lying about: no special odds; two energy items share the lacking energy.
    hero->ENERGY = 40;
    hero->RAGE = 30;
    level->setPercentageValues();
    EXPECT_EQ(level->getPercentageBonus(), 0);
    // The monster lacks 100 - 40 = 60 energy, and two energy items already lie there, so the share
    // is 60 / 2 = 30.
    EXPECT_EQ(level->getPercentageEnergy(), 30);
    // From 850 the bomb at 800 is 50 px away and within the walking reach of 80. The energy items
    // at 700 are 150 px away and stay.
    hero->xPos = 850; // walks onto the bomb only
    itemFrames();
    EXPECT_EQ(manager->getBonusItemsAmount(), 0);
    EXPECT_EQ(manager->getEnergyItemsAmount(), 2);
}

TEST_F(ItemsTest, CollectingGivesTheKindsEffectAndAFlourishHoldingItsPicture)
{
    const struct {
        const char* kind;
        int frame;
        Power power; ///< the power under way; none for energy
    } rows[] = {{"energy", 16, Hero::POWER_NONE},
                {"bomb", 17, Hero::POWER_BOMB},
                {"thunder", 18, Hero::POWER_THUNDER},
                {"magnet", 19, Hero::POWER_MAGNET}};
    for (const auto& row : rows) {
        open(2);
        hero->ENERGY = 50;
        const std::string kind = row.kind;
        Item* item = kind == "energy"    ? static_cast<Item*>(add<EnergyItem>(430, 210))
                     : kind == "bomb"    ? static_cast<Item*>(add<BombItem>(430, 210))
                     : kind == "thunder" ? static_cast<Item*>(add<ThunderItem>(430, 210))
                                         : static_cast<Item*>(add<MagnetItem>(430, 210));
        EXPECT_EQ(item->itemSprite->currentFrame(), row.frame) << kind;
        EXPECT_FALSE(item->itemSprite->isPlaying());
        // The fist is 20 px below the item, inside its reach of 40, while the monster stands too
        // far off to take it by walking.
        placeFist(430, 230);
        itemFrames();
        EXPECT_TRUE(liveItems().empty()) << kind;
        // Energy adds 20 at once and starts no power; the other three leave the energy alone and
        // start theirs.
        EXPECT_EQ(hero->ENERGY, row.power == Hero::POWER_NONE ? 70 : 50) << kind;
        EXPECT_EQ(hero->POWER_CHANGING, row.power != Hero::POWER_NONE) << kind;
        if (row.power != Hero::POWER_NONE) {
            EXPECT_EQ(hero->POWER_TO_ADD, row.power) << kind;
        }
        const std::vector<std::string> played = plays();
        // Searches the list, as a power may start sounds of its own beside the bonus sound.
        EXPECT_NE(std::find(played.begin(), played.end(), "SoundBonus"), played.end()) << kind;

        const Particle* effect = flourish();
        ASSERT_NE(effect, nullptr) << kind;
        EXPECT_EQ(effect->xPos, 430);
        EXPECT_EQ(effect->yPos, 210);
        EXPECT_EQ(effect->friction, 0.98);
        const ClipPtr handle = effect->particleSprite->clip("gfxHandle");
        ASSERT_NE(handle, nullptr);
        // The container must hold the item's picture and nothing else, stopped on the same frame
        // the item showed.
        ASSERT_EQ(handle->numChildren(), 1);
        const auto picture = std::dynamic_pointer_cast<platform::Clip>(handle->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->className(), "ItemSprite");
        EXPECT_EQ(picture->currentFrame(), row.frame);
        EXPECT_FALSE(picture->isPlaying());
    }
}

TEST_F(ItemsTest, AFlourishWithoutAnInnerContainerCarriesThePictureItself)
{
    open(2);
    // Added before the art is replaced, so the item's own picture is still made from the shipped
    // art.
    add<EnergyItem>(430, 210);
    // Art whose flourish has no gfxHandle; the next test loads the shipped art again.
    platform::ArtCatalogue::Clear();
    ASSERT_EQ(platform::ArtCatalogue::LoadText(
                  R"({"CollectedItemParticleSprite": {"frames": 10, "layers": [{"rect": {"width": 10, "height": 10}}]}})",
                  "bare.json", "."),
              "");
    hero->xPos = 430;
    itemFrames();
    const Particle* effect = flourish();
    ASSERT_NE(effect, nullptr);
    const auto& children = effect->particleSprite->children();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const platform::DisplayObjectPtr& child) {
        const auto clip = std::dynamic_pointer_cast<platform::Clip>(child);
        return clip && clip->className() == "ItemSprite";
    }));
}

TEST_F(ItemsTest, TheBombHintShowsOnLevelOneFollowsThePictureAndGoesWithTheItem)
{
    // Level 1 comes last on purpose: its bomb is the one the rest of the test uses.
    for (int number : {2, 1}) {
        open(number);
        BombItem* bomb = add<BombItem>(430, 210);
        EXPECT_EQ(bomb->hitSprite->visible, number == 1) << number;
    }
    BombItem* bomb = dynamic_cast<BombItem*>(liveItems().front());
    // Keeps the hint alive after the bomb is gone, so its removal from the world layer can be
    // checked.
    const ClipPtr hint = bomb->hitSprite;
    EXPECT_EQ(Utils::world->getChildAt(0), bomb->itemSprite);
    EXPECT_EQ(hint->parent(), Utils::world.get());
    level->camera->xPos = 100;
    level->camera->yPos = 50;
    manager->updateScreenPosition(*level->camera);
    itemFrames();
    // The hint is placed relative to the camera like the picture: 430 - 100 = 330 across and 210 -
    // 50 = 160 down.
    EXPECT_EQ(hint->x, 330);
    EXPECT_EQ(hint->y, 160);
    EXPECT_EQ(hint->scaleX, 1.5);
    EXPECT_EQ(hint->scaleY, 1.5);
    hero->xPos = 430;
    itemFrames();
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(ItemsTest, ItemsAreDrawnAtTruncatedPointsAtTheBackTheLastLiveItemBackmost)
{
    open(2);
    Item* first = add<ThunderItem>(430.9, 210.5);
    Item* second = add<MagnetItem>(-5.5, 209.9);
    // Puts something behind both items first, so they are at the back afterwards only if the
    // manager moves them there.
    Utils::world->addChildAt(platform::ArtCatalogue::Create("SmokeParticleSprite20"), 0);
    level->camera->xPos = 0;
    level->camera->yPos = 0;
    manager->updateScreenPosition(*level->camera);
    EXPECT_EQ(first->itemSprite->x, 430);
    EXPECT_EQ(first->itemSprite->y, 210);
    // Rounding down would give -6 instead; cutting the fraction gives -5.
    EXPECT_EQ(second->itemSprite->x, -5) << "toward zero";
    // Each live item in turn is sent to the very back, so the last in the list ends up behind the
    // others.
    EXPECT_EQ(Utils::world->getChildAt(0), second->itemSprite);
    EXPECT_EQ(Utils::world->getChildAt(1), first->itemSprite);

    frames(1); // a whole level frame: the monster goes to the back first, then the items
    ASSERT_EQ(liveItems().size(), 2u);
    EXPECT_LT(Utils::world->getChildIndex(first->itemSprite.get()), Utils::world->getChildIndex(hero->bodySprite.get()));
}

TEST_F(ItemsTest, AHeavyBuildingLossMakesTheMonsterRoarAndNoItem)
{
    open(2);
    for (int index = 1; index <= 13; ++index) {
        // The state is set back each time, because a roar begun at 10 would otherwise still show
        // for 11 to 13.
        hero->currentState = AnimationManager::IsStandingState;
        manager->createItemAt(index, 500, 200);
        // Nine is the last index that leaves the monster standing; from 10 on it roars.
        EXPECT_EQ(hero->currentState == AnimationManager::IsRoaringState, index >= 10) << index;
    }
    EXPECT_TRUE(manager->items.empty());
}

TEST_F(ItemsTest, ItemsAliveAtLevelExitLeaveTheWorldLayerAndTheManagerMayGoTwice)
{
    LevelLayout layout = plainLayout();
    layout.elements.push_back(element("BombItemTile", 800, 200));
    open(1, std::move(layout));
    add<EnergyItem>(600, 200);
    add<BombItem>(700, 200);
    // These shared pointers outlive the items, so the clips can still be asked for their parent
    // after the level has gone.
    std::vector<ClipPtr> clips;
    for (const Item* item : liveItems()) {
        clips.push_back(item->itemSprite);
        if (const auto* bomb = dynamic_cast<const BombItem*>(item)) clips.push_back(bomb->hitSprite);
    }
    // Three items have a picture each, and the two bombs add a hint each, which makes five.
    ASSERT_EQ(clips.size(), 5u);
    itemFrames(3);
    level->exitLevel(); // the items go right after the monster
    for (const ClipPtr& clip : clips) EXPECT_EQ(clip->parent(), nullptr) << clip->className();

    open(1);
    add<BombItem>(700, 200);
    manager->destroyItemsManager();
    // The second call finds nothing left to remove, and an update or a count afterwards must cope
    // with the empty manager as well.
    manager->destroyItemsManager();
    manager->update();
    EXPECT_EQ(manager->getBonusItemsAmount(), 0);
}

} // namespace
} // namespace quakemor
