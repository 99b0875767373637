#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/DelaySpec.h"
#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform {

struct InstrumentSpec {
    std::string name;
    std::vector<VoiceSpec> voices;
    double gain = 1.0;
    double pan = 0.0;
    double gate = 0.9;      ///< share of a note's written length that the gate stays open
    double hitFrequency = 261.63; ///< Hz of a drum hit ("x"), for voices that follow the note
    DelaySpec delay;
};

/// One note of the arrangement, in seconds from the start of the loop.
struct NoteEvent {
    int instrument = 0;
    double time = 0.0;
    double duration = 0.0;
    double frequency = 0.0;
    double velocity = 1.0;
};

/// A music track as the synthesiser sees it: every note of one loop laid out in time.
struct MusicSpec {
    std::string name;
    double tempo = 120.0; ///< beats per minute
    int beatsPerBar = 4;
    int bars = 0;
    double loopSeconds = 0.0;
    double peak = 0.8;
    double drive = 0.0; ///< soft saturation of the whole mix, so drum peaks do not bury the rest
    std::vector<InstrumentSpec> instruments;
    std::vector<NoteEvent> notes;
};

} // namespace quakemor::platform
