#pragma once

// How loud a sound comes out of a phone's speaker, which gives only 250 Hz to 8 kHz: the
// sound band-passed there (fourth-order slopes), its mean square over windows in dB of full scale.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quakemor::platform {

class SpeakerLevel {
public:
    static constexpr double LowEdge = 250.0;
    static constexpr double HighEdge = 8000.0;

    static std::vector<double> HighPass(std::vector<double> samples, int sampleRate, double hz);
    // The sound as the speaker gives it.
    static std::vector<double> Band(std::vector<double> samples, int sampleRate);
    // dB of the loudest `seconds` (the window sliding by 10 ms), silence counted after the end.
    static double Loudest(const std::vector<double>& samples, int sampleRate, double seconds = 0.4);
    // dB of the first `seconds`.
    static double Opening(const std::vector<double>& samples, int sampleRate, double seconds);
    // dB over `seconds` from each of `count` moments drawn with `seed`, the window wrapping
    // round as a looping track does.
    static std::vector<double> AtMoments(
        const std::vector<double>& loop, int sampleRate, int count, std::uint32_t seed, double seconds = 0.4);
    // dB of the whole sound's mean square.
    static double Whole(const std::vector<double>& samples);
};

} // namespace quakemor::platform
