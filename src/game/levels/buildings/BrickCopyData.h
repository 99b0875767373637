#pragma once

#include <memory>

#include "levels/buildings/BrickFixtureDef.h"
#include "levels/buildings/Properties.h"
#include "platform/display/Clip.h"

namespace quakemor {

// One copied brick, waiting to be rebuilt on a new body.
struct BrickCopyData {
    BrickFixtureDef fixtureDef;       ///< placed relative to the new body's origin
    platform::ClipPtr sprite;         ///< a fresh clip of the brick's symbol, never shown
    std::unique_ptr<Properties> prop; ///< a copy of the brick's record, decoration included
};

} // namespace quakemor
