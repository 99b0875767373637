#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "levels/destructions/Explosion.h"

namespace quakemor {

class Level;

// The queue of pending explosions. At most one resolves a frame, so a burst is spread over
// consecutive frames in queue order. The blast's smoke, fire and shake are spawned when it is
// queued, not when it resolves.
class ExplosionsManager {
public:
    static constexpr int MAX_BRICK_RADIUS = 64;

    explicit ExplosionsManager(Level& owner) : level(&owner) {}

    /// Walks the queue from the start; the first explosion that goes off ends the pass.
    void update();
    void destroyExplosionsManager();

    // Coordinates are world px; a fraction is dropped when the explosion is queued.
    void createTntExplosion(double x, double y);
    void createBigTntExplosion(double x, double y);
    void createEnemyExplosion(double x, double y);
    void createPowerBombExplosion(double x, double y);
    void createMissileExplosion(double x, double y);
    /// A punch's blast: radius impulse / 4 (at most 64), no effects. Only the first point asked
    /// for since the list was last cleared is listed, and a repeat at exactly it is dropped.
    void createBrickExplosion(double impulse, double x, double y, double energy = 1.0);
    /// What a blast shows at (x, y) px without going off: a smoke puff, the explosion clip,
    /// fire and the view's jitter.
    void blastEffects(double x, double y);

    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    Level* level;
    std::vector<std::unique_ptr<Explosion>> explosions; ///< emptied slots stay
    std::optional<std::vector<Point>> storedExplosions;  ///< the same-point list, or none

private:
    Explosion& queue(double energy, double x, double y, int delay, int bigRadius, int smallRadius, double power);
    std::size_t firstLive_ = 0; // slots before it are all empty
};

} // namespace quakemor
