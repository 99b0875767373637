#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/DelaySpec.h"
#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform {

/// A sound effect: voices layered from time 0, an optional echo, scaled to a peak level.
struct EffectSpec {
    std::string name;
    std::vector<VoiceSpec> voices;
    DelaySpec delay;
    double peak = 0.9;       ///< loudest sample as a share of full scale
    std::uint32_t seed = 1;  ///< noise seed, so variants of one recipe differ
};

} // namespace quakemor::platform
