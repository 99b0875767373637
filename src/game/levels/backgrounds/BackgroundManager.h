#pragma once

#include <memory>

#include "levels/backgrounds/Background.h"

namespace quakemor {

class Camera;
class Level;

// The level's owner of the backdrop; it forwards the level's calls to it.
class BackgroundManager {
public:
    /// The backdrop of the current level (CurrentLevel of Utils).
    explicit BackgroundManager(Level& owner);
    BackgroundManager(Level* owner, int levelNumber);

    void initBackground(int levelNumber);
    void update();
    void updateScreenPosition(const Camera& camera);
    void postUpdateScreenPosition(const Camera& camera);
    void destroyBackgroundManager();

    Level* level;
    std::unique_ptr<Background> currentBackground;
};

} // namespace quakemor
