/*
 * Replays a sound log offline, one thirtieth of a second at a time, and measures how loud the mix
 * gets on each side of the limiter. The constructor renders the effects once; mix() then walks the
 * log with one cursor, applies a tick's calls before rendering that tick, and sends the sum
 * through one limiter kept for the whole run. Voices, stream and limiter are local to mix(), so
 * one object can replay several logs.
 */
#pragma once

// Mixes a log of the game's sound calls as the mixer backend would play them: effects and
// music at their volumes, 15 effect channels (a play finding none free is dropped), the mix's
// headroom and the mixer's clamp, then the game's soft limiter; counts the samples the
// limiter changes.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoundCallLog.h"
#include "platform/audio/EffectSpec.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/Synth.h"

namespace quakemor::bench {

struct MixFigures {
    int plays = 0;
    int dropped = 0; // no free channel
    std::size_t samples = 0;
    std::size_t touched = 0;
    float before = 0.0f; // loudest sample into the limiter
    float after = 0.0f;
};

class MixReplay {
public:
    static constexpr int Rate = 44100;
    // 44100 / 30 = 1470 frames; a call takes effect at the first frame of its tick.
    static constexpr std::size_t FramesPerTick = Rate / 30;
    static constexpr std::size_t Channels = 15;
    static constexpr float Headroom = 0.25f; // sources enter the mix this much quieter

    // Only a reference to `tracks` is kept, so the list must outlive this object; `effects` is not
    // needed after construction.
    MixReplay(const std::map<std::string, platform::EffectSpec>& effects, const std::vector<platform::MusicSpec>& tracks)
        : tracks_(tracks)
    {
        for (const auto& [name, spec] : effects) {
            const platform::PcmBuffer pcm = platform::Synth(Rate).renderEffect(spec);
            std::vector<float>& samples = effects_[name];
            for (const std::int16_t sample : pcm.samples) {
                samples.push_back(sample / 32768.0f); // as the mixer converts a 16-bit chunk
            }
        }
    }

    MixFigures mix(const SoundCallLog& log, int ticks)
    {
        MixFigures figures;
        platform::SoftLimiter limiter(Rate);
        std::vector<Voice> voices;
        std::unique_ptr<platform::MusicStream> stream;
        float musicGain = 0.0f;
        std::vector<float> left(FramesPerTick);
        std::vector<float> right(FramesPerTick);
        std::size_t next = 0;
        int playId = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            // The cursor moves on only when a call's tick equals the current one, so the log must
            // be in tick order from 0; calls at tick `ticks` or later are left out.
            for (; next < log.calls.size() && log.calls[next].tick == tick; ++next) {
                const SoundCall& call = log.calls[next];
                switch (call.kind) {
                case SoundCall::Kind::Sound: {
                    ++figures.plays;
                    // Taken before the lookup and the channel check: a play that is unknown or
                    // dropped still uses up an id, as it did in the log, so later StopChannel
                    // handles keep matching.
                    const int id = playId++;
                    const auto found = effects_.find(log.sounds.at(static_cast<std::size_t>(call.handle)));
                    if (found == effects_.end()) {
                        break;
                    }
                    if (voices.size() >= Channels) {
                        ++figures.dropped;
                        break;
                    }
                    // The mixer's volume steps are 1/128.
                    const float gain = std::round(static_cast<float>(call.volume) * Headroom * 128.0f) / 128.0f;
                    // Volume 0.5 gives 0.5 * 0.25 * 128 = 16 steps, a gain of 0.125; volume 0.01
                    // gives 0.32, which rounds to 0, and the silent voice still holds a channel.
                    voices.push_back({&found->second, 0, gain, id});
                    break;
                }
                case SoundCall::Kind::StopChannel:
                    std::erase_if(voices, [&call](const Voice& voice) { return voice.play == call.handle; });
                    break;
                case SoundCall::Kind::Music:
                    // A name not among the tracks gives a null stream, so the old track still ends
                    // and the music falls silent.
                    stream = startTrack(log.tracks.at(static_cast<std::size_t>(call.handle)));
                    musicGain = static_cast<float>(call.volume) * Headroom;
                    break;
                case SoundCall::Kind::MusicVolume: musicGain = static_cast<float>(call.volume) * Headroom; break;
                case SoundCall::Kind::StopMusic: stream.reset(); break;
                }
            }
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            if (stream) {
                stream->render(left.data(), right.data(), FramesPerTick);
                for (std::size_t i = 0; i < FramesPerTick; ++i) {
                    left[i] *= musicGain;
                    right[i] *= musicGain;
                }
            }
            // Each channel is added on, the sum held within full scale as the mixer holds it.
            for (Voice& voice : voices) {
                // `at` carries over between ticks, so an effect longer than 1470 samples resumes
                // where it left off.
                for (std::size_t i = 0; i < FramesPerTick && voice.at < voice.samples->size(); ++i, ++voice.at) {
                    const float sample = (*voice.samples)[voice.at] * voice.gain;
                    left[i] = std::clamp(left[i] + sample, -1.0f, 1.0f);
                    right[i] = std::clamp(right[i] + sample, -1.0f, 1.0f);
                }
            }
            // Channels come free only here, at the end of a tick, however early in it the effect
            // ran out.
            std::erase_if(voices, [](const Voice& voice) { return voice.at >= voice.samples->size(); });
            for (std::size_t i = 0; i < FramesPerTick; ++i) {
                // Takes the headroom back out before the limiter: a sum held at 1.0 arrives as
                // 4.0, so `before` can be well above full scale.
                float l = left[i] / Headroom;
                float r = right[i] / Headroom;
                const float inL = l;
                const float inR = r;
                figures.before = std::max({figures.before, std::abs(l), std::abs(r)});
                limiter.process(l, r);
                figures.after = std::max({figures.after, std::abs(l), std::abs(r)});
                // Left and right count separately, so a frame adds 0 to 2 here against the fixed 2
                // in `samples`.
                figures.touched += (l != inL ? 1 : 0) + (r != inR ? 1 : 0);
                figures.samples += 2;
            }
        }
        return figures;
    }

private:
    struct Voice {
        // Points into effects_, which only the constructor fills, so it stays valid while the
        // voice plays.
        const std::vector<float>* samples;
        std::size_t at = 0;
        float gain = 0.0f;
        int play = -1;
    };

    std::unique_ptr<platform::MusicStream> startTrack(const std::string& name)
    {
        for (const platform::MusicSpec& spec : tracks_) {
            if (spec.name == name) {
                if (!loudest_.contains(name)) {
                    // Measured once per track name and kept for later starts and later mix()
                    // calls; a track with no result is stored as 0.
                    loudest_[name] = platform::MusicStream::Loudest(spec, Rate).value_or(0.0f);
                }
                auto stream = std::make_unique<platform::MusicStream>(spec, Rate);
                stream->setLoudest(loudest_[name]);
                return stream;
            }
        }
        return nullptr;
    }

    const std::vector<platform::MusicSpec>& tracks_;
    std::map<std::string, std::vector<float>> effects_;
    std::map<std::string, float> loudest_;
};

} // namespace quakemor::bench
