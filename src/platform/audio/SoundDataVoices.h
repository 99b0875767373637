#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/DelaySpec.h"
#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform::sounddata {

// The settings effects and instruments share: their voices (wave, pitch, envelope, filter and
// the rest) and their echo. Each fails naming the place in the document.

// Hz of a note name such as "C4", failing at where when it is none.
double noteOrFail(const std::string& note, const std::string& where);
// The "voices" list of parent; inEffect: the voices of an effect, which set their own length
// and need a frequency, rather than of an instrument, which plays notes.
std::vector<VoiceSpec> voicesFrom(const nlohmann::json& parent, const std::string& where, bool inEffect);
// The "delay" of parent; no echo when it has none.
DelaySpec delayFrom(const nlohmann::json& parent, const std::string& where);

} // namespace quakemor::platform::sounddata
