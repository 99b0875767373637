#pragma once

#include <cstddef>

namespace quakemor::platform {

// How loud a sound is to the ear rather than at its loudest sample: the loudest 400 ms of it,
// weighted the way the ear weighs frequencies (deep bass counts for little, presence for a
// little more). In dB of full scale; a full-scale 1 kHz sine measures about -2.4.
class Loudness {
public:
    static constexpr double Silent = -120.0;

    static double Of(const float* samples, std::size_t count, int sampleRate);
};

} // namespace quakemor::platform
