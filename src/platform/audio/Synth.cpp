/*
 * Renders sound definitions to 16-bit samples by two separate paths. An effect's voices are added
 * into a left and a right float buffer, run through its echo, folded to mono, levelled, trimmed
 * and only then converted, so the rounding happens once. Music takes two passes: the first finds
 * the loop's loudest sample, the second streams the same loop block by block with that level set.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/DcBlocker.h"
#include "platform/audio/DelayLine.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/VoiceRenderer.h"

namespace quakemor::platform {

namespace {
std::size_t framesFor(double seconds, int sampleRate)
{
    // Rounds up so a part of a frame still gets room: 0.005 s at 44100 Hz is 220.5, giving 221
    // frames. A negative time gives 0 instead of wrapping to a huge unsigned count.
    return static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * sampleRate)));
}

std::int16_t toSample(float sample)
{
    // The range is symmetric, so -32768 is never produced: 1.0 gives 32767, and 1.2 is held there
    // instead of overflowing.
    return static_cast<std::int16_t>(std::clamp(std::lround(sample * 32767.0f), -32767L, 32767L));
}

float loudestOf(const std::vector<float>& samples)
{
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

// Cuts the tail after the last audible sample, fading out the few milliseconds after it so the cut is no click.
void trim(std::vector<float>& samples, int sampleRate)
{
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < Synth::Audible) {
        --end;
    }
    const std::size_t fade = std::min(samples.size() - end, framesFor(0.005, sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        // The weights stop short of both 1 and 0: with 221 fade frames they run from 221/222 down
        // to 1/222.
        samples[end + i] *= static_cast<float>(fade - i) / static_cast<float>(fade + 1);
    }
    samples.resize(end + fade);
}
} // namespace

double Synth::EffectSeconds(const EffectSpec& effect)
{
    double end = 0.0;
    for (const VoiceSpec& voice : effect.voices) {
        // Voices overlap, so the latest end counts, not the sum: one from 0.1 s lasting 0.3 s and
        // one from 0 lasting 0.35 s end at 0.4 s.
        end = std::max(end, voice.start + VoiceRenderer::Duration(voice, voice.length));
    }
    return end + DelayLine::TailSeconds(effect.delay);
}

PcmBuffer Synth::renderEffect(const EffectSpec& effect) const
{
    // The buffers never grow after this, and the renderer drops what passes their end, so the
    // length must already include the echo's tail.
    const std::size_t frames = framesFor(EffectSeconds(effect), sampleRate_);
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    const VoiceRenderer renderer(sampleRate_);
    std::uint32_t seed = effect.seed;
    for (const VoiceSpec& voice : effect.voices) {
        NotePlay play;
        play.gate = voice.length;
        // Each voice takes the next seed, so layers do not share the same noise while the effect
        // stays repeatable. Reordering voices changes their seeds.
        play.seed = seed++;
        renderer.render(voice, play, left, right, framesFor(voice.start, sampleRate_));
    }
    if (effect.delay.enabled()) {
        DelayLine delay(effect.delay, sampleRate_);
        for (std::size_t i = 0; i < frames; ++i) {
            delay.process(left[i], right[i]);
        }
    }
    DcBlocker dc(sampleRate_, 20.0); // higher than the music's: a short thump's first half-wave would leave an offset
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = dc.process(0.5f * (left[i] + right[i])); // effects play mono; pans and ping-pong fold down
    }
    right.clear();
    right.shrink_to_fit();

    const float loudest = loudestOf(left);
    // A silent mix has no level to scale from, and dividing by its peak would be a division by
    // zero.
    if (loudest > 0.0f) {
        const auto peak = static_cast<float>(std::clamp(effect.peak, 0.0, 0.99));
        if (effect.loudness) {
            // Level by loudness, the limiter holding the peaks that would pass the ceiling. What
            // the limiter takes off is given back in a few rounds, so the loudness is met after it.
            const std::vector<float> dry = left;
            double gain = 1.0;
            double measured = Loudness::Of(dry.data(), dry.size(), sampleRate_);
            // At least one round, so the peaks are held even when the dry mix is already at its loudness.
            for (int round = 0; round < 4 && (round == 0 || std::abs(*effect.loudness - measured) > 0.1); ++round) {
                // The correction multiplies the earlier gain, and every round starts again from
                // the dry mix, so limiting is never applied twice. For a target of -16 and a
                // measured -22 the gain is about 2.0; if the limited result then measures -17, it
                // rises to about 2.24.
                gain *= std::pow(10.0, (*effect.loudness - measured) / 20.0);
                for (std::size_t i = 0; i < dry.size(); ++i) {
                    left[i] = dry[i] * static_cast<float>(gain);
                }
                SoftLimiter limiter(sampleRate_, peak);
                limiter.process(left.data(), left.size(), 1);
                measured = Loudness::Of(left.data(), left.size(), sampleRate_);
            }
        } else {
            for (float& sample : left) {
                sample *= peak / loudest;
            }
        }
    }
    // Trimming follows levelling because the audible threshold is meant for the final level, not
    // the raw mix.
    trim(left, sampleRate_);
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = 1;
    pcm.samples.reserve(left.size());
    for (const float sample : left) {
        pcm.samples.push_back(toSample(sample));
    }
    return pcm;
}

PcmBuffer Synth::renderMusic(const MusicSpec& music, const std::atomic<bool>* cancel) const
{
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = 2;
    const std::optional<float> loudest = MusicStream::Loudest(music, sampleRate_, cancel);
    if (!loudest) {
        return pcm;
    }
    MusicStream stream(music, sampleRate_);
    stream.setLoudest(*loudest);
    std::vector<float> left(MusicStream::BlockFrames);
    std::vector<float> right(MusicStream::BlockFrames);
    pcm.samples.reserve(stream.loopFrames() * 2);
    for (std::size_t done = 0; done < stream.loopFrames();) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            // A half-rendered loop is thrown away, so the caller gets either the whole loop or no
            // samples.
            return PcmBuffer{sampleRate_, 2, {}};
        }
        const std::size_t count = std::min(MusicStream::BlockFrames, stream.loopFrames() - done);
        stream.render(left.data(), right.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            pcm.samples.push_back(toSample(left[i]));
            pcm.samples.push_back(toSample(right[i]));
        }
        done += count;
    }
    return pcm;
}

} // namespace quakemor::platform
