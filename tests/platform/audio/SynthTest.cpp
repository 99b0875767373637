#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"

namespace quakemor::platform {
namespace {

constexpr double FullScale = 32767.0;

const std::filesystem::path AudioDir = std::filesystem::path(QUAKEMOR_ASSET_DIR) / "audio";

// Every shipped asset, rendered once for the whole suite (in parallel: the music takes a while).
struct Shipped {
    std::map<std::string, EffectSpec> effectSpecs;
    std::map<std::string, PcmBuffer> effects;
    std::map<std::string, MusicSpec> musicSpecs;
    std::map<std::string, PcmBuffer> music;
};

const Shipped& shipped()
{
    static const Shipped assets = [] {
        Shipped result;
        result.effectSpecs = SoundDataReader::ReadEffects(AudioDir / "effects.json");
        for (const std::string& name : SoundDataReader::MusicNames(AudioDir / "music")) {
            result.musicSpecs[name] = SoundDataReader::ReadMusic(AudioDir / "music" / (name + ".json"));
        }
        std::map<std::string, std::future<PcmBuffer>> music;
        for (const auto& [name, spec] : result.musicSpecs) {
            music[name] = std::async(std::launch::async, [&spec = spec] { return Synth().renderMusic(spec); });
        }
        for (const auto& [name, spec] : result.effectSpecs) {
            result.effects[name] = Synth().renderEffect(spec);
        }
        for (auto& [name, pending] : music) {
            result.music[name] = pending.get();
        }
        return result;
    }();
    return assets;
}

// Samples of one channel in [-1, 1].
std::vector<double> channel(const PcmBuffer& pcm, int which, double from = 0.0, double to = 1e9)
{
    std::vector<double> out;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * pcm.sampleRate);
    const auto last = std::min(pcm.frames(), static_cast<std::size_t>(to * pcm.sampleRate));
    for (std::size_t frame = first; frame < last; ++frame) {
        out.push_back(pcm.samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(which)] / FullScale);
    }
    return out;
}

double rms(const std::vector<double>& x)
{
    if (x.empty()) {
        return 0.0;
    }
    return std::sqrt(std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / static_cast<double>(x.size()));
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
        crossings += (x[i - 1] < 0.0) != (x[i] < 0.0) ? 1 : 0;
    }
    return crossings * 44100.0 / static_cast<double>(x.size());
}

// Shares of the energy below 150 Hz, 150-600 Hz, 600-2500 Hz and above, by one-pole splits.
std::vector<double> bandShares(const std::vector<double>& x)
{
    const double cuts[] = {150.0, 600.0, 2500.0};
    std::vector<double> below[3];
    for (int band = 0; band < 3; ++band) {
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cuts[band] / 44100.0);
        double y = 0.0;
        for (const double v : x) {
            y += a * (v - y);
            below[band].push_back(y);
        }
    }
    std::vector<double> shares(4, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double parts[] = {below[0][i], below[1][i] - below[0][i], below[2][i] - below[1][i], x[i] - below[2][i]};
        for (int band = 0; band < 4; ++band) {
            shares[static_cast<std::size_t>(band)] += parts[band] * parts[band];
        }
    }
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares) {
        share /= total;
    }
    return shares;
}

TEST(SynthTest, TheDataDefinesExactlyTheGamesAssets)
{
    std::set<std::string> effects;
    for (const auto& [name, spec] : shipped().effectSpecs) {
        effects.insert(name);
    }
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
        {"SoundConfirm", 0.05, 0.3}, {"SoundBack", 0.05, 0.3}, {"SoundSlot", 0.02, 0.35},
        {"SoundBullet", 0.05, 0.4}, {"SoundHurt", 0.15, 0.6}, {"SoundBonus", 0.3, 1.5},
        {"SoundBoss", 0.3, 1.5}, {"SoundRoar", 1.2, 2.0}, {"SoundLogo", 0.8, 3.0},
        {"SoundGameStart", 1.0, 3.0}, {"SoundDefeat", 1.5, 3.5}, {"SoundThunder", 1.5, 4.5},
        {"SoundSmallExplosion1", 0.2, 0.6}, {"SoundSmallExplosion2", 0.2, 0.6}, {"SoundSmallExplosion3", 0.2, 0.6},
        {"SoundExplosion1", 0.6, 1.4}, {"SoundExplosion2", 0.6, 1.4}, {"SoundExplosion3", 0.6, 1.4},
        {"SoundBigExplosion1", 1.8, 5.0}, {"SoundBigExplosion2", 1.8, 5.0},
    };
    ASSERT_EQ(std::size(rows), shipped().effects.size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PcmBuffer& pcm = shipped().effects.at(row.name);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sampleRate, 44100);
        EXPECT_GE(pcm.seconds(), row.shortest);
        EXPECT_LE(pcm.seconds(), row.longest);
        const std::vector<double> samples = channel(pcm, 0);
        EXPECT_GT(rms(samples), 0.02);
        // Scaled to the effect's peak, so nothing is cut off at full scale.
        EXPECT_NEAR(peak(samples), shipped().effectSpecs.at(row.name).peak, 0.01);
        EXPECT_LT(peak(samples), 0.999);
        // No click at either end: the sound starts from silence and has died away at its end.
        EXPECT_LT(std::abs(samples.front()), 0.01);
        EXPECT_LT(rms(channel(pcm, 0, pcm.seconds() - 0.005)), 0.005);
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
            values.push_back(measurement(shipped().effects.at(name)));
        }
        return values;
    };
    const auto seconds = [](const PcmBuffer& pcm) { return pcm.seconds(); };
    const auto strength = [](const PcmBuffer& pcm) { return energy(channel(pcm, 0)); };
    const auto lowness = [](const PcmBuffer& pcm) { return bandShares(channel(pcm, 0))[0]; };
    const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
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
                const auto first = bandShares(channel(shipped().effects.at(variants[a]), 0));
                const auto second = bandShares(channel(shipped().effects.at(variants[b]), 0));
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
        const PcmBuffer& pcm = shipped().effects.at(row.name);
        const double early = crossingsPerSecond(channel(pcm, 0, row.earlyFrom, row.earlyTo));
        const double late = crossingsPerSecond(channel(pcm, 0, row.lateFrom, row.lateTo));
        if (row.falls) {
            EXPECT_GT(early, late * 1.2) << row.name;
        } else {
            EXPECT_GT(late, early * 1.2) << row.name;
        }
    }
}

TEST(SynthTest, TracksAreSeamlessStereoLoopsOfThirtySecondsOrMore)
{
    ASSERT_EQ(shipped().music.size(), 5u);
    for (const auto& [name, pcm] : shipped().music) {
        SCOPED_TRACE(name);
        const MusicSpec& spec = shipped().musicSpecs.at(name);
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_GE(pcm.seconds(), 30.0);
        EXPECT_NEAR(pcm.seconds(), spec.bars * spec.beatsPerBar * 60.0 / spec.tempo, 1.0 / 44100);
        for (int side = 0; side < 2; ++side) {
            const std::vector<double> samples = channel(pcm, side);
            EXPECT_LT(peak(samples), 0.999);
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
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            EXPECT_LE(std::abs(samples.front() - samples.back()), steps[steps.size() * 999 / 1000]) << "side " << side;
        }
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
    music.loopSeconds = 2.0;
    music.instruments = {instrument};
    music.notes = {NoteEvent{0, noteTime, noteLength, 440.0, 1.0}};
    return music;
}

TEST(SynthTest, WhatRingsPastTheLoopsEndSoundsAtItsStart)
{
    // The note's release runs past 2 s and must come out at the start, without a seam.
    const PcmBuffer wrapped = Synth().renderMusic(oneNote(1.9, 0.3, {}));
    ASSERT_EQ(wrapped.frames(), 88200u);
    const std::vector<double> left = channel(wrapped, 0);
    EXPECT_GT(rms(channel(wrapped, 0, 0.0, 0.1)), 0.05);
    EXPECT_LT(rms(channel(wrapped, 0, 0.6, 1.85)), 1e-6); // silence where no note sounds
    EXPECT_LT(std::abs(left.front() - left.back()), 2.0 * std::numbers::pi * 440.0 / 44100.0);

    // Echoes of a note near the end come back at the start of the next pass.
    DelaySpec echo;
    echo.time = 0.3;
    echo.feedback = 0.4;
    echo.mix = 0.6;
    const PcmBuffer echoed = Synth().renderMusic(oneNote(1.2, 0.1, echo));
    const std::vector<double> echoes = channel(echoed, 0);
    EXPECT_GT(rms(channel(echoed, 0, 0.05, 0.3)), 0.01);
    EXPECT_LT(std::abs(echoes.front() - echoes.back()), 2.0 * std::numbers::pi * 440.0 / 44100.0);
}

TEST(SynthTest, RenderingIsRepeatableAndCanBeCancelled)
{
    const EffectSpec& spec = shipped().effectSpecs.at("SoundExplosion2");
    EXPECT_EQ(Synth().renderEffect(spec).samples, shipped().effects.at("SoundExplosion2").samples);

    std::atomic<bool> cancel{true};
    EXPECT_TRUE(Synth().renderMusic(shipped().musicSpecs.at("MusicMenu"), &cancel).samples.empty());
}

} // namespace
} // namespace quakemor::platform
