#pragma once

#include <cmath>
#include <numbers>

namespace quakemor::platform {

// A first-order high-pass far below hearing: takes the offset off a signal (a pulse wave's
// uneven halves, a sine sweep that starts on its upper half) and leaves the bass alone.
class DcBlocker {
public:
    explicit DcBlocker(double sampleRate, double cutoff = 8.0)
        : pole_(static_cast<float>(std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate)))
    {
    }

    float process(float input)
    {
        const float output = input - previousInput_ + pole_ * previousOutput_;
        previousInput_ = input;
        previousOutput_ = output;
        return output;
    }

private:
    float pole_;
    float previousInput_ = 0.0f;
    float previousOutput_ = 0.0f;
};

} // namespace quakemor::platform
