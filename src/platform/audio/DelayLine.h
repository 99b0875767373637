#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/DelaySpec.h"

namespace quakemor::platform {

// A stereo feedback echo with damped repeats, run in place over a pair of channels.
class DelayLine {
public:
    DelayLine(const DelaySpec& spec, double sampleRate);

    void process(float& left, float& right);
    // Seconds until the echoes have died away (-60 dB).
    static double TailSeconds(const DelaySpec& spec);

private:
    DelaySpec spec_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t position_ = 0;
    float dampCoefficient_ = 0.0f;
    float dampLeft_ = 0.0f;
    float dampRight_ = 0.0f;
};

} // namespace quakemor::platform
