#pragma once

#include <memory>
#include <vector>

#include "levels/decorations/LevelDecoration.h"
#include "platform/display/Geometry.h"

namespace quakemor {

class Brick;
class Camera;
class Level;

// The level's decorations: it makes those of each building group as the group is built,
// welded to the bricks under their points, and runs their passes. None leaves before the
// level's teardown.
class DecorationsManager {
public:
    explicit DecorationsManager(Level& owner) : level(&owner) {}
    ~DecorationsManager();
    DecorationsManager(const DecorationsManager&) = delete;
    DecorationsManager& operator=(const DecorationsManager&) = delete;

    /// Makes a decoration for every layout record whose point lies in one of the group's
    /// boxes (px) and on a building brick; a record on no brick makes nothing.
    void fetchAndInitDecorations(const std::vector<platform::Rect>& rectangles);
    /// The kind of a layout record's type at (x, y); null for a type of no kind.
    static std::unique_ptr<LevelDecoration> Create(Level& owner, int type, double x, double y);
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopAllSprites();
    void playAllSprites();
    /// A brick is going: no decoration names it any longer.
    void forgetBrick(const Brick& gone);
    void destroyDecorationsManager();

    std::vector<std::unique_ptr<LevelDecoration>> levelDecorations; ///< emptied only at teardown
    Level* level;
    int decorationsMade = 0;     ///< made this level (the state report)
    int decorationsReleased = 0; ///< knocked off by damage this level (the state report)

private:
    /// Runs the pass over every decoration, in list order.
    template <typename Pass>
    void each(Pass pass) const;
};

} // namespace quakemor
