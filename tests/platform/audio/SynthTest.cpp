#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Loudness.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/SoundDataReader.h"
#include "platform/audio/SpeakerLevel.h"
#include "platform/audio/Synth.h"

namespace quakemor::platform {
namespace {

// The largest signed 16-bit value; dividing a sample by it makes full scale 1.0.
constexpr double FullScale = 32767.0;

const std::filesystem::path AudioDir = std::filesystem::path(QUAKEMOR_ASSET_DIR) / "audio";

// The shipped assets, each rendered once per test process and only when a test asks for it
// (the tracks take a few seconds; ctest runs every test in a process of its own).
struct Shipped {
    std::map<std::string, EffectSpec> effectSpecs;
    std::map<std::string, MusicSpec> musicSpecs;
};

// The static is filled on the first call, and C++ makes other threads wait until that is done.
// Later calls return the same object, so references into its maps stay valid while tests and
// rendering threads use them. If reading throws, the next call tries again.
const Shipped& shipped()
{
    static const Shipped specs = [] {
        Shipped result;
        result.effectSpecs = SoundDataReader::ReadEffects(AudioDir / "effects.json");
        for (const std::string& name : SoundDataReader::MusicNames(AudioDir / "music")) {
            result.musicSpecs[name] = SoundDataReader::ReadMusic(AudioDir / "music" / (name + ".json"));
        }
        return result;
    }();
    return specs;
}

// The first call renders the whole set, so a test that needs one effect waits for the others too.
const std::map<std::string, PcmBuffer>& shippedEffects()
{
    static const std::map<std::string, PcmBuffer> effects = [] {
        std::map<std::string, PcmBuffer> result;
        for (const auto& [name, spec] : shipped().effectSpecs) {
            result[name] = Synth().renderEffect(spec);
        }
        return result;
    }();
    return effects;
}

// One loop of a track, rendered on first asking; asking for every track renders them in parallel.
std::shared_future<PcmBuffer> trackRendering(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_future<PcmBuffer>> renderings;
    // The lock covers the map and the start of a rendering, not the rendering itself, so callers
    // asking for other tracks are not held up for seconds.
    const std::lock_guard lock(mutex);
    std::shared_future<PcmBuffer>& rendering = renderings[name];
    // Indexing the map creates an empty future for a new name. An invalid future therefore means
    // that this track has not been started yet.
    if (!rendering.valid()) {
        // std::launch::async makes the work start on another thread now; the default policy may
        // put it off until get(), and the tracks would then render one after another. The spec is
        // captured by reference into the static that shipped() returns.
        rendering = std::async(std::launch::async, [&spec = shipped().musicSpecs.at(name)] {
            return Synth().renderMusic(spec);
        }).share();
    }
    return rendering;
}

// Waits if the rendering is still running. An exception thrown while rendering comes out of get()
// here, in the test that asked.
const PcmBuffer& shippedTrack(const std::string& name)
{
    // The static map of renderings keeps the state that get() refers to.
    return trackRendering(name).get();
}

std::map<std::string, const PcmBuffer*> shippedMusic()
{
    // The two loops must stay apart: this one starts the renderings, the next one waits for them.
    // Waiting inside the first loop would finish one track before starting the next.
    for (const auto& [name, spec] : shipped().musicSpecs) {
        static_cast<void>(trackRendering(name));
    }
    std::map<std::string, const PcmBuffer*> music;
    for (const auto& [name, spec] : shipped().musicSpecs) {
        music[name] = &shippedTrack(name);
    }
    return music;
}

// Samples of one channel in [-1, 1].
std::vector<double> channel(const PcmBuffer& pcm, int which, double from = 0.0, double to = 1e9)
{
    std::vector<double> out;
    // The window is given in seconds and cut to the buffer. The default end of 1e9 s lies beyond
    // any buffer, so it means up to the last frame, and a start past the end gives an empty
    // result.
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * pcm.sampleRate);
    const auto last = std::min(pcm.frames(), static_cast<std::size_t>(to * pcm.sampleRate));
    for (std::size_t frame = first; frame < last; ++frame) {
        // Samples are interleaved: in stereo, the right channel of frame 3 is at 3 * 2 + 1 = 7.
        out.push_back(pcm.samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(which)] / FullScale);
    }
    return out;
}

double rms(const std::vector<double>& x)
{
    // An empty range would divide by zero. Returning 0 makes it look like silence, so it fails a
    // check for a least level but passes one for a greatest level.
    if (x.empty()) {
        return 0.0;
    }
    return std::sqrt(std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / static_cast<double>(x.size()));
}

double mean(const std::vector<double>& x)
{
    return x.empty() ? 0.0 : std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
}

double peak(const std::vector<double>& x)
{
    double loudest = 0.0;
    for (const double v : x) {
        loudest = std::max(loudest, std::abs(v));
    }
    return loudest;
}

// Sum of squares over seconds: how much sound there is in all.
double energy(const std::vector<double>& x) { return std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / 44100.0; }

// Sign changes per second: a rough measure of how high a sound sits.
double crossingsPerSecond(const std::vector<double>& x)
{
    if (x.size() < 2) {
        return 0.0;
    }
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // Zero counts as positive, so digital silence has no crossings. A sine crosses twice a
        // cycle: 440 Hz measures about 880.
        crossings += (x[i - 1] < 0.0) != (x[i] < 0.0) ? 1 : 0;
    }
    return crossings * 44100.0 / static_cast<double>(x.size());
}

// Shares of the energy below 150 Hz, 150-600 Hz, 600-2500 Hz and above, by one-pole splits.
std::vector<double> bandShares(const std::vector<double>& x)
{
    const double cuts[] = {150.0, 600.0, 2500.0};
    std::vector<double> below[3];
    // Three low-pass filters run over the whole sound, and the bands are the differences between
    // neighbours. The slopes are gentle, so a tone near a cut is shared between two bands.
    for (int band = 0; band < 3; ++band) {
        // The coefficient of a one-pole filter for this cut; at 150 Hz it is about 0.021, so y
        // moves some 2% of the way to the input with each sample.
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cuts[band] / 44100.0);
        double y = 0.0;
        for (const double v : x) {
            y += a * (v - y);
            below[band].push_back(y);
        }
    }
    std::vector<double> shares(4, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The four parts add up to the input sample again, because the filtered terms cancel in
        // pairs.
        const double parts[] = {below[0][i], below[1][i] - below[0][i], below[2][i] - below[1][i], x[i] - below[2][i]};
        for (int band = 0; band < 4; ++band) {
            shares[static_cast<std::size_t>(band)] += parts[band] * parts[band];
        }
    }
    // The shares are divided by their sum so that sounds of different length and level can be
    // compared. Silence would give a sum of zero and shares that are not numbers, so callers pass
    // in audible sound.
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares) {
        share /= total;
    }
    return shares;
}

// A second-order filter of the test's own, so the measurements do not lean on the synthesiser's.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The coefficients are expected to be divided by a0 already. The state starts at zero on each
    // call, so one filter can be run over several sounds without one leaking into the next.
    std::vector<double> run(const std::vector<double>& x) const
    {
        std::vector<double> y(x.size());
        double z1 = 0.0;
        double z2 = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            y[i] = b0 * x[i] + z1;
            // z1 takes the previous z2, so it has to be updated before z2 is.
            z1 = b1 * x[i] - a1 * y[i] + z2;
            z2 = b2 * x[i] - a2 * y[i];
        }
        return y;
    }
};

Biquad highPass(double hz)
{
    const double w = 2.0 * std::numbers::pi * hz / 44100.0;
    // The divisor is 2Q with Q = 0.707, the flattest response without a bump at the corner. The
    // three b terms sum to zero, so a constant offset is removed completely.
    const double alpha = std::sin(w) / (2.0 * std::numbers::sqrt2 / 2.0);
    const double a0 = 1.0 + alpha;
    return {(1.0 + std::cos(w)) / 2.0 / a0, -(1.0 + std::cos(w)) / a0, (1.0 + std::cos(w)) / 2.0 / a0,
        -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0};
}

// One octave wide around `hz`.
Biquad bandPass(double hz)
{
    const double w = 2.0 * std::numbers::pi * hz / 44100.0;
    // Q is the square root of 2 here, which gives a width of one octave. The gain at the centre is
    // 1, so levels from different bands can be compared directly.
    const double alpha = std::sin(w) / (2.0 * std::numbers::sqrt2);
    const double a0 = 1.0 + alpha;
    return {alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0};
}

// dB of the mean square over consecutive windows.
std::vector<double> windowLevels(const std::vector<double>& x, double seconds)
{
    const auto size = static_cast<std::size_t>(seconds * 44100.0);
    std::vector<double> levels;
    // An incomplete last window is dropped, but a sound shorter than one window still gives one
    // level, averaged as if silence followed. At 0.1 s a window is 4410 samples: 10000 samples
    // give two levels, 2000 give one. The window must hold at least one sample, or the loop would
    // not advance.
    for (std::size_t from = 0; from + size <= std::max(x.size(), size); from += size) {
        double sum = 0.0;
        for (std::size_t i = from; i < std::min(x.size(), from + size); ++i) {
            sum += x[i] * x[i];
        }
        // The tiny addend keeps the logarithm finite: pure silence comes out at -200 dB, the same
        // floor loudestWindow starts from.
        levels.push_back(10.0 * std::log10(sum / static_cast<double>(size) + 1e-20));
    }
    return levels;
}

// dB of the loudest `seconds` of a sound, the window sliding by a tenth of itself.
double loudestWindow(const std::vector<double>& x, double seconds)
{
    double loudest = -200.0;
    const auto size = static_cast<std::size_t>(seconds * 44100.0);
    // Window levels are taken from ten starting offsets, so a burst that straddles two windows in
    // one pass falls better into a window in another. For 0.4 s the window is 17640 samples and
    // the offset grows by 1764. A window under ten samples would make the step zero and the loop
    // endless.
    for (std::size_t shift = 0; shift < size; shift += size / 10) {
        // The offset is held to the length of the sound, since a short one may end before the
        // later offsets.
        const std::vector<double> part(x.begin() + static_cast<std::ptrdiff_t>(std::min(shift, x.size())), x.end());
        for (const double level : windowLevels(part, seconds)) {
            loudest = std::max(loudest, level);
        }
    }
    return loudest;
}

TEST(SynthTest, TheDataDefinesExactlyTheGamesAssets)
{
    std::set<std::string> effects;
    for (const auto& [name, spec] : shipped().effectSpecs) {
        effects.insert(name);
    }
    // Comparing sets catches both a missing asset and an extra one, and the failure prints both
    // lists.
    EXPECT_EQ(effects, (std::set<std::string>{"SoundLogo", "SoundConfirm", "SoundBack", "SoundSmallExplosion1",
                           "SoundSmallExplosion2", "SoundSmallExplosion3", "SoundExplosion1", "SoundExplosion2",
                           "SoundExplosion3", "SoundBigExplosion1", "SoundBigExplosion2", "SoundRoar", "SoundSlot",
                           "SoundGameStart", "SoundHurt", "SoundBonus", "SoundDefeat", "SoundThunder", "SoundBullet",
                           "SoundBoss"}));
    std::set<std::string> music;
    for (const auto& [name, spec] : shipped().musicSpecs) {
        music.insert(name);
    }
    EXPECT_EQ(music, (std::set<std::string>{"MusicMenu", "MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4"}));
}

TEST(SynthTest, EffectsAreAudibleUnclippedAndOfTheirLength)
{
    const struct {
        const char* name;
        double shortest, longest; // seconds
    } rows[] = {
        {"SoundConfirm", 0.05, 0.3}, {"SoundBack", 0.05, 0.3}, {"SoundSlot", 0.02, 0.5},
        {"SoundBullet", 0.05, 0.4}, {"SoundHurt", 0.15, 0.6}, {"SoundBonus", 0.3, 1.5},
        {"SoundBoss", 0.3, 1.5}, {"SoundRoar", 1.2, 2.0}, {"SoundLogo", 0.8, 3.0},
        {"SoundGameStart", 1.0, 3.0}, {"SoundDefeat", 1.5, 3.5}, {"SoundThunder", 1.5, 4.5},
        {"SoundSmallExplosion1", 0.2, 0.6}, {"SoundSmallExplosion2", 0.2, 0.6}, {"SoundSmallExplosion3", 0.2, 0.6},
        {"SoundExplosion1", 0.6, 1.4}, {"SoundExplosion2", 0.6, 1.4}, {"SoundExplosion3", 0.6, 1.4},
        {"SoundBigExplosion1", 1.5, 5.0}, {"SoundBigExplosion2", 1.5, 5.0},
    };
    // Together with at(), which throws on an unknown name, equal counts make sure no effect is
    // left without a row.
    ASSERT_EQ(std::size(rows), shippedEffects().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PcmBuffer& pcm = shippedEffects().at(row.name);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sampleRate, 44100);
        EXPECT_GE(pcm.seconds(), row.shortest);
        EXPECT_LE(pcm.seconds(), row.longest);
        const std::vector<double> samples = channel(pcm, 0);
        EXPECT_GT(rms(samples), 0.02);
        // Held under the effect's peak, so no sample reaches full scale, and without an offset.
        EXPECT_LE(peak(samples), shipped().effectSpecs.at(row.name).peak + 0.002);
        EXPECT_LT(peak(samples), 0.999);
        EXPECT_LT(std::abs(mean(samples)), 0.005);
        // No click at either end: the sound starts from silence and has died away at its end.
        EXPECT_LT(std::abs(samples.front()), 0.01);
        EXPECT_LT(rms(channel(pcm, 0, pcm.seconds() - 0.005)), 0.005);
        // And it ends at its last sound, not a silent echo tail later, so it frees its channel.
        std::size_t last = samples.size();
        // Walks back from the end to just after the last sample that reaches the audible level.
        // The quiet remainder may last at most 10 ms; an effect with no audible sample would count
        // as quiet for its whole length and fail.
        while (last > 0 && std::abs(samples[last - 1]) < Synth::Audible) {
            --last;
        }
        EXPECT_LT(static_cast<double>(samples.size() - last) / pcm.sampleRate, 0.01);
    }
}

TEST(SynthTest, ExplosionsGrowLongerStrongerAndLowerWithSize)
{
    const std::vector<std::vector<std::string>> sizes = {
        {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"},
        {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"},
        {"SoundBigExplosion1", "SoundBigExplosion2"},
    };
    const auto measure = [](const std::vector<std::string>& names, auto measurement) {
        std::vector<double> values;
        for (const std::string& name : names) {
            values.push_back(measurement(shippedEffects().at(name)));
        }
        return values;
    };
    const auto seconds = [](const PcmBuffer& pcm) { return pcm.seconds(); };
    const auto strength = [](const PcmBuffer& pcm) { return energy(channel(pcm, 0)); };
    const auto lowness = [](const PcmBuffer& pcm) { return bandShares(channel(pcm, 0))[0]; };
    // Inside this test the lambda hides the helper of the same name. It expects a non-empty list.
    const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
    // Comparing neighbouring sizes is enough: if the longest small one is shorter than the
    // shortest medium one, and so on upwards, small is also below big.
    for (std::size_t size = 1; size < sizes.size(); ++size) {
        SCOPED_TRACE(sizes[size].front());
        const auto& smaller = sizes[size - 1];
        const auto& bigger = sizes[size];
        // Every variant of a size is longer and carries more sound than every smaller one.
        EXPECT_LT(std::ranges::max(measure(smaller, seconds)), std::ranges::min(measure(bigger, seconds)));
        EXPECT_LT(std::ranges::max(measure(smaller, strength)), std::ranges::min(measure(bigger, strength)));
        // And on the whole more of it sits in the sub-bass, below 150 Hz.
        EXPECT_GT(mean(measure(bigger, lowness)), mean(measure(smaller, lowness)) + 0.05);
    }
}

TEST(SynthTest, VariantsOfAnExplosionSoundDifferent)
{
    const std::vector<std::vector<std::string>> sizes = {
        {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"},
        {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"},
        {"SoundBigExplosion1", "SoundBigExplosion2"},
    };
    for (const auto& variants : sizes) {
        for (std::size_t a = 0; a < variants.size(); ++a) {
            for (std::size_t b = a + 1; b < variants.size(); ++b) {
                const auto first = bandShares(channel(shippedEffects().at(variants[a]), 0));
                const auto second = bandShares(channel(shippedEffects().at(variants[b]), 0));
                // The sum of the differences between two sets of shares, from 0 for the same
                // balance to 2 for no band in common. Moving 6% of the energy from one band to
                // another changes two shares by 0.06 and gives 0.12.
                double distance = 0.0;
                for (std::size_t band = 0; band < first.size(); ++band) {
                    distance += std::abs(first[band] - second[band]);
                }
                // Shares differ by 0.12 or more in all: a different tone, not another take of one noise.
                EXPECT_GE(distance, 0.12) << variants[a] << " and " << variants[b];
            }
        }
    }
}

TEST(SynthTest, PitchMovesTheWayEachEffectsNameSays)
{
    const struct {
        const char* name;
        double earlyFrom, earlyTo, lateFrom, lateTo;
        bool falls;
    } rows[] = {
        {"SoundBoss", 0.0, 0.08, 0.2, 0.3, true},       // the laser dives
        {"SoundBullet", 0.0, 0.02, 0.05, 0.09, true},
        {"SoundRoar", 0.1, 0.4, 1.0, 1.4, true},        // the growl sinks at its end
        {"SoundHurt", 0.02, 0.06, 0.15, 0.25, true},
        {"SoundDefeat", 0.05, 0.3, 1.9, 2.1, true},     // the sad phrase descends
        {"SoundBonus", 0.0, 0.05, 0.17, 0.25, false},   // the arpeggio climbs
        {"SoundGameStart", 0.0, 0.1, 0.4, 0.8, false},  // so does the fanfare
        {"SoundLogo", 0.0, 0.1, 0.33, 0.6, false},
    };
    for (const auto& row : rows) {
        const PcmBuffer& pcm = shippedEffects().at(row.name);
        // The windows are short, so the measure is coarse: in the 0.02 s at the start of
        // SoundBullet one crossing is worth about 50 a second. The factor of 1.2 below asks for a
        // change clearly larger than a slight drift.
        const double early = crossingsPerSecond(channel(pcm, 0, row.earlyFrom, row.earlyTo));
        const double late = crossingsPerSecond(channel(pcm, 0, row.lateFrom, row.lateTo));
        if (row.falls) {
            EXPECT_GT(early, late * 1.2) << row.name;
        } else {
            EXPECT_GT(late, early * 1.2) << row.name;
        }
    }
}

TEST(SynthTest, TracksAreSeamlessLoopsOfSixtyFourBarsOrMore)
{
    ASSERT_EQ(shippedMusic().size(), 5u);
    for (const auto& [name, track] : shippedMusic()) {
        SCOPED_TRACE(name);
        const PcmBuffer& pcm = *track;
        const MusicSpec& spec = shipped().musicSpecs.at(name);
        EXPECT_GE(spec.bars, 64);
        EXPECT_EQ(pcm.channels, 2);
        // The length must follow from the musical data to within one frame, or the beat would slip
        // at each repeat. For example, 64 bars of 4 beats at tempo 120 last 128 s.
        EXPECT_NEAR(pcm.seconds(), spec.bars * spec.beatsPerBar * 60.0 / spec.tempo, 1.0 / 44100);
        for (int side = 0; side < 2; ++side) {
            const std::vector<double> samples = channel(pcm, side);
            EXPECT_LT(peak(samples), 0.999);
            EXPECT_LT(std::abs(mean(samples)), 0.005);
            // Music all the way through: no section has fallen silent.
            for (double from = 0.0; from + 2.0 <= pcm.seconds(); from += 2.0) {
                EXPECT_GT(rms(channel(pcm, side, from, from + 2.0)), 0.03) << "at " << from << " s";
            }
            // The jump from the last sample back to the first is no bigger than the steps
            // the track takes anywhere else.
            std::vector<double> steps;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                steps.push_back(std::abs(samples[i] - samples[i - 1]));
            }
            // Puts the step at the 99.9% mark in its sorted place without sorting the rest: of a
            // million steps, a thousand are at least that large. The list is reordered by this,
            // which does no harm since only that value is read afterwards.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            EXPECT_LE(std::abs(samples.front() - samples.back()), steps[steps.size() * 999 / 1000]) << "side " << side;
        }
    }
}

TEST(SynthTest, NoSectionOfATrackComesBackNoteForNote)
{
    for (const auto& [name, spec] : shipped().musicSpecs) {
        SCOPED_TRACE(name);
        // Each bar as the text of every note in it, times from the bar's start.
        const double barSeconds = spec.beatsPerBar * 60.0 / spec.tempo;
        std::vector<std::string> bars(static_cast<std::size_t>(spec.bars));
        for (const NoteEvent& note : spec.notes) {
            const auto bar = static_cast<std::size_t>(note.time / barSeconds + 1e-9);
            char line[96];
            std::snprintf(line, sizeof line, "%d %.4f %.4f %.2f %.3f;", note.instrument, note.time - bar * barSeconds,
                note.duration, note.frequency, note.velocity);
            bars.at(bar) += line;
        }
        std::size_t longest = 0;
        for (std::size_t first = 0; first < bars.size(); ++first) {
            for (std::size_t second = first + 1; second < bars.size(); ++second) {
                std::size_t run = 0;
                while (second + run < bars.size() && bars[first + run] == bars[second + run]) {
                    ++run;
                }
                longest = std::max(longest, run);
            }
        }
        // A phrase may come back; a whole section of eight bars comes back varied.
        EXPECT_LE(longest, 4u);
    }
}

TEST(SynthTest, EffectsOfAKindAreEquallyLoudAndExplosionsGrowWithTheirSize)
{
    const std::map<std::string, std::vector<std::string>> kinds = {
        {"interface", {"SoundConfirm", "SoundBack", "SoundSlot", "SoundLogo", "SoundGameStart"}},
        {"monster", {"SoundRoar", "SoundHurt", "SoundBonus", "SoundDefeat", "SoundThunder"}},
        {"enemies", {"SoundBullet", "SoundBoss"}},
        {"small explosions", {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"}},
        {"explosions", {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"}},
        {"big explosions", {"SoundBigExplosion1", "SoundBigExplosion2"}},
    };
    std::map<std::string, double> quietest;
    std::map<std::string, double> loudest;
    for (const auto& [kind, names] : kinds) {
        // Both limits start far outside real loudness values, so the first effect of the kind
        // replaces them.
        quietest[kind] = 1e9;
        loudest[kind] = -1e9;
        for (const std::string& name : names) {
            std::vector<float> samples;
            for (const double v : channel(shippedEffects().at(name), 0)) {
                samples.push_back(static_cast<float>(v));
            }
            const double loudness = Loudness::Of(samples.data(), samples.size(), 44100);
            quietest[kind] = std::min(quietest[kind], loudness);
            loudest[kind] = std::max(loudest[kind], loudness);
        }
        // The spread within a kind is limited to 1.5, and the checks after the loop ask for a gap
        // of more than 1.5 between sizes, so the step up in size is larger than the differences
        // inside a group.
        EXPECT_LE(loudest[kind] - quietest[kind], 1.5) << kind;
    }
    // The quietest of the larger size is set against the loudest of the smaller, so the gap holds
    // for any pair of variants.
    EXPECT_GT(quietest["explosions"], loudest["small explosions"] + 1.5);
    EXPECT_GT(quietest["big explosions"], loudest["explosions"] + 1.5);
}

// An effect as a phone's speaker gives it (250 Hz to 8 kHz).
std::vector<double> onPhone(const std::string& effect)
{
    return SpeakerLevel::Band(channel(shippedEffects().at(effect), 0), 44100);
}

double quantile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

TEST(SynthTest, OnAPhoneSpeakerEachExplosionSizeIsHeardOverTheOneBelow)
{
    const std::vector<std::vector<std::string>> sizes = {
        {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"},
        {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"},
        {"SoundBigExplosion1", "SoundBigExplosion2"},
    };
    for (std::size_t size = 1; size < sizes.size(); ++size) {
        for (const std::string& bigger : sizes[size]) {
            for (const std::string& smaller : sizes[size - 1]) {
                // Their loudest 400 ms, 2 dB apart or more.
                EXPECT_GE(SpeakerLevel::Loudest(onPhone(bigger), 44100), SpeakerLevel::Loudest(onPhone(smaller), 44100) + 2.0)
                    << bigger << " over " << smaller;
            }
        }
    }
}

TEST(SynthTest, OnAPhoneSpeakerBrickHitsShotsTheLaserAndTheHurtStandOverEveryLevelTrack)
{
    // The game plays effects and music at one volume, so they compare as rendered. The music is
    // heard in mono, at 200 moments of a loop.
    const auto music = shippedMusic();
    for (const char* track : {"MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4"}) {
        const PcmBuffer& pcm = *music.at(track);
        std::vector<double> mono = channel(pcm, 0);
        const std::vector<double> right = channel(pcm, 1);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            mono[i] = 0.5 * (mono[i] + right[i]);
        }
        const std::vector<double> moments = SpeakerLevel::AtMoments(SpeakerLevel::Band(mono, 44100), 44100, 200, 26);
        for (const char* effect : {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3", "SoundBullet",
                 "SoundBoss", "SoundHurt"}) {
            const double loudest = SpeakerLevel::Loudest(onPhone(effect), 44100);
            std::vector<double> over;
            for (const double level : moments) {
                over.push_back(loudest - level);
            }
            EXPECT_GE(quantile(over, 0.5), 3.0) << effect << " over " << track << " at the median moment";
            EXPECT_GE(quantile(over, 0.1), 0.0) << effect << " over " << track << " at the tenth percentile";
        }
    }
}

TEST(SynthTest, ThunderRollsInSwellsWhereASmallSpeakerPlays)
{
    const std::vector<double> thunder = channel(shippedEffects().at("SoundThunder"), 0);
    const std::vector<double> audible = highPass(250.0).run(thunder);
    // Little of it is sub-bass below 40 Hz...
    EXPECT_GT(energy(highPass(40.0).run(thunder)) / energy(thunder), 0.8);
    // ...and above 250 Hz it swells again and again after the crack, not in one smooth decay.
    const std::vector<double> levels = windowLevels(audible, 0.05);
    // A swell is a rise of more than 2 dB above the lowest level since the previous one. Levels of
    // -20, -26, -23, -27 and -24 count two: -23 is 3 dB above -26, then -24 is 3 dB above -27. A
    // smooth decay counts none.
    int swells = 0;
    double low = levels.front();
    // Starting at the fifth window of 0.05 s leaves out the first 0.2 s, where the crack is.
    for (std::size_t i = 4; i < levels.size(); ++i) {
        low = std::min(low, levels[i]);
        if (levels[i] > low + 2.0) {
            ++swells;
            low = levels[i];
        }
    }
    EXPECT_GE(swells, 3);
    // The loudest stretch may lose at most 8 dB when the sound below 250 Hz is taken away.
    EXPECT_GT(loudestWindow(audible, 0.4), loudestWindow(thunder, 0.4) - 8.0);
}

TEST(SynthTest, InterfaceSoundsStandOutOfTheMenuMusic)
{
    // Both at the game's volume, the music as heard in mono.
    const PcmBuffer& menu = shippedTrack("MusicMenu");
    std::vector<double> music = channel(menu, 0);
    const std::vector<double> right = channel(menu, 1);
    for (std::size_t i = 0; i < music.size(); ++i) {
        // The factor is one half for averaging the two sides times one half for the volume. The
        // effects below are mono, so they are scaled by 0.5 alone.
        music[i] = 0.25 * (music[i] + right[i]);
    }
    for (const char* name : {"SoundBack", "SoundConfirm"}) {
        std::vector<double> effect = channel(shippedEffects().at(name), 0);
        for (double& v : effect) {
            v *= 0.5;
        }
        int clearBands = 0;
        for (const double hz : {125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0}) {
            // Music and effect are measured with the same filter and the same window of 0.1 s, so
            // their levels can be compared directly.
            std::vector<double> levels = windowLevels(bandPass(hz).run(music), 0.1);
            std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
            // The median stands for the usual level; a few loud beats or quiet gaps in the track
            // hardly move it.
            const double median = levels[levels.size() / 2];
            // 6 dB is about twice the amplitude.
            clearBands += loudestWindow(bandPass(hz).run(effect), 0.1) > median + 6.0 ? 1 : 0;
        }
        // Its loudest tenth of a second stands well out of the music's usual level in three octaves.
        EXPECT_GE(clearBands, 3) << name;
    }
}

TEST(SynthTest, TheLoudestEffectsOverEachTrackStayUnderFullScaleAfterTheLimiter)
{
    const std::vector<std::string> loudest = {"SoundBigExplosion1", "SoundBigExplosion2", "SoundThunder", "SoundRoar",
        "SoundExplosion3", "SoundDefeat"};
    for (const auto& [name, track] : shippedMusic()) {
        SCOPED_TRACE(name);
        const PcmBuffer& pcm = *track;
        const std::vector<double> left = channel(pcm, 0);
        const std::vector<double> right = channel(pcm, 1);
        // Everything starts on the track's loudest sample, at the game's volumes (one half).
        std::size_t start = 0;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The louder side decides, and both sides use the same index, so left and right stay
            // in step in the mix.
            if (std::max(std::abs(left[i]), std::abs(right[i])) > std::max(std::abs(left[start]), std::abs(right[start]))) {
                start = i;
            }
        }
        // The mix begins 2205 frames, 50 ms, before that sample, or at the start of the track if
        // there is less room. The indices are unsigned, so subtracting without the test could wrap
        // to a huge number.
        start = start > 2205 ? start - 2205 : 0;
        // Near the end of the track the excerpt is cut short instead of running on into the loop's
        // start.
        const std::size_t length = std::min<std::size_t>(5 * 44100, left.size() - start);
        std::vector<float> mixLeft(length);
        std::vector<float> mixRight(length);
        for (std::size_t i = 0; i < length; ++i) {
            mixLeft[i] = static_cast<float>(0.5 * left[start + i]);
            mixRight[i] = static_cast<float>(0.5 * right[start + i]);
        }
        for (const std::string& effect : loudest) {
            const std::vector<double> samples = channel(shippedEffects().at(effect), 0);
            for (std::size_t i = 0; i < std::min(length, samples.size()); ++i) {
                // The effects are mono and go equally to both sides, adding to what is already
                // there, so all six pile up on the music.
                mixLeft[i] += static_cast<float>(0.5 * samples[i]);
                mixRight[i] += static_cast<float>(0.5 * samples[i]);
            }
        }
        double before = 0.0;
        double after = 0.0;
        // The limiter carries its state from sample to sample, so one object has to see the whole
        // excerpt in order; a new one is made for each track.
        SoftLimiter limiter(44100);
        for (std::size_t i = 0; i < length; ++i) {
            // The peak before limiting has to be read first, because process() overwrites both
            // samples.
            before = std::max({before, std::abs(double(mixLeft[i])), std::abs(double(mixRight[i]))});
            limiter.process(mixLeft[i], mixRight[i]);
            after = std::max({after, std::abs(double(mixLeft[i])), std::abs(double(mixRight[i]))});
        }
        EXPECT_GT(before, 1.0); // such a pile-up would clip without the limiter
        EXPECT_LT(after, 1.0);
    }
}

TEST(SynthTest, AnEffectLevelledByLoudnessStaysUnderItsPeakAtEveryLoudness)
{
    // A loud crack over a quiet tone: its dry mix passes full scale. Some loudness in the sweep
    // is within a tenth of a dB of the dry mix's own, which once left the mix unlimited.
    VoiceSpec crack;
    crack.wave = Waveform::Noise;
    crack.gain = 4.0;
    crack.amp = Adsr{0.0005, 0.01, 0.0, 0.005};
    VoiceSpec tone;
    tone.wave = Waveform::Sine;
    tone.frequency = Curve::Constant(300.0);
    tone.gain = 0.3;
    tone.length = 0.2;
    tone.amp = Adsr{0.002, 0.05, 0.8, 0.02};
    EffectSpec effect;
    effect.voices = {crack, tone};
    effect.peak = 0.9;
    for (double loudness = -30.0; loudness <= 6.0; loudness += 0.1) {
        effect.loudness = loudness;
        EXPECT_LE(peak(channel(Synth().renderEffect(effect), 0)), 0.902) << "at loudness " << loudness;
    }
}

TEST(SynthTest, PulsesOfEveryWidthCarryNoOffset)
{
    // A plain pulse between -1 and 1 that is high for a tenth of its cycle averages 0.1 - 0.9 =
    // -0.8. The mean must stay near zero for these widths, so that offset has to be taken out in
    // rendering.
    for (const double duty : {0.1, 0.25, 0.3, 0.5, 0.8}) {
        VoiceSpec pulse;
        pulse.wave = Waveform::Square;
        pulse.duty = duty;
        pulse.frequency = Curve::Constant(220.0);
        pulse.length = 1.0;
        pulse.amp = Adsr{0.005, 0.1, 1.0, 0.01};
        EffectSpec effect;
        effect.voices = {pulse};
        // The window leaves out the onset and the release. Its 0.7 s hold 154 whole cycles of 220
        // Hz, so a cycle cut in half does not shift the mean.
        const std::vector<double> samples = channel(Synth().renderEffect(effect), 0, 0.2, 0.9);
        EXPECT_LT(std::abs(mean(samples)), 0.005) << "duty " << duty;
    }
}

// One instrument, one note: a sine that rings on after its gate.
MusicSpec oneNote(double noteTime, double noteLength, const DelaySpec& delay)
{
    VoiceSpec voice;
    voice.wave = Waveform::Sine;
    voice.amp = Adsr{0.005, 0.1, 0.8, 0.4};
    InstrumentSpec instrument;
    instrument.voices = {voice};
    instrument.delay = delay;
    MusicSpec music;
    music.tempo = 120.0;
    music.bars = 1;
    // One bar of four beats at tempo 120 lasts 2 s; the three values describe the same loop and
    // have to be changed together.
    music.loopSeconds = 2.0;
    music.instruments = {instrument};
    music.notes = {NoteEvent{0, noteTime, noteLength, 440.0, 1.0}};
    return music;
}

TEST(SynthTest, WhatRingsPastTheLoopsEndSoundsAtItsStart)
{
    // The note's release runs past 2 s and must come out at the start, without a seam.
    const PcmBuffer wrapped = Synth().renderMusic(oneNote(1.9, 0.3, {}));
    // Two seconds at 44100 frames a second: the ringing must be folded into the loop, not make the
    // buffer longer.
    ASSERT_EQ(wrapped.frames(), 88200u);
    const std::vector<double> left = channel(wrapped, 0);
    EXPECT_GT(rms(channel(wrapped, 0, 0.0, 0.1)), 0.05);
    // The note is held until 2.2 s, which is 0.2 s into the next pass, and its release of 0.4 s
    // ends at 0.6 s. From there to just before 1.9 s nothing should sound.
    EXPECT_LT(rms(channel(wrapped, 0, 0.6, 1.85)), 1e-6); // silence where no note sounds
    // The bound is the largest step a 440 Hz sine of full amplitude takes between two samples,
    // about 0.063, so a larger jump would be a seam.
    EXPECT_LT(std::abs(left.front() - left.back()), 2.0 * std::numbers::pi * 440.0 / 44100.0);

    // Echoes of a note near the end come back at the start of the next pass.
    DelaySpec echo;
    echo.time = 0.3;
    echo.feedback = 0.4;
    echo.mix = 0.6;
    // The note starts at 1.2 s and its release is over by 1.7 s, so the direct sound ends before
    // the loop does. Echoes follow every 0.3 s: the second starts at 1.8 s and rings past 2 s, the
    // third starts at 2.1 s, which is 0.1 s into the loop.
    const PcmBuffer echoed = Synth().renderMusic(oneNote(1.2, 0.1, echo));
    const std::vector<double> echoes = channel(echoed, 0);
    EXPECT_GT(rms(channel(echoed, 0, 0.05, 0.3)), 0.01);
    EXPECT_LT(std::abs(echoes.front() - echoes.back()), 2.0 * std::numbers::pi * 440.0 / 44100.0);
}

TEST(SynthTest, RenderingIsRepeatableAndCanBeCancelled)
{
    const EffectSpec& spec = shipped().effectSpecs.at("SoundExplosion2");
    // A new render by a new Synth must match the shared one sample for sample, noise included, or
    // measurements could change from run to run.
    EXPECT_EQ(Synth().renderEffect(spec).samples, shippedEffects().at("SoundExplosion2").samples);

    // The flag is set before rendering begins, so the result must come back without samples, which
    // is how a caller can tell a cancelled track from a finished one.
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(Synth().renderMusic(shipped().musicSpecs.at("MusicMenu"), &cancel).samples.empty());
}

} // namespace
} // namespace quakemor::platform
