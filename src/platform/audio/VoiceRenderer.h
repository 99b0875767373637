#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform {

/// What one play of a voice is given: the note, how long it is held, how hard it is struck.
struct NotePlay {
    double frequency = 261.63; ///< Hz of the note; voices with their own frequency curve ignore it
    double gate = 0.2;         ///< seconds the gate stays open
    double velocity = 1.0;
    std::uint32_t seed = 1;    ///< noise and unison phases
};

// Renders one voice of one note and mixes it into a pair of float channels.
class VoiceRenderer {
public:
    explicit VoiceRenderer(double sampleRate) : sampleRate_(sampleRate) {}

    // Seconds from the voice's own start until it falls silent.
    static double Duration(const VoiceSpec& voice, double gate);
    // Adds the voice from frame `offset` on; anything past the buffers' end is dropped.
    void render(const VoiceSpec& voice, const NotePlay& note, std::vector<float>& left, std::vector<float>& right,
        std::size_t offset) const;

private:
    double sampleRate_;
};

} // namespace quakemor::platform
