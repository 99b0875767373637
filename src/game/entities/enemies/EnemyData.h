#pragma once

namespace quakemor {

// Stand-in for the record of one enemy marker until the enemies land.
class EnemyData {
public:
    bool facingRight = false;
    bool isOutside = true;
    int currentState = -1; ///< behaviour index
    double xShift = 0.0;   ///< pixels added to the marker's x when the enemy is made
    int spawningSide = 0;
    int COLOR = 0;
};

} // namespace quakemor
