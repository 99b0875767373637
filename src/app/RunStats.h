#pragma once

#include <limits>
#include <map>
#include <string>

namespace quakemor {
class Level;
class Main;
} // namespace quakemor

namespace quakemor::app {

// What a run did, counted over every level it played, retries included: fed once a tick.
// A level's own managers count what happened in that level; this adds up what each level
// added since the last tick, so nothing is lost when a level is torn down and a new one built.
class RunStats {
public:
    void observe(Main& main);

    int levelsWon = 0;
    int gameOvers = 0;
    double energyMin = std::numeric_limits<double>::infinity(); ///< infinity: no level seen
    std::map<std::string, int> enemiesSpawned;                  ///< kind class name -> count
    int enemiesDestroyed = 0;
    int bulletsFired = 0;
    int itemsCollected = 0;
    int decorationsReleased = 0;

private:
    /// What the level counted when last looked at.
    struct LevelCounts {
        std::map<std::string, int> spawned;
        int destroyed = 0;
        int fired = 0;
        int collected = 0;
        int released = 0;
    };
    static LevelCounts countsOf(const Level& level);

    const Level* level_ = nullptr;
    int levelFrames_ = 0;
    LevelCounts seen_;
    bool wonBefore_ = false;
    bool overBefore_ = false;
};

} // namespace quakemor::app
