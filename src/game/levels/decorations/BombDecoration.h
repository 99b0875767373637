#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A bomb strapped to a building. It blinks green and red from the moment it is made, on
// screen or not; knocked off while it shows red on screen it bursts into three cluster
// bullets, and either way it is spent.
class BombDecoration final : public LevelDecoration {
public:
    static constexpr int GREEN_FRAME = 1;
    static constexpr int RED_FRAME = 2;
    static constexpr int SPENT_FRAME = 3;
    static constexpr int GREEN_UPDATES = 60; ///< red once the counter passes it
    static constexpr int RED_UPDATES = 40;   ///< green again once the counter passes it
    static constexpr double START_STEP = 8.0; ///< px of height per update the first green spell is shortened
    static constexpr double VIEW_WIDTH = 320.0; ///< the nominal view the burst needs it inside
    static constexpr double VIEW_HEIGHT = 240.0;
    static constexpr int CLUSTER_BULLETS = 3; ///< 120 degrees apart, the first straight down
    static constexpr double CLUSTER_SPEED = 8.0; ///< px per update

    BombDecoration(Level& owner, double x, double y);

    void update() override;
    void damage() override;
    void stopSprite() override;
    void playSprite() override;

    int counter1;        ///< updates in the current colour
    bool IS_GREEN = true;
    bool DO_NOT_CHECK = false; ///< damaged: the blink has stopped for good

private:
    void show(int frame);
    /// Where the last draw put the clip lies strictly inside the nominal view.
    bool drawnOnScreen() const;
    void burst();
};

} // namespace quakemor
