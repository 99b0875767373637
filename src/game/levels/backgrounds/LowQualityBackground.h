#pragma once

#include "levels/backgrounds/Background.h"

namespace quakemor {

// The backdrop kind the level makes; the game always runs at low quality.
class LowQualityBackground final : public Background {
public:
    using Background::Background;
};

} // namespace quakemor
