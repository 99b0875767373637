/*
 * Filters the samples through two weighting stages, sums their squares in short steps and turns
 * the loudest run of four steps into decibels. The filters carry state from sample to sample, so a
 * fresh pair is built for each measurement and the samples must pass in order.
 */
#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quakemor::platform {

namespace {
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;

    static Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
    {
        // Dividing by a0 lets process leave it out; z1 and z2 start at zero.
        return Biquad{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    }

    double process(double x)
    {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the broadcast loudness weighting: a shelf lifting the presence range by
// 4 dB, and a high-pass below 38 Hz.
Biquad presenceShelf(double sampleRate)
{
    // Dividing by 40 rather than 20 gives the square root of the shelf's gain; the formulas below
    // multiply it in twice.
    const double gain = std::pow(10.0, 3.99984 / 40.0);
    const double w0 = 2.0 * std::numbers::pi * 1681.97 / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * 0.70718);
    const double cosine = std::cos(w0);
    const double root = 2.0 * std::sqrt(gain) * alpha;
    return Biquad::Normalised(gain * ((gain + 1) + (gain - 1) * cosine + root),
        -2.0 * gain * ((gain - 1) + (gain + 1) * cosine), gain * ((gain + 1) + (gain - 1) * cosine - root),
        (gain + 1) - (gain - 1) * cosine + root, 2.0 * ((gain - 1) - (gain + 1) * cosine),
        (gain + 1) - (gain - 1) * cosine - root);
}

Biquad bassCut(double sampleRate)
{
    const double w0 = 2.0 * std::numbers::pi * 38.1355 / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * 0.50033);
    const double cosine = std::cos(w0);
    return Biquad::Normalised(
        (1 + cosine) / 2, -(1 + cosine), (1 + cosine) / 2, 1 + alpha, -2.0 * cosine, 1 - alpha);
}
} // namespace

double Loudness::Of(const float* samples, std::size_t count, int sampleRate)
{
    Biquad shelf = presenceShelf(sampleRate);
    Biquad cut = bassCut(sampleRate);
    // Sums of squares over 100 ms steps; a window is four of them.
    const auto step = static_cast<std::size_t>(sampleRate / 10);
    // Rounded up so a last partial step has its place; the extra step stays zero.
    std::vector<double> steps((count + step - 1) / step + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double weighted = cut.process(shelf.process(samples[i]));
        steps[i / step] += weighted * weighted;
    }
    double loudest = 0.0;
    for (std::size_t first = 0; first < steps.size(); ++first) {
        double sum = 0.0;
        for (std::size_t i = first; i < std::min(steps.size(), first + 4); ++i) {
            sum += steps[i];
        }
        // Divided by a full window even when the sound is shorter: a steady 100 ms sound fills one
        // step of four and measures about 6 dB lower than a long one.
        loudest = std::max(loudest, sum / static_cast<double>(4 * step));
    }
    return loudest > 0.0 ? std::max(Silent, 10.0 * std::log10(loudest)) : Silent;
}

} // namespace quakemor::platform
