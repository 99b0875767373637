/*
 * Renders one voice of a note by adding it into stereo buffers that may already hold others. Each
 * frame sums detuned copies of a waveform, saturates and filters the sum, then applies envelope,
 * gain and pan. Pitch and cutoff are set once per control block, while the envelope is
 * interpolated across it. Noise and start phases come from the note's seed, so equal input repeats
 * exactly. Duration and the envelope share one rule: without a sustain, the gate does not count.
 */
#include "platform/audio/VoiceRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/StateVariableFilter.h"

namespace quakemor::platform {

namespace {
constexpr double Floor = 0.001; // -60 dB: where decays and releases count as silent
constexpr std::size_t ControlBlock = 32; // pitch, cutoff and envelope are refreshed this often
constexpr int MaxUnison = 8;

// 1 at x = 0 down to exactly 0 at x = 1, along an exponential: decays that sound natural and end cleanly.
double fall(double x)
{
    if (x >= 1.0) {
        return 0.0;
    }
    // Subtracting the floor brings the end to exactly 0 and the divisor restores 1 at the start;
    // halfway gives (0.0316 - 0.001) / 0.999, about 0.031.
    return (std::pow(Floor, x) - Floor) / (1.0 - Floor);
}

// Envelope level at t seconds. Expects a sanitised Adsr, since attack, decay and release are
// divisors.
double level(const Adsr& amp, double gate, double t)
{
    const auto held = [&amp](double time) {
        if (time < amp.attack) {
            return time / amp.attack;
        }
        return amp.sustain + (1.0 - amp.sustain) * fall((time - amp.attack) / amp.decay);
    };
    // Without a sustain the note is a one-shot (a drum, a blast): it decays to its end
    // whatever the gate, so a short gate cannot cut it.
    if (t < gate || amp.sustain <= 0.0) {
        return held(t);
    }
    // Releases from the level reached at the gate, not from the sustain: an attack of 0.1 s with a
    // gate of 0.05 s starts its release at 0.5, without a jump.
    return held(gate) * fall((t - gate) / amp.release);
}

// Removes the step of a naive wave at its wrap, which would otherwise alias into hiss.
double polyBlep(double t, double dt)
{
    // Here t is the phase and dt its step per frame. The result climbs from 0 to 1 just before the
    // wrap and from -1 back to 0 just after it, so subtracting it from a saw makes both sides meet
    // at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Saturation curve close to tanh, flat at +-1 beyond +-3; a fraction of the cost of std::tanh.
float softClip(float x)
{
    if (x <= -3.0f) {
        return -1.0f;
    }
    if (x >= 3.0f) {
        return 1.0f;
    }
    const float squared = x * x;
    // At x = 3 this is 3 * 36 / 108 = 1, so the curve meets the flat parts without a step.
    return x * (27.0f + squared) / (27.0f + 9.0f * squared);
}

// One cycle of a sine, read with linear interpolation: far below audibility in error, and cheap.
class SineTable {
public:
    static constexpr std::size_t Size = 4096;

    SineTable()
    {
        // The extra entry at Size lets at() read index + 1 for any phase from 0 to just below 1:
        // phase 0.9999 falls between entries 4095 and 4096.
        for (std::size_t i = 0; i <= Size; ++i) {
            values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / Size));
        }
    }

    float at(double phase) const
    {
        const double position = phase * Size;
        const auto index = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    std::array<float, Size + 1> values_{};
};

const SineTable& sineTable()
{
    static const SineTable table;
    return table;
}

class Noise {
public:
    // A zero state would stay zero through every shift and xor, so it is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the top 24 bits, which a float holds exactly, and maps them from -1 to just below
        // 1.
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

struct Oscillator {
    double phase = 0.0;
    double increment = 0.0;
    float held = 0.0f; // sample-and-hold value of pitched noise
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    double cents = 0.0;
};

// Both Duration and render go through this, so the length and the envelope agree even where a
// value was raised.
Adsr sanitised(Adsr amp)
{
    amp.attack = std::max(amp.attack, 0.0005); // a zero attack clicks
    amp.decay = std::max(amp.decay, 0.001);
    amp.release = std::max(amp.release, 0.002);
    amp.sustain = std::clamp(amp.sustain, 0.0, 1.0);
    return amp;
}

void panGains(double pan, float& left, float& right)
{
    // Constant power, scaled so the centre keeps full level on both sides.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // The centre gives 1 on both sides; a hard pan gives 1.414 on one and 0 on the other.
    left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
}
} // namespace

double VoiceRenderer::Duration(const VoiceSpec& voice, double gate)
{
    const Adsr amp = sanitised(voice.amp);
    // A one-shot with attack 0.01 and decay 0.4 lasts 0.41 s even with a gate of 0.1.
    if (amp.sustain <= 0.0) {
        return amp.attack + amp.decay;
    }
    return gate + amp.release;
}

void VoiceRenderer::render(const VoiceSpec& voice, const NotePlay& note, std::vector<float>& left,
    std::vector<float>& right, std::size_t offset) const
{
    // Only the left size is checked, so `right` must be at least as long.
    if (offset >= left.size()) {
        return;
    }
    const Adsr amp = sanitised(voice.amp);
    const double duration = Duration(voice, note.gate);
    const std::size_t frames = std::min(static_cast<std::size_t>(std::ceil(duration * sampleRate_)), left.size() - offset);
    const double dt = 1.0 / sampleRate_;

    // The multiplication wraps and spreads neighbouring seeds apart, so consecutive voices start
    // from very different states.
    Noise noise(note.seed * 2654435761u + 12345u);
    const int copies = std::clamp(voice.unison, 1, MaxUnison);
    std::array<Oscillator, MaxUnison> oscillators{};
    for (int i = 0; i < copies; ++i) {
        Oscillator& osc = oscillators[static_cast<std::size_t>(i)];
        // Three copies sit at 0, 0.5 and 1: a detune of 10 gives -5, 0 and 5 cents, and the spread
        // pans them left, centre and right.
        const double position = copies == 1 ? 0.5 : static_cast<double>(i) / (copies - 1);
        osc.cents = voice.detune * (position - 0.5);
        // Unison copies start at scattered phases, or they sum into one loud attack.
        osc.phase = copies == 1 ? 0.0 : 0.5 * (noise.next() + 1.0);
        panGains(voice.spread * (2.0 * position - 1.0), osc.gainLeft, osc.gainRight);
    }
    const bool stereo = copies > 1 && voice.spread > 0.0;
    const bool ownFrequency = !voice.frequency.empty();
    // Copies at scattered phases add up by power rather than amplitude, so four are scaled by 0.5,
    // not 0.25.
    const float unisonScale = 1.0f / std::sqrt(static_cast<float>(copies));
    const double drive = std::max(voice.drive, 0.0);
    const auto driveGain = static_cast<float>(1.0 + drive);
    // Makes a full-scale input come out at full scale: a drive of 1 gives softClip(2), about
    // 0.984, and is scaled by 1.016.
    const float driveNorm = drive > 0.0 ? 1.0f / softClip(driveGain) : 1.0f;
    const SineTable& sine = sineTable();

    StateVariableFilter filterLeft(voice.filter.type, sampleRate_);
    StateVariableFilter filterRight(voice.filter.type, sampleRate_);
    float panLeft = 1.0f;
    float panRight = 1.0f;
    panGains(voice.pan, panLeft, panRight);
    const auto scale = static_cast<float>(voice.gain * note.velocity);

    for (std::size_t blockStart = 0; blockStart < frames; blockStart += ControlBlock) {
        const std::size_t blockEnd = std::min(frames, blockStart + ControlBlock);
        const double t0 = static_cast<double>(blockStart) * dt;
        const double t1 = static_cast<double>(blockEnd) * dt;

        double hz = ownFrequency ? voice.frequency.at(t0) : note.frequency;
        hz *= std::exp2((voice.transpose + voice.semitones.at(t0)) / 12.0);
        if (voice.vibratoDepth > 0.0 && voice.vibratoRate > 0.0) {
            hz *= std::exp2(voice.vibratoDepth / 1200.0 * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t0));
        }
        for (int i = 0; i < copies; ++i) {
            Oscillator& osc = oscillators[static_cast<std::size_t>(i)];
            // The cap keeps the pitch below half the sample rate, lets one subtraction wrap the
            // phase and keeps polyBlep's two windows from overlapping.
            osc.increment = std::min(hz * std::exp2(osc.cents / 1200.0) * dt, 0.49);
        }
        if (voice.filter.type != FilterType::None) {
            const double cutoff = voice.filter.cutoff.empty() ? 1000.0 : voice.filter.cutoff.at(t0);
            filterLeft.setCutoff(cutoff, voice.filter.resonance);
            filterRight.setCutoff(cutoff, voice.filter.resonance);
        }
        const double envStart = level(amp, note.gate, t0);
        // The end of this block is the start of the next, so the envelope has no step between
        // blocks.
        const double envEnd = level(amp, note.gate, t1);
        const double envStep = (envEnd - envStart) / static_cast<double>(blockEnd - blockStart);

        for (std::size_t frame = blockStart; frame < blockEnd; ++frame) {
            float sumLeft = 0.0f;
            float sumRight = 0.0f;
            for (int i = 0; i < copies; ++i) {
                Oscillator& osc = oscillators[static_cast<std::size_t>(i)];
                double value = 0.0;
                const double t = osc.phase;
                switch (voice.wave) {
                case Waveform::Sine:
                    value = sine.at(t);
                    break;
                case Waveform::Saw:
                    value = 2.0 * t - 1.0 - polyBlep(t, osc.increment);
                    break;
                case Waveform::Square: {
                    value = t < voice.duty ? 1.0 : -1.0;
                    value += polyBlep(t, osc.increment);
                    // Shifts the falling edge to phase 0 so the same correction fits it: with a
                    // duty of 0.25, phase 0.25 becomes 1.0 and wraps to 0.
                    const double shifted = t + 1.0 - voice.duty;
                    value -= polyBlep(shifted >= 1.0 ? shifted - 1.0 : shifted, osc.increment);
                    value -= 2.0 * voice.duty - 1.0; // unequal halves would otherwise leave an offset

                    break;
                }
                case Waveform::Triangle:
                    // Has corners but no step, so it needs no correction.
                    value = 4.0 * std::abs(t - 0.5) - 1.0;
                    break;
                case Waveform::Noise:
                    // With its own frequency the noise holds a value until the phase wraps, so the
                    // frequency sets how often it changes; otherwise each frame draws a new one.
                    value = ownFrequency ? osc.held : noise.next();
                    break;
                }
                osc.phase += osc.increment;
                if (osc.phase >= 1.0) {
                    osc.phase -= 1.0;
                    if (ownFrequency) {
                        osc.held = noise.next();
                    }
                }
                const auto sample = static_cast<float>(value);
                sumLeft += sample * osc.gainLeft;
                sumRight += sample * osc.gainRight;
            }
            // Without stereo the two sums are averaged and only the left filter runs; its output
            // then serves both sides.
            float inLeft = (stereo ? sumLeft : 0.5f * (sumLeft + sumRight)) * unisonScale;
            float inRight = sumRight * unisonScale;
            // Saturate before filtering, so the filter smooths the edges the saturation adds.
            if (drive > 0.0) {
                inLeft = softClip(driveGain * inLeft) * driveNorm;
                inRight = stereo ? softClip(driveGain * inRight) * driveNorm : inRight;
            }
            const float outLeft = filterLeft.process(inLeft);
            const float outRight = stereo ? filterRight.process(inRight) : outLeft;
            const auto env = static_cast<float>(envStart + envStep * static_cast<double>(frame - blockStart)) * scale;
            left[offset + frame] += outLeft * env * panLeft;
            right[offset + frame] += outRight * env * panRight;
        }
    }
}

} // namespace quakemor::platform
