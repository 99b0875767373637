#pragma once

#include "platform/audio/Curve.h"

namespace quakemor::platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

enum class FilterType { None, LowPass, HighPass, BandPass };

/// Amplitude envelope. Times in seconds; decay and release fall along an exponential curve
/// that reaches silence exactly at their end. With sustain 0 a note is a one-shot: it decays
/// to silence however long its gate.
struct Adsr {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 1.0; ///< level held while the gate is open, 0..1
    double release = 0.05;
};

struct FilterSpec {
    FilterType type = FilterType::None;
    Curve cutoff;            ///< Hz over the note's time
    double resonance = 0.707; ///< Q; 0.707 is flat, higher rings at the cutoff
};

/// One oscillator layer of an effect or an instrument, with its own envelopes and tone.
struct VoiceSpec {
    Waveform wave = Waveform::Sine;
    double start = 0.0;  ///< seconds after the effect or note begins (layering, flams)
    double length = 0.2; ///< seconds the gate stays open in an effect; a music note brings its own
    Curve frequency;     ///< absolute Hz over time; empty: follow the played note
    Curve semitones;     ///< offset from the note over time, for bends and drops
    double transpose = 0.0; ///< fixed offset from the note, in semitones
    int unison = 1;         ///< copies of the oscillator, spread over `detune`
    double detune = 0.0;    ///< total spread of the unison copies, in cents
    double spread = 0.0;    ///< stereo width of the unison copies, 0..1
    double duty = 0.5;      ///< pulse width of the square wave
    double vibratoRate = 0.0;  ///< Hz
    double vibratoDepth = 0.0; ///< cents
    Adsr amp;
    double gain = 1.0;
    FilterSpec filter;
    double drive = 0.0; ///< tanh saturation; 0 is clean
    double pan = 0.0;   ///< -1 left .. 1 right
};

} // namespace quakemor::platform
