#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A rooftop antenna with a turning dish: it takes the brick under its marker while its body
// and clip stand 36 px higher. The only passive kind whose clip animates, so the pause stops it.
class AntennaDecoration final : public LevelDecoration {
public:
    AntennaDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Antenna) {}

    void stopSprite() override { SetRunning(levelDecorationSprite, false); }
    void playSprite() override { SetRunning(levelDecorationSprite, true); }
};

} // namespace quakemor
