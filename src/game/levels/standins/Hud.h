#pragma once

namespace quakemor {

class Level;

// Stand-in for the level's HUD until the level screen lands.
class Hud {
public:
    explicit Hud(Level& owner) : level(&owner) {}

    void update() {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroy() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
