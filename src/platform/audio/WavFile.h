#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/PcmBuffer.h"

namespace quakemor::platform {

// The bytes of a RIFF/WAVE file holding a PCM buffer, for loaders that read files from memory.
class WavFile {
public:
    static std::vector<std::uint8_t> Encode(const PcmBuffer& pcm);
};

} // namespace quakemor::platform
