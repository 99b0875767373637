#pragma once

#include <cstddef>

namespace quakemor::platform {

// Holds a stereo signal under a ceiling without the hard edges of clipping: the gain dips
// within a millisecond when a peak comes and recovers over a tenth of a second, and a soft
// knee rounds off whatever gets through before the gain has dipped.
class SoftLimiter {
public:
    explicit SoftLimiter(double sampleRate, float ceiling = 0.97f);

    void process(float& left, float& right);
    // In place over interleaved frames of `channels` samples (1 or 2).
    void process(float* samples, std::size_t frames, int channels);

    float ceiling() const { return ceiling_; }

private:
    float shape(float sample) const;

    float ceiling_;
    float threshold_; // peaks above this pull the gain down
    float knee_;      // samples above this are rounded towards the ceiling
    float attack_;
    float release_;
    float envelope_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace quakemor::platform
