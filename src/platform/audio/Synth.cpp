#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/DelayLine.h"
#include "platform/audio/VoiceRenderer.h"

namespace quakemor::platform {

namespace {
std::size_t framesFor(double seconds, int sampleRate)
{
    return static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * sampleRate)));
}

// Scales so the loudest sample sits at `peak` of full scale, then converts.
std::vector<std::int16_t> toPcm(const std::vector<float>& left, const std::vector<float>* right, double peak)
{
    float loudest = 0.0f;
    for (const float sample : left) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (right != nullptr) {
        for (const float sample : *right) {
            loudest = std::max(loudest, std::abs(sample));
        }
    }
    const double scale = loudest > 0.0f ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;
    const auto convert = [scale](float sample) {
        return static_cast<std::int16_t>(std::clamp(std::lround(sample * scale), -32767L, 32767L));
    };
    std::vector<std::int16_t> out;
    out.reserve(left.size() * (right != nullptr ? 2 : 1));
    for (std::size_t i = 0; i < left.size(); ++i) {
        out.push_back(convert(left[i]));
        if (right != nullptr) {
            out.push_back(convert((*right)[i]));
        }
    }
    return out;
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
} // namespace

PcmBuffer Synth::renderEffect(const EffectSpec& effect) const
{
    double end = 0.0;
    for (const VoiceSpec& voice : effect.voices) {
        end = std::max(end, voice.start + VoiceRenderer::Duration(voice, voice.length));
    }
    end += DelayLine::TailSeconds(effect.delay);
    const std::size_t frames = framesFor(end, sampleRate_);
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    const VoiceRenderer renderer(sampleRate_);
    std::uint32_t seed = effect.seed;
    for (const VoiceSpec& voice : effect.voices) {
        NotePlay play;
        play.gate = voice.length;
        play.seed = seed++;
        renderer.render(voice, play, left, right, framesFor(voice.start, sampleRate_));
    }
    if (effect.delay.enabled()) {
        DelayLine delay(effect.delay, sampleRate_);
        for (std::size_t i = 0; i < frames; ++i) {
            delay.process(left[i], right[i]);
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = 0.5f * (left[i] + right[i]); // effects play mono; pans and ping-pong fold down
    }
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = 1;
    pcm.samples = toPcm(left, nullptr, effect.peak);
    return pcm;
}

PcmBuffer Synth::renderMusic(const MusicSpec& music, const std::atomic<bool>* cancel) const
{
    const std::size_t loop = framesFor(music.loopSeconds, sampleRate_);
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = 2;
    if (loop == 0) {
        return pcm;
    }
    std::vector<float> masterLeft(loop, 0.0f);
    std::vector<float> masterRight(loop, 0.0f);
    const VoiceRenderer renderer(sampleRate_);

    for (std::size_t index = 0; index < music.instruments.size(); ++index) {
        const InstrumentSpec& instrument = music.instruments[index];
        double longestGate = 0.0;
        for (const NoteEvent& note : music.notes) {
            if (note.instrument == static_cast<int>(index)) {
                longestGate = std::max(longestGate, note.duration * instrument.gate);
            }
        }
        double tail = 0.0;
        for (const VoiceSpec& voice : instrument.voices) {
            tail = std::max(tail, voice.start + VoiceRenderer::Duration(voice, longestGate));
        }
        // Notes can ring past the loop's end; render them there, then wrap the overhang to the start.
        std::vector<float> left(loop + framesFor(tail + 0.1, sampleRate_), 0.0f);
        std::vector<float> right(left.size(), 0.0f);
        std::uint32_t seed = static_cast<std::uint32_t>(index * 7919 + 1);
        for (const NoteEvent& note : music.notes) {
            if (note.instrument != static_cast<int>(index)) {
                continue;
            }
            if (cancelled(cancel)) {
                return PcmBuffer{sampleRate_, 2, {}};
            }
            NotePlay play;
            play.frequency = note.frequency;
            play.gate = note.duration * instrument.gate;
            play.velocity = note.velocity * instrument.gain;
            for (const VoiceSpec& voice : instrument.voices) {
                play.seed = seed++;
                VoiceSpec placed = voice;
                placed.pan = std::clamp(voice.pan + instrument.pan, -1.0, 1.0);
                renderer.render(placed, play, left, right, framesFor(note.time + voice.start, sampleRate_));
            }
        }
        if (cancelled(cancel)) {
            return PcmBuffer{sampleRate_, 2, {}};
        }
        for (std::size_t i = loop; i < left.size(); ++i) {
            left[i % loop] += left[i];
            right[i % loop] += right[i];
        }
        if (instrument.delay.enabled()) {
            // The echo of the loop's end must sound at its beginning: prime the line with the
            // last stretch of the loop, then run it over the whole loop.
            DelayLine delay(instrument.delay, sampleRate_);
            const std::size_t warm = std::min(loop, framesFor(DelayLine::TailSeconds(instrument.delay), sampleRate_));
            for (std::size_t i = loop - warm; i < loop; ++i) {
                float l = left[i];
                float r = right[i];
                delay.process(l, r);
            }
            for (std::size_t i = 0; i < loop; ++i) {
                delay.process(left[i], right[i]);
            }
        }
        for (std::size_t i = 0; i < loop; ++i) {
            masterLeft[i] += left[i];
            masterRight[i] += right[i];
        }
    }
    if (music.drive > 0.0) {
        float loudest = 0.0f;
        for (std::size_t i = 0; i < loop; ++i) {
            loudest = std::max({loudest, std::abs(masterLeft[i]), std::abs(masterRight[i])});
        }
        if (loudest > 0.0f) {
            const auto gain = static_cast<float>(music.drive) / loudest;
            for (std::size_t i = 0; i < loop; ++i) {
                masterLeft[i] = std::tanh(masterLeft[i] * gain);
                masterRight[i] = std::tanh(masterRight[i] * gain);
            }
        }
    }
    pcm.samples = toPcm(masterLeft, &masterRight, music.peak);
    return pcm;
}

} // namespace quakemor::platform
