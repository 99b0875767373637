/*
 * Runs one played level from build to teardown and routes mouse presses to the hero. Create loads
 * a layout and hands it to the constructor, whose initLevel makes the display layers and the
 * managers; exitLevel undoes this, at the latest from the destructor. The managers reach one
 * another through the Level they are given, and the layers and physics world through globals in
 * Utils. In between, update advances the level one frame: game logic first, then the physics step,
 * then the camera, then the screen positions that depend on both.
 */
#include "levels/Level.h"

#include <set>
#include <string_view>
#include <utility>

#include <box2d/b2_fixture.h>

#include "Utils.h"
#include "entities/Hero.h"
#include "entities/HeroLooks.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "interfaces/Hud.h"
#include "interfaces/SoundHud.h"
#include "levels/Camera.h"
#include "levels/ImpulseGenerator.h"
#include "levels/LayoutLoader.h"
#include "levels/LevelData.h"
#include "levels/LevelPhysics.h"
#include "levels/ScriptManager.h"
#include "levels/backgrounds/BackgroundManager.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/buildings/ChunksCreator.h"
#include "levels/buildings/Properties.h"
#include "levels/buildings/TilesManager.h"
#include "levels/collisions/CollisionsManager.h"
#include "levels/decorations/DecorationsManager.h"
#include "levels/destructions/ExplosionsManager.h"
#include "levels/destructions/WeaponsManager.h"
#include "levels/items/ItemsManager.h"
#include "platform/core/Random.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Events.h"
#include "platform/display/Stage.h"

namespace quakemor {

namespace {
// The same x serves as the line that sets off the boss and as the position handed to the hero's
// freeze.
constexpr double BOSS_HOLD_X = 240.0;
}

// The layout and the variant row must be in place before initLevel, which reads both. A number
// without a row of its own gets the first row, and levelNumber() then reports that row's number.
Level::Level(int number, LevelLayout layout) : levelStage(std::move(layout)), variant_(&LevelVariant::For(number))
{
    initLevel();
}

// An empty message from the loader means success. On failure it returns before a Level exists, so
// no layer, listener or physics world has to be undone.
std::unique_ptr<Level> Level::Create(int number, std::string& error)
{
    LevelLayout layout;
    error = LayoutLoader::Load(number, layout);
    if (!error.empty()) {
        return nullptr;
    }
    return std::make_unique<Level>(number, std::move(layout));
}

Level::~Level() { exitLevel(); }

// The order is a chain of dependencies: a manager may read through the Level what was built before
// it, so moving one up can hand it a null pointer. The hero, for instance, takes its start
// position from scriptManager.
void Level::initLevel()
{
    // Display layers: the backdrop goes beneath backWorld, every sprite of the level into world.
    Utils::gameMovie = std::make_shared<platform::DisplayContainer>();
    Utils::gameMovie->scaleX = Utils::GFX_SCALE;
    Utils::gameMovie->scaleY = Utils::GFX_SCALE;
    // Without a root movie the layers are still made, just not attached, so the managers find them
    // either way.
    if (Utils::rootMovie) {
        Utils::rootMovie->addChild(Utils::gameMovie);
    }
    Utils::gamePanel = std::make_shared<platform::DisplayContainer>();
    Utils::gameMovie->addChild(Utils::gamePanel);
    Utils::world = std::make_shared<platform::DisplayContainer>();
    Utils::backWorld = std::make_shared<platform::DisplayContainer>();
    Utils::gamePanel->addChild(Utils::backWorld);
    Utils::gamePanel->addChild(Utils::world);

    levelData = std::make_unique<LevelData>(this);
    scriptManager = std::make_unique<ScriptManager>(levelStage, *this);
    levelPhysics = std::make_unique<LevelPhysics>(*this);
    backgroundManager = std::make_unique<BackgroundManager>(this, levelNumber());
    bricksCreator = std::make_unique<BricksCreator>(*this);
    buildingsManager = std::make_unique<BuildingsManager>(*this);
    // Waits for three earlier steps: the collision records come from scriptManager, the bodies go
    // into the world LevelPhysics published in Utils::m_world, and the grid reads the list of
    // buildingsManager.
    levelData->init(scriptManager->levelCollisions);
    blocksManager = std::make_unique<BlocksManager>(*this);
    tilesManager = std::make_unique<TilesManager>(*this);
    explosionsManager = std::make_unique<ExplosionsManager>(*this);
    chunksCreator = std::make_unique<ChunksCreator>(*this);
    impulseGenerator = std::make_unique<ImpulseGenerator>(*this);
    itemsManager = std::make_unique<ItemsManager>(*this);
    collisionsManager = std::make_unique<CollisionsManager>(*this);
    collisionsManager->postInit();
    camera = std::make_unique<Camera>(*this);
    hero = std::make_unique<Hero>(*this, scriptManager->initialXPos, scriptManager->initialYPos);
    decorationsManager = std::make_unique<DecorationsManager>(*this);
    particlesManager = std::make_unique<ParticlesManager>(*this);
    enemiesManager = std::make_unique<EnemiesManager>(*this);
    enemyBulletsManager = std::make_unique<EnemyBulletsManager>(*this);
    weaponsManager = std::make_unique<WeaponsManager>(*this);
    hud = std::make_unique<Hud>(*this);
    soundHud = std::make_unique<SoundHud>();
    soundHud->showPause();
    soundHud->enablePause();

    resetFocus();
    // The callbacks capture this, so the ids are kept for exitLevel to unregister them; otherwise
    // the stage would go on calling a destroyed level.
    if (Utils::rootStage != nullptr) {
        mouseDownId_ = Utils::rootStage->addEventListener(platform::MouseEventType::MouseDown,
                                                          [this](platform::MouseEvent& event) { mouseDownListener(event); });
        mouseUpId_ = Utils::rootStage->addEventListener(platform::MouseEventType::MouseUp,
                                                        [this](platform::MouseEvent& event) { mouseUpListener(event); });
    }
    // Set last: until then update and exitLevel return at once.
    built_ = true;
}

// Builds the list from the hero's skins, the placed layout symbols and a name search through the
// art catalogue. The order carries the priority, so a new class belongs where its urgency puts it.
// Names may occur more than once.
std::vector<std::string> Level::classesShownLater() const
{
    // Most needed first, as far as the pictures' budget goes: the monster in every pose of its
    // skin (the back arm always wears the first skin), then everything the layout places
    // (buildings and their basements are made as the camera comes near, bricks crack into their
    // damaged look, props run off), then what play spawns.
    std::vector<std::string> classes{"FistSprite", "ElbowSprite", "ElbowBackSprite"};
    // With SKIN at 0 both rounds add the same three names.
    for (const int skin : {Utils::SKIN, 0}) {
        const HeroLooks::SkinClasses looks = HeroLooks::Skin(skin);
        classes.insert(classes.end(), {looks.body, looks.upperArm, looks.forearm});
    }
    // The views point into the symbols of levelStage, which this const method leaves untouched, so
    // they stay valid while the set lives.
    std::set<std::string_view> placed;
    for (const LayoutElement& element : levelStage.elements) {
        // The insert comes first, so a symbol placed forty times is looked up once and listed at
        // most once. Symbols the catalogue doesn't know, such as plain markers, are left out.
        if (placed.insert(element.symbol).second && platform::ArtCatalogue::Find(element.symbol)) {
            classes.push_back(element.symbol);
        }
    }
    classes.insert(classes.end(), {"HitSprite", "PunchSprite", "ItemSprite"});
    // The size test must precede the subtraction: for a name shorter than the ending it would wrap
    // around and compare would throw.
    const auto endsWith = [](const std::string& name, std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    for (const std::string& name : platform::ArtCatalogue::ClassNames()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Boss classes are dropped on levels without the boss trigger, even when their name
        // also fits a pattern below.
        const bool boss = name.rfind("Boss", 0) == 0;
        if (boss && !variant_->bossTrigger) {
            continue;
        }
        if (boss || endsWith(name, "EnemySprite") || endsWith(name, "BulletSprite") ||
            name.find("Particle") != std::string::npos) {
            classes.push_back(name);
        }
    }
    return classes;
}

// Both limits must lie ahead. With punchX 1000 and the building at 900 they are 784 and 700: at
// 650 the hero walks on, at 720 the building stops it, and standing exactly on a limit stops it
// too.
bool Level::WalkSwitch(double heroX, double punchX, int closestBuildingX)
{
    return !(heroX >= punchX - 216.0 || heroX >= closestBuildingX - 200.0);
}

void Level::update()
{
    if (!built_) {
        return;
    }
    ++frames_;

    // Judged from the position the hero had at the end of the last frame. Because it is worked out
    // anew here, the false set by deactive() lasts only until the next update.
    rightPressed = WalkSwitch(hero->xPos, collisionsManager->PUNCH_X, buildingsManager->getClosestBuildingXPos());

    // From 10, ten updates count it down to 0 and the eleventh parks it at -1. The mouse handlers
    // test for above 0, so clicks already count at 0.
    if (initialDelay > 0) {
        --initialDelay;
    } else if (initialDelay == 0) {
        initialDelay = -1;
    }

    // Any value above -1 signals a win. Resetting the counter makes each signal count once, and
    // one raised later in this frame is seen at the start of the next.
    if (levelWonCounter > -1) {
        LEVEL_ALREADY_WON = true;
        LEVEL_WON_FLAG = true;
        levelWonCounter = -1;
    }

    buildingsManager->preUpdate();
    backgroundManager->update();

    // Counted afresh first: a hit flagged while the passes run is taken by them or the next.
    if (std::exchange(flaggedBigHits_, 0) > 0) {
        // The counter tells that a brick was flagged but not whose it is, so each holder of bricks
        // has to look through its own.
        buildingsManager->checkBricksDestroyAsapFlags();
        blocksManager->checkBricksDestroyAsapFlags();
        tilesManager->checkBricksDestroyAsapFlags();
    }
    explosionsManager->update();
    buildingsManager->checkDamages();
    blocksManager->checkDamages();
    tilesManager->checkDamages();

    buildingsManager->update();
    blocksManager->update();
    tilesManager->update();
    chunksCreator->update();
    decorationsManager->update();
    impulseGenerator->update();

    hero->update();

    itemsManager->update();
    collisionsManager->update();
    enemiesManager->update();
    enemyBulletsManager->update();
    weaponsManager->update();
    particlesManager->update();

    // Stepping after the managers lets the forces they applied this frame act at once, before
    // Box2D's forces are cleared. A brick flagged during the step waits for the asap passes of the
    // next update.
    levelPhysics->update();

    // Once the level is won or lost the view stands still, while the managers and the physics
    // carry on.
    if (!LEVEL_WON_FLAG && !GAME_OVER_FLAG) {
        camera->update();
    }

    // Placing sprites comes after the physics step and the camera move, so positions and view
    // belong to the same frame. Done earlier, sprites would trail the camera by a frame.
    backgroundManager->updateScreenPosition(*camera);
    buildingsManager->updateScreenPosition(*camera);
    blocksManager->updateScreenPosition(*camera);
    tilesManager->updateScreenPosition(*camera);
    decorationsManager->updateScreenPosition(*camera);
    hero->updateScreenPosition(*camera);
    itemsManager->updateScreenPosition(*camera);
    collisionsManager->updateScreenPosition(*camera);
    enemiesManager->updateScreenPosition(*camera);
    particlesManager->updateScreenPosition(*camera);
    enemyBulletsManager->updateScreenPosition(*camera);
    weaponsManager->updateScreenPosition(*camera);

    hud->update();
    backgroundManager->postUpdateScreenPosition(*camera);

    if (variant_->bossTrigger) {
        bossTrigger();
    }
}

// Fires once per level: at x 240 nothing happens, at 240.5 the hero is frozen and the boss
// created, and the flag keeps later frames out.
void Level::bossTrigger()
{
    if (hero->xPos > BOSS_HOLD_X && !FREEZED_FIRST_TIME) {
        FREEZED_FIRST_TIME = true;
        hero->freeze(BOSS_HOLD_X);
        enemiesManager->createLastBoss();
    }
}

void Level::mouseDownListener(const platform::MouseEvent& event)
{
    // Presses are dropped during a freeze, during the start delay and when there is no hero.
    if (FREEZE_FLAG || initialDelay > 0 || !hero) {
        return;
    }
    // Stage coordinates are in scaled pixels, so they are divided by the scale of gameMovie before
    // the camera offset is added. With a scale of 2 and the camera at 300, a click at 100 aims at
    // 350.
    hero->punch(camera->x() + event.stageX / Utils::GFX_SCALE, camera->y() + event.stageY / Utils::GFX_SCALE);
}

void Level::mouseUpListener(const platform::MouseEvent&)
{
    if (FREEZE_FLAG || initialDelay > 0 || !hero) {
        return;
    }
    hero->punchEnd();
}

// Marks the brick and leaves its removal to the asap passes in update. Box2D forbids destroying
// bodies while it steps, so a call made from a contact can do no more than this.
void Level::fetchAndFlagTheBrickForDestruction(b2Fixture* fixture)
{
    if (fixture == nullptr) {
        return;
    }
    // The record knows its brick, so the brick of a fixture is found at once; a fixture of no
    // brick (ground, monster, enemy) carries no owner and changes nothing.
    const Properties* record = Properties::Of(*fixture);
    // The owner must still hold this very fixture; a record whose brick has since lost or replaced
    // it is ignored.
    if (record != nullptr && record->owner != nullptr && record->owner->fixture == fixture) {
        record->owner->hitAsapFlag = true;
        // Counts calls, not bricks. Flagging one brick twice gives 2, which does no harm as update
        // only asks whether it is above 0; without the count the passes would be skipped.
        ++flaggedBigHits_;
    }
}

// Needs a built level, since the managers are used without a null test. It halts sprites but does
// not keep update from running.
void Level::stopAllSprites()
{
    particlesManager->stopAllSprites();
    hud->stopAllSprites();
    itemsManager->stopAllSprites();
    collisionsManager->stopAllSprites();
    decorationsManager->stopAllSprites();
    enemiesManager->stopAllSprites();
    enemyBulletsManager->stopAllSprites();
    weaponsManager->stopAllSprites();
    hero->stopSprite();
}

// Must cover the same holders as stopAllSprites; one missing here would leave its sprites halted
// after a pause.
void Level::playAllSprites()
{
    particlesManager->playAllSprites();
    hud->playAllSprites();
    itemsManager->playAllSprites();
    collisionsManager->playAllSprites();
    decorationsManager->playAllSprites();
    enemiesManager->playAllSprites();
    enemyBulletsManager->playAllSprites();
    weaponsManager->playAllSprites();
    hero->playSprite();
}

void Level::changeKaiju(int skin)
{
    if (hero) hero->changeSkin(skin);
}

// Takes a snapshot: the two getters return what the last call stored, so call this again once
// energy, rage or the items lying about have changed.
void Level::setPercentageValues()
{
    percentageEnergy = 0.0;
    percentageBonus = 0.0;
    LevelVariant::DropInput input;
    input.energy = hero->ENERGY;
    input.rage = hero->RAGE;
    input.currentPower = hero->CURRENT_POWER;
    input.givenEnergyBonus = GIVEN_ENERGY_BONUS;
    input.givenSpecialBonus = GIVEN_SPECIAL_BONUS;
    input.energyItems = itemsManager->getEnergyItemsAmount();
    input.bombItems = itemsManager->getBonusItemsAmount();
    const LevelVariant::DropOdds odds = variant_->dropOdds(input);
    percentageEnergy = odds.energy;
    percentageBonus = odds.bonus;
}

// Each call draws a new random number, so keep the result rather than asking twice for the same
// item.
int Level::getSpecialItemIndex() { return variant_->specialItemIndex(platform::Random::Next()); }

// The old level must have exited before the next one is built. The layers are globals in Utils,
// and a late exit would clear those of the new level.
void Level::exitLevel()
{
    if (!built_) {
        return;
    }
    // Cleared first, so a second call, such as the one from the destructor, finds nothing to do.
    built_ = false;
    // Emptied in one go: thousands of sprites each taking itself out of the list costs seconds.
    if (Utils::world) Utils::world->removeAllChildren();
    if (Utils::rootStage != nullptr) {
        Utils::rootStage->removeEventListener(mouseDownId_);
        Utils::rootStage->removeEventListener(mouseUpId_);
    }

    soundHud->deleteSoundHud();
    soundHud.reset();
    hud->destroy();
    hud.reset();
    weaponsManager->destroyWeaponsManager();
    weaponsManager.reset();
    hero->destroyHero();
    hero.reset();
    itemsManager->destroyItemsManager();
    itemsManager.reset();
    collisionsManager->destroyCollisionsManager();
    collisionsManager.reset();
    particlesManager->destroyParticlesManager();
    particlesManager.reset();
    decorationsManager->destroyDecorationsManager();
    decorationsManager.reset();
    camera->destroyCamera();
    camera.reset();
    impulseGenerator->destroyImpulseGenerator();
    impulseGenerator.reset();
    chunksCreator->destroyChunksCreator();
    chunksCreator.reset();
    explosionsManager->destroyExplosionsManager();
    explosionsManager.reset();
    tilesManager->destroyTilesManager();
    tilesManager.reset();
    blocksManager->destroyBlocksManager();
    blocksManager.reset();
    // Has to precede levelPhysics: it destroys its bodies through Utils::m_world, which is set to
    // null when the physics goes.
    levelData->destroyLevelData();
    levelData.reset();
    buildingsManager->destroyBuildingsManager();
    buildingsManager.reset();
    bricksCreator->destroyBricksCreator();
    bricksCreator.reset();
    backgroundManager->destroyBackgroundManager();
    backgroundManager.reset();
    enemiesManager->destroyEnemiesManager();
    enemiesManager.reset();
    levelPhysics->destroyLevelPhysics();
    levelPhysics.reset();
    scriptManager->destroyScriptManager();
    scriptManager.reset();
    enemyBulletsManager->destroyEnemyBulletsManager();
    enemyBulletsManager.reset();

    // Detaching from the parents matters because they share ownership: a root movie that still
    // held gameMovie would keep the layers alive after the resets below.
    for (const auto& layer : {Utils::world, Utils::backWorld, Utils::gamePanel, Utils::gameMovie}) {
        if (layer) layer->removeFromParent();
    }
    Utils::world.reset();
    Utils::backWorld.reset();
    Utils::gamePanel.reset();
    Utils::gameMovie.reset();
}

} // namespace quakemor
