/*
 * Filters one sample at a time. setCutoff turns hertz and resonance into coefficients, and process
 * runs them over two stored states that carry on from call to call. A new cutoff leaves those
 * states alone, so a sweep continues without a jump, and each channel needs its own instance.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quakemor::platform {

StateVariableFilter::StateVariableFilter(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate)
{
    setCutoff(1000.0, 0.707);
}

void StateVariableFilter::setCutoff(double hz, double resonance)
{
    // The ceiling stays below half the sample rate, where tan would run to infinity; at 44100 Hz
    // it is 19845 Hz.
    const double cutoff = std::clamp(hz, 10.0, sampleRate_ * 0.45);
    const double g = std::tan(std::numbers::pi * cutoff / sampleRate_);
    k_ = 1.0 / std::max(resonance, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float StateVariableFilter::process(float input)
{
    if (type_ == FilterType::None) {
        return input;
    }
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
    case FilterType::LowPass:
        return static_cast<float>(v2);
    case FilterType::BandPass:
        return static_cast<float>(v1 * k_); // unity gain at the cutoff
    case FilterType::HighPass:
        return static_cast<float>(input - k_ * v1 - v2);
    case FilterType::None:
        break;
    }
    return input;
}

} // namespace quakemor::platform
