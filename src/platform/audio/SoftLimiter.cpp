#include "platform/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace quakemor::platform {

namespace {
float coefficient(double seconds, double sampleRate)
{
    return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * sampleRate)));
}
} // namespace

SoftLimiter::SoftLimiter(double sampleRate, float ceiling)
    : ceiling_(std::clamp(ceiling, 0.1f, 1.0f)),
      threshold_(0.9f * ceiling_),
      knee_(0.8f * ceiling_),
      attack_(coefficient(0.0008, sampleRate)),
      release_(coefficient(0.12, sampleRate))
{
}

float SoftLimiter::shape(float sample) const
{
    const float size = std::abs(sample);
    if (size <= knee_) {
        return sample;
    }
    // Above the knee the curve bends towards the ceiling and stops just short of it.
    const float room = ceiling_ - knee_;
    const float bent = knee_ + 0.999f * room * std::tanh((size - knee_) / room);
    return std::copysign(bent, sample);
}

void SoftLimiter::process(float& left, float& right)
{
    // The envelope jumps to a peak and sinks slowly, so the gain does not wobble with the wave.
    const float peak = std::max(std::abs(left), std::abs(right));
    envelope_ = peak >= envelope_ ? peak : envelope_ + (peak - envelope_) * release_;
    const float wanted = envelope_ > threshold_ ? threshold_ / envelope_ : 1.0f;
    gain_ = wanted < gain_ ? gain_ + (wanted - gain_) * attack_ : wanted;
    left = shape(left * gain_);
    right = shape(right * gain_);
}

void SoftLimiter::process(float* samples, std::size_t frames, int channels)
{
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* at = samples + frame * static_cast<std::size_t>(channels);
        if (channels == 2) {
            process(at[0], at[1]);
        } else {
            float copy = at[0];
            process(at[0], copy);
        }
    }
}

} // namespace quakemor::platform
