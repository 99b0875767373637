/*
 * Passes the Plinkert type to LevelDecoration, which supplies all the behaviour from that kind's
 * table row.
 */
#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A shop's billboard.
class PlinkertDecoration final : public LevelDecoration {
public:
    PlinkertDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Plinkert) {}
};

} // namespace quakemor
