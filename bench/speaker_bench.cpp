// What a player hears on a phone's speaker, measured on the files render_audio writes: all of
// it band-passed to 250 Hz - 8 kHz, each effect's loudest 400 ms against each level track at
// 200 moments drawn with a fixed seed (median and tenth percentile of effect minus music, dB),
// the explosion sizes against each other, and how much a 250 Hz high-pass takes off a track.
// The music is heard in mono, as from one speaker.
//
//   ./render_audio OUT && ./speaker_bench OUT [effect gain] [music gain]
//
// The gains (default 1) scale the files first: render_audio writes them at the gains the game
// plays them, so they are only for files written before it did.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SpeakerLevel.h"

namespace {

namespace fs = std::filesystem;
using quakemor::platform::SpeakerLevel;
constexpr int Rate = 44100;
constexpr int Moments = 200;
constexpr std::uint32_t Seed = 26;

struct Sound {
    std::vector<double> mono; // the channels averaged, in [-1, 1]
};

// Reads count bytes, at most 4, lowest byte first, by starting at the last one and shifting up: 44
// AC 00 00 in hex becomes 0xAC44, or 44100. Reading past the end throws, through at().
std::uint32_t little(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// 16-bit PCM as render_audio writes it; exits on anything else.
Sound readWav(const fs::path& path, double gain)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Twelve bytes are the RIFF tag, the size and the form type; the chunks start right after
    // them.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        std::fprintf(stderr, "%s: not a WAV file\n", path.string().c_str());
        std::exit(1);
    }
    // Stays 0 until a format chunk has been read, and a data chunk met before that is passed over,
    // as its frames could not be split into channels.
    int channels = 0;
    Sound sound;
    // Goes on only while a whole 8-byte chunk header, tag and size, is left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
        const std::string tag(from, from + 4);
        const std::size_t size = little(bytes, at + 4, 4);
        if (tag == "fmt ") {
            // The channel count sits 2 bytes into the chunk's content, which itself starts 8 bytes
            // after the tag.
            channels = static_cast<int>(little(bytes, at + 10, 2));
        } else if (tag == "data" && channels > 0) {
            // A declared size beyond the end of the file is cut to the bytes that are there, and
            // the division drops a partial last frame: 10 bytes of stereo make 2 frames.
            const std::size_t frames = std::min(size, bytes.size() - at - 8) / (2 * static_cast<std::size_t>(channels));
            for (std::size_t frame = 0; frame < frames; ++frame) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    // The cast brings back the sign: 0xFFFF becomes -1. Samples are interleaved,
                    // so frame 3, channel 1 of a stereo file lies (3 * 2 + 1) * 2 = 14 bytes into
                    // the data.
                    const auto raw = static_cast<std::int16_t>(little(bytes, at + 8 + (frame * channels + c) * 2, 2));
                    sum += raw / 32768.0;
                }
                // Channels are averaged as signed samples, so opposite ones cancel as they would
                // from one speaker: 0.5 and -0.5 give 0.
                sound.mono.push_back(gain * sum / channels);
            }
        }
        // RIFF chunks are padded to an even length that the size field leaves out: a size of 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return sound;
}

// Interpolates between the two nearest entries: 1, 2, 3, 4 at p 0.5 gives position 1.5 and so 2.5.
// Needs at least one value, since size() - 1 is taken unguarded; p runs from 0 to 1.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(values.size() - 1, below + 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

// These names must match files in the effects folder, because the explosion tables look them up
// with at(), which throws for a name that was not read.
const std::vector<std::string> Small = {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"};
const std::vector<std::string> Medium = {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"};
const std::vector<std::string> Big = {"SoundBigExplosion1", "SoundBigExplosion2"};
// Also the column order of the effects table: the header and each row walk this same list.
const std::vector<std::string> Tracks = {"MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4"};

} // namespace

// The order of the parts matters: the tracks fill moments, which the effects table compares
// against, and the effects fill bands, which the explosion figures reuse without reading the files
// again.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: speaker_bench DIR [effect gain] [music gain]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const double effectGain = argc > 2 ? std::atof(argv[2]) : 1.0;
    const double musicGain = argc > 3 ? std::atof(argv[3]) : 1.0;

    std::printf("tracks (mono): whole-loop level dB, in band, what a 250 Hz high-pass takes off,\n"
                "band level at the median moment\n");
    std::map<std::string, std::vector<double>> moments;
    for (const std::string& name : Tracks) {
        const Sound track = readWav(dir / "music" / (name + ".wav"), musicGain);
        const std::vector<double> band = SpeakerLevel::Band(track.mono, Rate);
        const double whole = SpeakerLevel::Whole(track.mono);
        const double inBand = SpeakerLevel::Whole(band);
        // Only the low edge is applied here, unlike the band above. A track at -18 dB that falls
        // to -24 dB without its bass is listed as losing 6.0.
        const double aboveBass = SpeakerLevel::Whole(SpeakerLevel::HighPass(track.mono, Rate, SpeakerLevel::LowEdge));
        moments[name] = SpeakerLevel::AtMoments(band, Rate, Moments, Seed);
        std::printf("  %-12s %7.1f %7.1f %7.1f %7.1f\n", name.c_str(), whole, inBand, whole - aboveBass,
            percentile(moments[name], 0.5));
    }

    std::map<std::string, std::vector<double>> bands;
    std::printf("\neffects: loudest 400 ms whole and in band, then in band against each level track:\n"
                "median / tenth percentile of effect minus music, dB\n");
    std::printf("  %-21s %6s %6s", "effect", "whole", "band");
    for (const std::string& name : Tracks) {
        std::printf(" %13s", name.c_str());
    }
    std::printf(" %13s\n", "worst");
    std::vector<std::string> effects;
    for (const auto& entry : fs::directory_iterator(dir / "effects")) {
        effects.push_back(entry.path().stem().string());
    }
    // Directory iteration has no set order; sorting keeps the rows the same from run to run.
    std::sort(effects.begin(), effects.end());
    for (const std::string& name : effects) {
        const Sound effect = readWav(dir / "effects" / (name + ".wav"), effectGain);
        bands[name] = SpeakerLevel::Band(effect.mono, Rate);
        // Measured on the filtered effect, to match the filtered music it is set against; the
        // unfiltered level is only printed.
        const double level = SpeakerLevel::Loudest(bands[name], Rate);
        std::printf("  %-21s %6.1f %6.1f", name.c_str(), SpeakerLevel::Loudest(effect.mono, Rate), level);
        double worstMedian = 1e9;
        double worstTenth = 1e9;
        for (const std::string& track : Tracks) {
            std::vector<double> over;
            for (const double music : moments[track]) {
                // Both are in dB, so the difference is how far the effect stands out: -20 against
                // -26 gives +6. The low percentiles come from the moments when the music is
                // loudest.
                over.push_back(level - music);
            }
            const double median = percentile(over, 0.5);
            const double tenth = percentile(over, 0.1);
            // The two minima are kept apart, so the worst median and the worst tenth percentile
            // may belong to different tracks.
            worstMedian = std::min(worstMedian, median);
            worstTenth = std::min(worstTenth, tenth);
            std::printf("   %+5.1f/%+5.1f", median, tenth);
        }
        std::printf("   %+5.1f/%+5.1f\n", worstMedian, worstTenth);
    }

    std::printf("\nexplosions in band: loudest 400 ms and first 100 ms, dB\n");
    const auto level = [&](const std::string& name) { return SpeakerLevel::Loudest(bands.at(name), Rate); };
    const auto first = [&](const std::string& name) { return SpeakerLevel::Opening(bands.at(name), Rate, 0.1); };
    for (const auto* size : {&Small, &Medium, &Big}) {
        for (const std::string& name : *size) {
            std::printf("  %-21s %6.1f %6.1f\n", name.c_str(), level(name), first(name));
        }
    }
    // Compares the closest pair of two groups: lower sounds at -30 and -27 against upper ones at
    // -24 and -22 give -24 - (-27) = +3. A positive result means each upper sound is louder than
    // each lower one; a negative one means the groups overlap. The measure is a parameter so that
    // the loudest stretch and the opening go through the same comparison.
    const auto gap = [&](const std::vector<std::string>& lower, const std::vector<std::string>& upper, auto measure) {
        double loudestLower = -1e9;
        double quietestUpper = 1e9;
        for (const std::string& name : lower) {
            loudestLower = std::max(loudestLower, measure(name));
        }
        for (const std::string& name : upper) {
            quietestUpper = std::min(quietestUpper, measure(name));
        }
        return quietestUpper - loudestLower;
    };
    std::printf("  quietest medium over loudest small: %+.1f dB (first 100 ms %+.1f)\n", gap(Small, Medium, level),
        gap(Small, Medium, first));
    std::printf("  quietest big over loudest medium:   %+.1f dB (first 100 ms %+.1f)\n", gap(Medium, Big, level),
        gap(Medium, Big, first));
    return 0;
}
