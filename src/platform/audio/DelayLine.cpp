/*
 * Runs a stereo echo one sample at a time over two ring buffers that share one position. Each step
 * reads the old echo, damps it, writes it back with the new input, then mixes the undamped echo
 * into the output.
 */
#include "platform/audio/DelayLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quakemor::platform {

DelayLine::DelayLine(const DelaySpec& spec, double sampleRate) : spec_(spec)
{
    spec_.feedback = std::clamp(spec_.feedback, 0.0, 0.95);
    // At least one sample is kept, since process indexes the buffers and divides by their size.
    const auto length = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(spec_.time * sampleRate)));
    left_.assign(length, 0.0f);
    right_.assign(length, 0.0f);
    dampCoefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * spec_.damping / sampleRate));
}

void DelayLine::process(float& left, float& right)
{
    const float echoLeft = left_[position_];
    const float echoRight = right_[position_];
    dampLeft_ += dampCoefficient_ * (echoLeft - dampLeft_);
    dampRight_ += dampCoefficient_ * (echoRight - dampRight_);
    const auto feedback = static_cast<float>(spec_.feedback);
    if (spec_.pingPong) {
        // The dry sound enters on the left only, then each repeat crosses over.
        left_[position_] = 0.5f * (left + right) + dampRight_ * feedback;
        right_[position_] = dampLeft_ * feedback;
    } else {
        left_[position_] = left + dampLeft_ * feedback;
        right_[position_] = right + dampRight_ * feedback;
    }
    position_ = (position_ + 1) % left_.size();
    const auto mix = static_cast<float>(spec_.mix);
    left += echoLeft * mix;
    right += echoRight * mix;
}

double DelayLine::TailSeconds(const DelaySpec& spec)
{
    if (!spec.enabled()) {
        return 0.0;
    }
    // The lower bound keeps the logarithm's divisor finite. Feedback 0.5 takes about 10 repeats to
    // fall to 0.001, so a time of 0.3 gives roughly 3.3 seconds.
    const double feedback = std::clamp(spec.feedback, 0.01, 0.95);
    const double repeats = std::log(0.001) / std::log(feedback);
    return spec.time * (1.0 + repeats);
}

} // namespace quakemor::platform
