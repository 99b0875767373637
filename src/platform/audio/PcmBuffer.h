#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quakemor::platform {

/// Signed 16-bit samples, interleaved when there is more than one channel.
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

} // namespace quakemor::platform
