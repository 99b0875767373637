/*
 * Reads the parts of the sound data that effects and instruments have in common: lists of voices
 * and the echo. Each voice is assembled from small readers for its wave, curves, envelope and
 * filter, which extend the place string as they go down, so a fault names the exact setting.
 * Optional blocks that are absent leave the spec's defaults untouched. The inEffect flag carries
 * the difference between the two users: an effect's voice brings its own length and pitch, an
 * instrument's voice takes them from the note played.
 */
#include "platform/audio/SoundDataVoices.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/audio/SoundDataFields.h"
#include "platform/audio/SoundDataReader.h"

namespace quakemor::platform::sounddata {

// Bridges the two ways of reporting: NoteFrequency throws std::invalid_argument without knowing
// the document, and this turns it into a fault with a place.
double noteOrFail(const std::string& note, const std::string& where)
{
    try {
        return SoundDataReader::NoteFrequency(note);
    } catch (const std::invalid_argument&) {
        fail(where, "\"" + note + "\" is not a note (write it like C4, F#3 or Bb2)");
    }
}

namespace {

// A number, a note name, or a list of [seconds, value] points with rising times.
Curve curve(const json& parent, const char* key, bool geometric, double low, double high, const std::string& where)
{
    // A missing key gives an empty curve, not a fault. Callers that need the setting must test for
    // it themselves, as the filter does for its cutoff and effect voices do for their frequency.
    if (!parent.contains(key)) {
        return {};
    }
    const json& value = parent.at(key);
    const std::string place = where + "." + key;
    // Applied to every value, note names included. The finite test is needed beside the range test
    // because a NaN compares false with both bounds and would pass.
    const auto checked = [&](double v, const std::string& at) {
        if (!std::isfinite(v) || v < low || v > high) {
            std::ostringstream range;
            range << "must be between " << low << " and " << high << ", found " << v;
            fail(at, range.str());
        }
        return v;
    };
    if (value.is_number()) {
        // A constant is stored as a curve with a single point at time 0.
        return Curve({{0.0, checked(value.get<double>(), place)}}, geometric);
    }
    // Note names are accepted only for geometric curves, which here are the ones in Hz: "A4"
    // becomes 440. In a semitones curve a string falls through to the fault below.
    if (value.is_string() && geometric) {
        return Curve({{0.0, checked(noteOrFail(value.get<std::string>(), place), place)}}, geometric);
    }
    if (!value.is_array() || value.empty()) {
        fail(place, "expected a number or a list of [seconds, value] points, found " + describe(value));
    }
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& point = value[i];
        const std::string at = place + "[" + std::to_string(i) + "]";
        // The order of these tests matters: array and size come first, so the two elements are
        // looked at only once they are known to exist.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number()
            || !(point[1].is_number() || (geometric && point[1].is_string()))) {
            fail(at, "expected a [seconds, value] pair, found " + describe(point));
        }
        const double time = point[0].get<double>();
        // Only a step back in time is refused. Two points may share a time, so [[0, 100], [0.1,
        // 100], [0.1, 400]] is accepted.
        if (!std::isfinite(time) || time < 0.0 || (!points.empty() && time < points.back().first)) {
            fail(at, "times must start at 0 or later and never go back");
        }
        const double v = point[1].is_string() ? noteOrFail(point[1].get<std::string>(), at) : point[1].get<double>();
        points.emplace_back(time, checked(v, at));
    }
    return Curve(std::move(points), geometric);
}

Waveform waveform(const json& voice, const std::string& where)
{
    const std::string name = text(voice, "wave", where);
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "noise") return Waveform::Noise;
    fail(where + ".wave", "unknown wave \"" + name + "\" (known: sine, square, saw, triangle, noise)");
}

// Without a "filter" block the default FilterSpec is returned. Once the block is there, type and
// cutoff must be given, and only the resonance may be left out.
FilterSpec filter(const json& voice, const std::string& where)
{
    FilterSpec result;
    if (!voice.contains("filter")) {
        return result;
    }
    const std::string place = where + ".filter";
    const json& value = object(voice.at("filter"), place);
    onlyKeys(value, place, {"type", "cutoff", "resonance"});
    const std::string type = text(value, "type", place);
    if (type == "lowpass") {
        result.type = FilterType::LowPass;
    } else if (type == "highpass") {
        result.type = FilterType::HighPass;
    } else if (type == "bandpass") {
        result.type = FilterType::BandPass;
    } else {
        fail(place + ".type", "unknown filter \"" + type + "\" (known: lowpass, highpass, bandpass)");
    }
    // Tested here because curve would answer a missing key with an empty curve and the filter
    // would go on without a cutoff.
    if (!value.contains("cutoff")) {
        fail(place, "missing \"cutoff\"");
    }
    result.cutoff = curve(value, "cutoff", true, 10.0, 22000.0, place);
    result.resonance = number(value, "resonance", 0.707, 0.1, 20.0, place);
    return result;
}

// Each stage falls back to the Adsr default by itself, so a voice that sets only "release" keeps
// the default attack, decay and sustain.
Adsr envelope(const json& voice, const std::string& where)
{
    Adsr result;
    if (!voice.contains("amp")) {
        return result;
    }
    const std::string place = where + ".amp";
    const json& value = object(voice.at("amp"), place);
    onlyKeys(value, place, {"attack", "decay", "sustain", "release"});
    result.attack = number(value, "attack", result.attack, 0.0, 30.0, place);
    result.decay = number(value, "decay", result.decay, 0.0, 30.0, place);
    result.sustain = number(value, "sustain", result.sustain, 0.0, 1.0, place);
    result.release = number(value, "release", result.release, 0.0, 30.0, place);
    return result;
}

// Reads one voice. The wave and the frequency come before the check that links them, since whether
// a frequency is required depends on both.
VoiceSpec voiceFrom(const json& value, const std::string& where, bool inEffect)
{
    object(value, where);
    onlyKeys(value, where,
        {"wave", "start", "length", "frequency", "semitones", "transpose", "unison", "detune", "spread", "duty",
            "vibrato", "amp", "gain", "filter", "drive", "pan"});
    VoiceSpec voice;
    voice.wave = waveform(value, where);
    voice.start = number(value, "start", 0.0, 0.0, 60.0, where);
    // "length" is among the known keys for both users, so that an instrument gets this explanation
    // rather than a complaint about an unknown key.
    if (!inEffect && value.contains("length")) {
        fail(where + ".length", "an instrument's voice lasts as long as the note it plays; hold notes with -");
    }
    voice.length = number(value, "length", voice.length, 0.0, 60.0, where);
    voice.frequency = curve(value, "frequency", true, 1.0, 20000.0, where);
    // Noise is exempt since it has no pitch that must be given. An instrument's voice may leave
    // the frequency out because its notes carry one.
    if (inEffect && voice.frequency.empty() && voice.wave != Waveform::Noise) {
        fail(where, "an effect's voice needs a \"frequency\" (Hz, a note name or a list of points)");
    }
    // Not geometric, unlike the frequency: these are offsets that may be zero or negative, where
    // interpolation by ratio has no meaning.
    voice.semitones = curve(value, "semitones", false, -96.0, 96.0, where);
    voice.transpose = number(value, "transpose", 0.0, -48.0, 48.0, where);
    voice.unison = static_cast<int>(number(value, "unison", 1.0, 1.0, 8.0, where));
    voice.detune = number(value, "detune", 0.0, 0.0, 1200.0, where);
    voice.spread = number(value, "spread", 0.0, 0.0, 1.0, where);
    voice.duty = number(value, "duty", 0.5, 0.01, 0.99, where);
    // With a vibrato block, a missing rate becomes 5 and a missing depth 0. Without the block the
    // VoiceSpec defaults stay.
    if (value.contains("vibrato")) {
        const std::string place = where + ".vibrato";
        const json& vibrato = object(value.at("vibrato"), place);
        onlyKeys(vibrato, place, {"rate", "depth"});
        voice.vibratoRate = number(vibrato, "rate", 5.0, 0.0, 50.0, place);
        voice.vibratoDepth = number(vibrato, "depth", 0.0, 0.0, 1200.0, place);
    }
    voice.amp = envelope(value, where);
    voice.gain = number(value, "gain", 1.0, 0.0, 4.0, where);
    voice.filter = filter(value, where);
    voice.drive = number(value, "drive", 0.0, 0.0, 50.0, where);
    voice.pan = number(value, "pan", 0.0, -1.0, 1.0, where);
    return voice;
}

} // namespace

// Keeps the voices in document order and puts each one's index into its place, such as
// effects.NAME.voices[2].
std::vector<VoiceSpec> voicesFrom(const json& parent, const std::string& where, bool inEffect)
{
    const json& list = array(parent, "voices", where);
    std::vector<VoiceSpec> voices;
    for (std::size_t i = 0; i < list.size(); ++i) {
        voices.push_back(voiceFrom(list[i], where + ".voices[" + std::to_string(i) + "]", inEffect));
    }
    return voices;
}

DelaySpec delayFrom(const json& parent, const std::string& where)
{
    DelaySpec delay;
    if (!parent.contains("delay")) {
        return delay;
    }
    const std::string place = where + ".delay";
    const json& value = object(parent.at("delay"), place);
    onlyKeys(value, place, {"time", "feedback", "mix", "damping", "pingPong"});
    delay.time = number(value, "time", 0.0, 0.001, 2.0, place);
    // Kept below 1 so that each echo is weaker than the one before and the tail dies away. At the
    // limit of 0.95, ten passes still leave about 60 % of the level.
    delay.feedback = number(value, "feedback", 0.0, 0.0, 0.95, place);
    delay.mix = number(value, "mix", 0.0, 0.0, 1.0, place);
    delay.damping = number(value, "damping", delay.damping, 100.0, 20000.0, place);
    delay.pingPong = boolean(value, "pingPong", false, place);
    return delay;
}

} // namespace quakemor::platform::sounddata
