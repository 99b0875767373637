#pragma once

#include <vector>

#include "platform/display/Geometry.h"

namespace quakemor {

class Camera;
class Level;

// Stand-in for the decorations until they land: none is ever made.
class DecorationsManager {
public:
    explicit DecorationsManager(Level& owner) : level(&owner) {}

    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyDecorationsManager() { level = nullptr; }
    void fetchAndInitDecorations(const std::vector<platform::Rect>&) {}

    Level* level;
};

} // namespace quakemor
