/*
 * Measures how loud samples are, in dB where a mean square of 1.0 is 0 dB. The filters cut a
 * signal down to a frequency range, and the level functions average squares over windows read from
 * running sums. The level functions do not filter, so a caller that wants the level within the
 * band must run Band first.
 */
#include "platform/audio/SpeakerLevel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quakemor::platform {

namespace {

struct Section {
    double b0, b1, b2, a1, a2;

    // Divides all coefficients by a0, so run needs no a0. The corner hz must lie between 0 and
    // half the sample rate.
    static Section Butterworth(double hz, double q, bool high, int sampleRate)
    {
        const double w = 2.0 * std::numbers::pi * hz / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        const double side = (high ? 1.0 + c : 1.0 - c) / 2.0;
        return {side / a0, (high ? -2.0 : 2.0) * side / a0, side / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
    }

    // Filters in place from a silent state, so sections can be chained on one buffer. z1 must be
    // updated before z2, because it needs the old z2.
    void run(std::vector<double>& x) const
    {
        double z1 = 0.0;
        double z2 = 0.0;
        for (double& v : x) {
            const double y = b0 * v + z1;
            z1 = b1 * v - a1 * y + z2;
            z2 = b2 * v - a2 * y;
            v = y;
        }
    }
};

// Two sections of these Qs make a fourth-order Butterworth slope.
constexpr double Q1 = 0.5412;
constexpr double Q2 = 1.3066;

// Entry i is the energy of the first i samples: {1, 2, 3} gives {0, 1, 5, 14}, so the last two
// samples hold 14 - 1 = 13.
std::vector<double> runningSquares(const std::vector<double>& x)
{
    std::vector<double> sums(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        sums[i + 1] = sums[i] + x[i] * x[i];
    }
    return sums;
}

// The small offset keeps silence finite, at -200 dB.
double dB(double meanSquare) { return 10.0 * std::log10(meanSquare + 1e-20); }

// At least one frame, so window never divides by zero and the hop in Loudest always advances.
std::size_t framesOf(double seconds, int sampleRate)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * sampleRate)));
}

// Frames past the end count as silence, since the divisor stays the full length: 100 samples of
// 1.0 in a window of 400 give 0.25, about -6 dB.
double window(const std::vector<double>& sums, std::size_t from, std::size_t length)
{
    const std::size_t to = std::min(sums.size() - 1, from + length);
    return dB((sums[to] - sums[std::min(from, to)]) / static_cast<double>(length));
}

} // namespace

std::vector<double> SpeakerLevel::HighPass(std::vector<double> samples, int sampleRate, double hz)
{
    Section::Butterworth(hz, Q1, true, sampleRate).run(samples);
    Section::Butterworth(hz, Q2, true, sampleRate).run(samples);
    return samples;
}

std::vector<double> SpeakerLevel::Band(std::vector<double> samples, int sampleRate)
{
    samples = HighPass(std::move(samples), sampleRate, LowEdge);
    Section::Butterworth(HighEdge, Q1, false, sampleRate).run(samples);
    Section::Butterworth(HighEdge, Q2, false, sampleRate).run(samples);
    return samples;
}

double SpeakerLevel::Loudest(const std::vector<double>& samples, int sampleRate, double seconds)
{
    const std::vector<double> sums = runningSquares(samples);
    const std::size_t length = framesOf(seconds, sampleRate);
    const std::size_t hop = framesOf(0.01, sampleRate);
    double loudest = window(sums, 0, length);
    // The extra hop in the bound admits a last window that overhangs the end, so the tail is
    // measured too.
    for (std::size_t from = hop; from + length <= samples.size() + hop; from += hop) {
        loudest = std::max(loudest, window(sums, from, length));
    }
    return loudest;
}

double SpeakerLevel::Opening(const std::vector<double>& samples, int sampleRate, double seconds)
{
    return window(runningSquares(samples), 0, framesOf(seconds, sampleRate));
}

std::vector<double> SpeakerLevel::AtMoments(
    const std::vector<double>& loop, int sampleRate, int count, std::uint32_t seed, double seconds)
{
    std::vector<double> levels;
    if (loop.empty()) {
        return levels;
    }
    const std::size_t length = framesOf(seconds, sampleRate);
    std::vector<double> wrapped = loop;
    // Appends the loop's beginning so a window near its end wraps round; the modulo covers loops
    // shorter than the window.
    for (std::size_t i = 0; i < length; ++i) {
        wrapped.push_back(loop[i % loop.size()]);
    }
    const std::vector<double> sums = runningSquares(wrapped);
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
        // The engine's sequence is fixed by the standard, so one seed picks the same moments
        // everywhere.
        levels.push_back(window(sums, random() % loop.size(), length));
    }
    return levels;
}

double SpeakerLevel::Whole(const std::vector<double>& samples)
{
    return samples.empty() ? dB(0.0) : dB(runningSquares(samples).back() / static_cast<double>(samples.size()));
}

} // namespace quakemor::platform
