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

    explicit Synth(int sampleRate = DefaultSampleRate) : sampleRate_(sampleRate) {}

    // Mono, from the first voice's start until the last echo has died away.
    PcmBuffer renderEffect(const EffectSpec& effect) const;
    // Stereo, exactly one loop: notes and echoes that ring past the end are wrapped onto the
    // beginning, so the buffer repeats without a seam. Returns an empty buffer when `cancel` is raised.
    PcmBuffer renderMusic(const MusicSpec& music, const std::atomic<bool>* cancel = nullptr) const;

private:
    int sampleRate_;
};

} // namespace quakemor::platform
