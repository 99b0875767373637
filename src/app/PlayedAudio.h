#pragma once

// Every effect and one loop of every track as a player hears them: synthesised, then at the
// volume the game plays them at, so measuring or listening to them is hearing the game.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/EffectSpec.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/PcmBuffer.h"

namespace quakemor::app {

class PlayedAudio {
public:
    static platform::PcmBuffer Effect(const platform::EffectSpec& effect);
    static platform::PcmBuffer Track(const platform::MusicSpec& track);
    // Each effect to OUT/effects/NAME.wav and each track to OUT/music/NAME.wav (the tracks
    // synthesised side by side), a line with its length for each; throws when one cannot be written.
    static void Write(const std::filesystem::path& out, const std::map<std::string, platform::EffectSpec>& effects,
        const std::vector<platform::MusicSpec>& tracks);
};

} // namespace quakemor::app
