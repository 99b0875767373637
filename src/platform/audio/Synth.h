#pragma once

#include <atomic>

#include "platform/audio/EffectSpec.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/PcmBuffer.h"

namespace quakemor::platform {

// Turns effect and music definitions into 16-bit PCM. Deterministic: the same definition
// always gives the same samples.
class Synth {
public:
    static constexpr int DefaultSampleRate = 44100;
    // Below this (-60 dB of full scale) an effect's end is silence and is cut off.
    static constexpr double Audible = 0.001;

    explicit Synth(int sampleRate = DefaultSampleRate) : sampleRate_(sampleRate) {}

    // Seconds from an effect's start until its last voice and echo have died away.
    static double EffectSeconds(const EffectSpec& effect);
    // Mono, from the first voice's start until its last audible sound; brought to its loudness
    // (held under its peak) or, without one, scaled so its loudest sample reaches its peak.
    PcmBuffer renderEffect(const EffectSpec& effect) const;
    // Stereo, exactly one loop of the track as the game streams it: it repeats without a seam.
    // Returns an empty buffer when `cancel` is raised.
    PcmBuffer renderMusic(const MusicSpec& music, const std::atomic<bool>* cancel = nullptr) const;

private:
    int sampleRate_;
};

} // namespace quakemor::platform
