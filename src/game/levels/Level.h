#pragma once

#include <memory>
#include <string>

#include "levels/LevelLayout.h"
#include "levels/LevelVariant.h"

class b2Fixture;

namespace quakemor::platform {
struct MouseEvent;
}

namespace quakemor {

class BackgroundManager;
class BlocksManager;
class BricksCreator;
class BuildingsManager;
class Camera;
class ChunksCreator;
class CollisionsManager;
class DecorationsManager;
class EnemiesManager;
class EnemyBulletsManager;
class ExplosionsManager;
class Hero;
class Hud;
class ImpulseGenerator;
class ItemsManager;
class LevelData;
class LevelPhysics;
class ParticlesManager;
class ScriptManager;
class SoundHud;
class TilesManager;
class WeaponsManager;

// The context of one played level: it builds every manager of the level world, the physics
// world, the camera, the monster and the HUD in a fixed order, hands itself to each, runs the
// level frame in a fixed order and destroys everything in a fixed order at the end.
// The fifteen levels differ only by their row of LevelVariant.
class Level {
public:
    /// Builds level `number` on the given layout (a fresh copy: readers hide what they take).
    Level(int number, LevelLayout layout);
    /// Loads the layout of `number` and builds the level; null with a message when the layout
    /// is missing or broken.
    [[nodiscard]] static std::unique_ptr<Level> Create(int number, std::string& error);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    /// One level frame.
    void update();
    /// Destroys the level; the object is not used afterwards.
    void exitLevel();
    void stopAllSprites();
    void playAllSprites();
    void changeKaiju(int skin);
    void deactive() { rightPressed = false; }
    void resetFocus() {}
    void fetchAndFlagTheBrickForDestruction(b2Fixture* fixture);

    void mouseDownListener(const platform::MouseEvent& event);
    void mouseUpListener(const platform::MouseEvent& event);

    void setPercentageValues();
    double getPercentageEnergy() const { return percentageEnergy; }
    double getPercentageBonus() const { return percentageBonus; }
    int getSpecialItemIndex();

    /// The walk switch: whether the monster at x walks on, short of the punch machine and of
    /// the nearest building's nearby bricks.
    static bool WalkSwitch(double heroX, double punchX, int closestBuildingX);

    // Clip classes play creates in this level (enemies, bullets, particles, items, the monster's
    // blows, the boss where it comes), for rasterising ahead.
    std::vector<std::string> classesShownLater() const;
    int levelNumber() const { return variant_->number; }
    const LevelVariant& variant() const { return *variant_; }
    int frames() const { return frames_; }

    bool FREEZE_FLAG = false;
    bool GAME_OVER_FLAG = false;
    bool LEVEL_WON_FLAG = false;
    bool LEVEL_ALREADY_WON = false;
    int MULTIPLIER = 1;
    int levelWonCounter = -1; ///< -1 idle; the punch machine sets 0 when its reel settles
    int initialDelay = 10;    ///< frames of the start delay; -1 once over
    bool rightPressed = false;
    int GIVEN_ENERGY_BONUS = 0;
    int GIVEN_SPECIAL_BONUS = 0;
    bool FREEZED_FIRST_TIME = false; ///< the last level's boss trigger has fired

    LevelLayout levelStage;
    std::unique_ptr<LevelData> levelData;
    std::unique_ptr<ScriptManager> scriptManager;
    std::unique_ptr<LevelPhysics> levelPhysics;
    std::unique_ptr<BackgroundManager> backgroundManager;
    std::unique_ptr<BricksCreator> bricksCreator;
    std::unique_ptr<BuildingsManager> buildingsManager;
    std::unique_ptr<BlocksManager> blocksManager;
    std::unique_ptr<TilesManager> tilesManager;
    std::unique_ptr<ExplosionsManager> explosionsManager;
    std::unique_ptr<ChunksCreator> chunksCreator;
    std::unique_ptr<ImpulseGenerator> impulseGenerator;
    std::unique_ptr<ItemsManager> itemsManager;
    std::unique_ptr<CollisionsManager> collisionsManager;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Hero> hero;
    std::unique_ptr<DecorationsManager> decorationsManager;
    std::unique_ptr<ParticlesManager> particlesManager;
    std::unique_ptr<EnemiesManager> enemiesManager;
    std::unique_ptr<EnemyBulletsManager> enemyBulletsManager;
    std::unique_ptr<WeaponsManager> weaponsManager;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<SoundHud> soundHud;

protected:
    void initLevel();

    double percentageEnergy = 0.0;
    double percentageBonus = 0.0;

private:
    void bossTrigger();

    const LevelVariant* variant_;
    int frames_ = 0;
    // Big hits flagged since the asap passes last ran: without one they need not walk every brick.
    int flaggedBigHits_ = 0;
    int mouseDownId_ = 0;
    int mouseUpId_ = 0;
    bool built_ = false;
};

} // namespace quakemor
