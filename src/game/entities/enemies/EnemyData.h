#pragma once

namespace quakemor {

// The record of one enemy marker (or of a fly the boss launches): its behaviour and the shift
// of its birth point. Owns nothing.
class EnemyData {
public:
    bool facingRight = false; ///< not read
    bool isOutside = true;    ///< not read
    int currentState = -1;    ///< behaviour index of EnemyStates, 0 to 15
    double xShift = 0.0;      ///< px added to the marker's x when the enemy is made
    int spawningSide = 0;     ///< not read
    int COLOR = 0;            ///< not read

    void destroyEnemyData() {}
};

} // namespace quakemor
