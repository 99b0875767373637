#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/DelaySpec.h"
#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform {

/// A sound effect: voices layered from time 0, an optional echo, scaled to a loudness or a peak.
struct EffectSpec {
    std::string name;
    std::vector<VoiceSpec> voices;
    DelaySpec delay;
    double peak = 0.9;       ///< loudest sample as a share of full scale; with a loudness, only a ceiling
    std::optional<double> loudness; ///< dB of full scale, as Synth::Loudness measures it
    std::uint32_t seed = 1;  ///< noise seed, so variants of one recipe differ
};

} // namespace quakemor::platform
