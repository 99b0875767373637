#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quakemor {
class Level;
class IState;
class Main;
} // namespace quakemor

namespace quakemor::app {

// What a run did, counted over every level it played, retries included: fed once a tick.
// A level's own managers count what happened in that level; this adds up what each level
// added since the last tick, so nothing is lost when a level is torn down and a new one built.
class RunStats {
public:
    void observe(Main& main);
    // The wall time of the tick just run, drawing included. The tick that opens a screen or a
    // level (its building and its first drawn frame) is left out.
    void timeTick(Main& main, double milliseconds);

    struct TickTimes {
        double p50 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };
    // None before a tick was counted.
    std::optional<TickTimes> tickTimes() const;

    int levelsWon = 0;
    int gameOvers = 0;
    double energyMin = std::numeric_limits<double>::infinity(); ///< infinity: no level seen
    std::map<std::string, int> enemiesSpawned;                  ///< kind class name -> count
    int enemiesDestroyed = 0;
    int bulletsFired = 0;
    std::map<std::string, int> shotsFired;   ///< shooter -> shots the bullet pool took
    std::map<std::string, int> shotsDropped; ///< shooter -> shots the bullet pool refused
    int itemsCollected = 0;
    int decorationsReleased = 0;

private:
    /// What the level counted when last looked at.
    struct LevelCounts {
        std::map<std::string, int> spawned;
        int destroyed = 0;
        int fired = 0;
        std::map<std::string, int, std::less<>> shot;
        std::map<std::string, int, std::less<>> dropped;
        int collected = 0;
        int released = 0;
    };
    static LevelCounts countsOf(const Level& level);

    const Level* level_ = nullptr;
    int levelFrames_ = 0;
    LevelCounts seen_;
    bool wonBefore_ = false;
    bool overBefore_ = false;
    double levelEnergyMin_ = std::numeric_limits<double>::infinity();
    int levelNumber_ = 0;

    const IState* timedScreen_ = nullptr;
    const Level* timedLevel_ = nullptr;
    int timedLevelFrames_ = 0;
    std::vector<double> tickMs_;
};

} // namespace quakemor::app
