#include "entities/enemies/behaviours/MissileBehaviour.h"

namespace quakemor {

MissileBehaviour::MissileBehaviour(Level& owner, Enemy& driven) : EnemyBehaviour(owner, driven, Family::FlyAndMissile)
{
}

void MissileBehaviour::whileReachingPoint() { approach(-1.0, VIEW_WIDTH - 64); }

// It keeps flying left while it climbs.
void MissileBehaviour::whileGoingAway() { risingExit(0.05, -1.0, 64); }

} // namespace quakemor
