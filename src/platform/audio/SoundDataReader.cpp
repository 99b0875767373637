/*
 * Turns JSON sound data into EffectSpec and MusicSpec values. The file entry points load the text
 * and hand it to the parsing ones, which walk the document with shared field helpers. A fault
 * found on the way travels up as a Problem with its place in the document, and the parsing entry
 * points turn it into a SoundDataError that also names the file. A track is built in a fixed
 * order, instruments, patterns, sections, arrangement, because each stage looks up names the one
 * before has collected. Note times stay in beats until the arrangement is laid out in seconds.
 */
#include "platform/audio/SoundDataReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio/DelayLine.h"
#include "platform/audio/SoundDataFields.h"
#include "platform/audio/SoundDataVoices.h"
#include "platform/audio/Synth.h"
#include "platform/audio/VoiceRenderer.h"

namespace quakemor::platform {

using nlohmann::json;
using namespace sounddata;

namespace {

// One step of a bar once its word is parsed. A chord is a single token with several frequencies,
// and its velocity applies to them all.
struct StepToken {
    enum Kind { Rest, Tie, Notes } kind = Rest;
    std::vector<double> frequencies; // empty for a drum hit: the instrument's own pitch
    double velocity = 1.0;
};

// Reads one word of a bar. Rests and ties return early; hit letters set a velocity and leave the
// frequencies empty; anything else must be notes joined by +. For example "A3+C4!" gives two
// frequencies at velocity 1.0, while "A3+C4" gives the same two at 0.8.
StepToken token(const std::string& word, const std::string& where)
{
    StepToken result;
    if (word == ".") {
        return result;
    }
    if (word == "-") {
        result.kind = StepToken::Tie;
        return result;
    }
    result.kind = StepToken::Notes;
    if (word == "X" || word == "x" || word == "o") {
        result.velocity = word == "X" ? 1.0 : word == "x" ? 0.75 : 0.45;
        return result;
    }
    std::string notes = word;
    result.velocity = 0.8;
    // The accent is taken off the end of the whole word before it is split, so it belongs to the
    // chord. In "A3!+C4" the mark stays inside the first note, which NoteFrequency then refuses.
    if (notes.size() > 1 && notes.back() == '!') {
        result.velocity = 1.0;
        notes.pop_back();
    }
    std::size_t begin = 0;
    // The bound is <= so that a trailing + still yields one last, empty note: "C4+" is read as
    // "C4" and "", and the empty one is refused instead of being dropped. Without a + the first
    // pass moves begin past the size and the loop ends.
    while (begin <= notes.size()) {
        const std::size_t end = std::min(notes.find('+', begin), notes.size());
        const std::string note = notes.substr(begin, end - begin);
        try {
            result.frequencies.push_back(SoundDataReader::NoteFrequency(note));
        } catch (const std::invalid_argument&) {
            fail(where, "\"" + word + "\" is not a step (write . for a rest, - to hold, X x o for a hit, "
                "or notes like C4, F#3 or A3+C4+E4, with ! for an accent)");
        }
        begin = end + 1;
    }
    return result;
}

// A parsed pattern that sections can play many times. Its notes hold times and durations in beats,
// and musicFrom converts copies of them to seconds.
struct Pattern {
    int instrument = 0;
    int bars = 0;
    std::vector<NoteEvent> notes; // times from the pattern's start, in steps until laid out
};

// "like" names an earlier pattern whose steps this one plays, so a variation (another
// instrument, transposed, softer) costs one line instead of a copy of every bar.
const json& stepsOf(const json& value, const std::string& where, const json& patterns)
{
    if (!value.contains("like")) {
        return value;
    }
    if (value.contains("bars")) {
        fail(where, "has both \"like\" and \"bars\"");
    }
    const std::string other = text(value, "like", where);
    // The lookup goes to the raw JSON, so the named pattern need not have been parsed yet.
    // Refusing a target that has "like" itself keeps references one level deep, which also rules
    // out cycles and a pattern naming itself.
    if (!patterns.contains(other) || !patterns.at(other).is_object() || patterns.at(other).contains("like")) {
        fail(where + ".like", "no pattern with bars of its own is called \"" + other + "\"");
    }
    return patterns.at(other);
}

// Builds the notes of one pattern. With "like", the bars and their steps per beat come from the
// named pattern, as does the instrument unless this one names its own. Velocity and transpose are
// read from this pattern alone, so a variation does not inherit them.
Pattern patternFrom(const json& value, const std::string& where, const json& patterns,
    const std::map<std::string, int>& instruments, const std::vector<InstrumentSpec>& specs, int beatsPerBar,
    int stepsPerBeatDefault)
{
    object(value, where);
    onlyKeys(value, where, {"instrument", "stepsPerBeat", "velocity", "transpose", "bars", "like"});
    const json& source = stepsOf(value, where, patterns);
    const std::string instrumentName = text(value.contains("instrument") ? value : source, "instrument", where);
    const auto found = instruments.find(instrumentName);
    if (found == instruments.end()) {
        fail(where + ".instrument", "no instrument is called \"" + instrumentName + "\"");
    }
    Pattern pattern;
    pattern.instrument = found->second;
    const int stepsPerBeat = static_cast<int>(number(source, "stepsPerBeat", stepsPerBeatDefault, 1, 16, where));
    const double velocity = number(value, "velocity", 1.0, 0.0, 2.0, where);
    // Semitones become a frequency ratio: 12 gives 2.0, -12 gives 0.5 and 0 leaves the pitch as it
    // is.
    const double transpose = std::exp2(number(value, "transpose", 0.0, -48.0, 48.0, where) / 12.0);
    const json& bars = array(source, "bars", where);
    pattern.bars = static_cast<int>(bars.size());
    const int stepsPerBar = beatsPerBar * stepsPerBeat;
    const double beatsPerStep = 1.0 / stepsPerBeat;

    // Indices are kept rather than pointers because pattern.notes grows and may move its elements.
    // The list lives outside the bar loop, so a tie at the start of a bar can hold a note from the
    // bar before.
    std::vector<std::size_t> sounding; // indices in pattern.notes of the notes a tie would hold
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const std::string barWhere = where + ".bars[" + std::to_string(bar) + "]";
        if (!bars[bar].is_string()) {
            fail(barWhere, "expected a string of steps, found " + describe(bars[bar]));
        }
        std::istringstream words(bars[bar].get<std::string>());
        std::vector<std::string> steps;
        for (std::string word; words >> word;) {
            steps.push_back(word);
        }
        // A bar must fill its grid exactly, or every later step would land at the wrong time. With
        // 4 beats of 4 steps it needs 16 words, rests and ties included.
        if (static_cast<int>(steps.size()) != stepsPerBar) {
            fail(barWhere, "has " + std::to_string(steps.size()) + " steps, a bar has " + std::to_string(stepsPerBar)
                + " (" + std::to_string(beatsPerBar) + " beats of " + std::to_string(stepsPerBeat) + ")");
        }
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const std::string stepWhere = barWhere + " step " + std::to_string(step + 1);
            const StepToken parsed = token(steps[step], stepWhere);
            // Counted from the pattern's start. With 16 steps a bar and 4 a beat, the third step
            // of the second bar is (16 + 2) * 0.25 = beat 4.5.
            const double beat = static_cast<double>(bar * stepsPerBar + step) * beatsPerStep;
            switch (parsed.kind) {
            case StepToken::Rest:
                // A rest ends whatever was sounding, so a tie straight after it is a fault.
                sounding.clear();
                break;
            case StepToken::Tie:
                if (sounding.empty()) {
                    fail(stepWhere, "\"-\" holds a note, but no note sounds here");
                }
                // Lengthens every note of the last chord by one step. At 4 steps a beat, "C4 - -"
                // ends up 0.75 beats long.
                for (const std::size_t index : sounding) {
                    pattern.notes[index].duration += beatsPerStep;
                }
                break;
            case StepToken::Notes: {
                sounding.clear();
                std::vector<double> frequencies = parsed.frequencies;
                if (frequencies.empty()) {
                    // One pitch is put in for a drum hit so that the loop below makes exactly one
                    // note of it.
                    frequencies.push_back(specs[static_cast<std::size_t>(pattern.instrument)].hitFrequency);
                }
                for (const double frequency : frequencies) {
                    sounding.push_back(pattern.notes.size());
                    NoteEvent note;
                    note.instrument = pattern.instrument;
                    note.time = beat; // in beats here
                    note.duration = beatsPerStep;
                    // The test looks at the parsed token, not the local list, which is never empty
                    // by now. A hit therefore keeps its instrument's own pitch, and transpose
                    // moves written notes only.
                    note.frequency = frequency * (parsed.frequencies.empty() ? 1.0 : transpose);
                    note.velocity = parsed.velocity * velocity;
                    pattern.notes.push_back(note);
                }
                break;
            }
            }
        }
    }
    return pattern;
}

// Builds a whole track and checks it on the way. Names are resolved as they are met, so an unknown
// instrument, pattern or section is reported where it is used. The length limit is tested before
// the layout and the note limit during it.
MusicSpec musicFrom(const json& root, const std::string& name)
{
    object(root, "(top)");
    onlyKeys(root, "(top)",
        {"tempo", "beatsPerBar", "stepsPerBeat", "swing", "bars", "peak", "drive", "instruments", "patterns",
            "sections", "arrangement"});
    MusicSpec music;
    music.name = name;
    if (!root.contains("tempo")) {
        fail("(top)", "missing \"tempo\"");
    }
    music.tempo = number(root, "tempo", 120.0, 30.0, 300.0, "(top)");
    music.beatsPerBar = static_cast<int>(number(root, "beatsPerBar", 4, 1, 16, "(top)"));
    const int stepsPerBeat = static_cast<int>(number(root, "stepsPerBeat", 4, 1, 16, "(top)"));
    const double swing = number(root, "swing", 0.0, 0.0, 0.5, "(top)");
    music.peak = number(root, "peak", music.peak, 0.05, 0.99, "(top)");
    music.drive = number(root, "drive", 0.0, 0.0, 10.0, "(top)");

    std::map<std::string, int> instrumentIndex;
    if (!root.contains("instruments")) {
        fail("(top)", "missing \"instruments\"");
    }
    for (const auto& [key, value] : object(root.at("instruments"), "instruments").items()) {
        const std::string where = "instruments." + key;
        object(value, where);
        onlyKeys(value, where, {"gain", "pan", "gate", "hit", "delay", "voices"});
        InstrumentSpec instrument;
        instrument.name = key;
        instrument.gain = number(value, "gain", 1.0, 0.0, 4.0, where);
        instrument.pan = number(value, "pan", 0.0, -1.0, 1.0, where);
        instrument.gate = number(value, "gate", instrument.gate, 0.05, 4.0, where);
        if (value.contains("hit")) {
            instrument.hitFrequency = noteOrFail(text(value, "hit", where), where + ".hit");
        }
        instrument.delay = delayFrom(value, where);
        instrument.voices = voicesFrom(value, where, false);
        // The index must be taken before the push, when the size equals the position the
        // instrument is about to get. Notes refer to their instrument by this number.
        instrumentIndex[key] = static_cast<int>(music.instruments.size());
        music.instruments.push_back(std::move(instrument));
    }

    std::map<std::string, Pattern> patterns;
    if (!root.contains("patterns")) {
        fail("(top)", "missing \"patterns\"");
    }
    const double secondsPerBeat = 60.0 / music.tempo;
    const json& patternList = object(root.at("patterns"), "patterns");
    for (const auto& [key, value] : patternList.items()) {
        const std::string where = "patterns." + key;
        Pattern pattern = patternFrom(value, where, patternList, instrumentIndex, music.instruments,
            music.beatsPerBar, stepsPerBeat);
        const InstrumentSpec& instrument = music.instruments[static_cast<std::size_t>(pattern.instrument)];
        for (const NoteEvent& note : pattern.notes) {
            // Seconds the note is held. At tempo 120 a quarter-beat step lasts 0.125 s, which a
            // gate of 2 stretches to 0.25 s.
            const double gate = note.duration * secondsPerBeat * instrument.gate;
            for (const VoiceSpec& voice : instrument.voices) {
                // Each voice is checked by itself, with its start delay added, since one long
                // release is enough to break the limit. Doing this per pattern reports the fault
                // where the note is written and before it is repeated.
                const double rings = voice.start + VoiceRenderer::Duration(voice, gate);
                if (rings > SoundDataReader::MaxNoteSeconds) {
                    std::ostringstream message;
                    message << "a note rings for " << rings << " s; a note may ring at most "
                            << SoundDataReader::MaxNoteSeconds << " s";
                    fail(where, message.str());
                }
            }
        }
        patterns[key] = std::move(pattern);
    }

    std::map<std::string, std::pair<int, std::vector<std::string>>> sections;
    if (!root.contains("sections")) {
        fail("(top)", "missing \"sections\"");
    }
    for (const auto& [key, value] : object(root.at("sections"), "sections").items()) {
        const std::string where = "sections." + key;
        object(value, where);
        onlyKeys(value, where, {"bars", "patterns"});
        if (!value.contains("bars")) {
            fail(where, "missing \"bars\"");
        }
        const int bars = static_cast<int>(number(value, "bars", 1, 1, 512, where));
        std::vector<std::string> used;
        const json& list = array(value, "patterns", where);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + ".patterns[" + std::to_string(i) + "]";
            if (!list[i].is_string()) {
                fail(at, "expected a pattern name, found " + describe(list[i]));
            }
            const std::string patternName = list[i].get<std::string>();
            const auto pattern = patterns.find(patternName);
            if (pattern == patterns.end()) {
                fail(at, "no pattern is called \"" + patternName + "\"");
            }
            // A pattern is repeated whole until the section is full, so its length must divide the
            // section's. In 8 bars a pattern of 1, 2, 4 or 8 fits; one of 3 is refused.
            if (bars % pattern->second.bars != 0) {
                fail(at, "pattern \"" + patternName + "\" is " + std::to_string(pattern->second.bars)
                    + " bars long, which does not fill the section's " + std::to_string(bars) + " bars");
            }
            used.push_back(patternName);
        }
        sections[key] = {bars, std::move(used)};
    }

    const json& arrangement = array(root, "arrangement", "(top)");
    // Swing is a fraction of one step of the track's own grid. At 4 steps a beat, a swing of 0.5
    // delays a note by 0.125 beats.
    const double swingBeats = swing / stepsPerBeat;
    // Points into the sections map, which is not changed from here on, so the pointers stay valid.
    // A section the arrangement names twice appears here twice.
    std::vector<const std::pair<int, std::vector<std::string>>*> order;
    long totalBars = 0;
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
        const std::string at = "arrangement[" + std::to_string(i) + "]";
        if (!arrangement[i].is_string()) {
            fail(at, "expected a section name, found " + describe(arrangement[i]));
        }
        const auto section = sections.find(arrangement[i].get<std::string>());
        if (section == sections.end()) {
            fail(at, "no section is called \"" + arrangement[i].get<std::string>() + "\"");
        }
        order.push_back(&section->second);
        totalBars += section->second.first;
    }
    // Checked before a single note is laid out: the layout itself is what would grow without end.
    const double seconds = static_cast<double>(totalBars) * music.beatsPerBar * secondsPerBeat;
    if (seconds > SoundDataReader::MaxTrackSeconds) {
        std::ostringstream message;
        message << "adds up to " << totalBars << " bars, " << seconds << " s at tempo " << music.tempo
                << "; a track may last at most " << SoundDataReader::MaxTrackSeconds << " s";
        fail("arrangement", message.str());
    }
    int bar = 0;
    for (const auto* section : order) {
        const auto& [sectionBars, used] = *section;
        for (const std::string& patternName : used) {
            const Pattern& pattern = patterns.at(patternName);
            for (int repeat = 0; repeat < sectionBars / pattern.bars; ++repeat) {
                // The beat at which this repeat begins. In a section starting at bar 8, the second
                // pass of a 2-bar pattern in 4 beats starts at (8 + 2) * 4 = beat 40.
                const double startBeat = static_cast<double>((bar + repeat * pattern.bars) * music.beatsPerBar);
                // Each note is taken by copy: the stored pattern must stay in beats for its next
                // repeat and for other sections that use it.
                for (NoteEvent note : pattern.notes) {
                    // Swing pushes every second step of the grid late.
                    const double step = note.time * stepsPerBeat;
                    // Only notes that sit on an odd step of the track's grid are delayed. The
                    // tolerance absorbs rounding from step lengths such as 1/3. At 4 steps a beat,
                    // a note at 0.25 is step 1 and moves; one at 0.125 is step 0.5, from a finer
                    // pattern, and stays.
                    const bool offbeat = std::abs(step - std::round(step)) < 1e-9
                        && static_cast<long>(std::lround(step)) % 2 == 1;
                    const double beat = startBeat + note.time + (offbeat ? swingBeats : 0.0);
                    note.time = beat * secondsPerBeat;
                    note.duration *= secondsPerBeat;
                    music.notes.push_back(note);
                }
                // Tested after each repeat, so the list can pass the limit by no more than one
                // pattern's notes before the layout stops.
                if (music.notes.size() > SoundDataReader::MaxTrackNotes) {
                    fail("arrangement", "lays out more than " + std::to_string(SoundDataReader::MaxTrackNotes)
                        + " notes, the most a track may have");
                }
            }
        }
        // Moves on only after all patterns of the section are laid out, because they play on top
        // of each other from the same bar.
        bar += sectionBars;
    }
    music.bars = bar;
    if (!root.contains("bars")) {
        fail("(top)", "missing \"bars\"");
    }
    // The declared length is a cross-check on the arrangement and sets nothing: the track's length
    // is the sum already counted.
    const int declared = static_cast<int>(number(root, "bars", 0, 1, 4096, "(top)"));
    if (declared != bar) {
        fail("bars", "says " + std::to_string(declared) + ", but the arrangement adds up to " + std::to_string(bar));
    }
    // The loop length comes from the bars, not from the last note, so rests at the end count.
    // Eight bars of 4 beats at tempo 120 make 16 s.
    music.loopSeconds = bar * music.beatsPerBar * secondsPerBeat;
    // Notes were added pattern by pattern, so overlapping patterns leave them out of time order.
    // The stable sort keeps notes that start together in layout order, which makes the result
    // repeatable.
    std::stable_sort(music.notes.begin(), music.notes.end(),
        [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    return music;
}

} // namespace

// Combines letter, accidental and octave into a MIDI number and tunes it from A4. "A4" gives 12 *
// 5 + 9 = 69 and so 440 Hz; "Bb2" gives 36 + 10 = 46, about 116.5 Hz. An accidental may cross the
// octave: "Cb4" is the same pitch as "B3".
double SoundDataReader::NoteFrequency(const std::string& note)
{
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        throw std::invalid_argument(note);
    }
    int semitone = Steps[note[0] - 'A'];
    std::size_t position = 1;
    if (note[position] == '#') {
        ++semitone;
        ++position;
    } else if (note[position] == 'b') {
        --semitone;
        ++position;
    }
    // Exactly one character, the octave digit 0 to 8, may be left. The length is compared first,
    // so "A#" is refused before the missing digit is looked at.
    if (position + 1 != note.size() || note[position] < '0' || note[position] > '8') {
        throw std::invalid_argument(note);
    }
    const int octave = note[position] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

std::map<std::string, EffectSpec> SoundDataReader::ParseEffects(const std::string& input, const std::string& fileName)
{
    try {
        const json root = parseDocument(input);
        object(root, "(top)");
        onlyKeys(root, "(top)", {"effects"});
        if (!root.contains("effects")) {
            fail("(top)", "missing \"effects\"");
        }
        std::map<std::string, EffectSpec> effects;
        for (const auto& [key, value] : object(root.at("effects"), "effects").items()) {
            const std::string where = "effects." + key;
            object(value, where);
            onlyKeys(value, where, {"peak", "loudness", "seed", "delay", "voices"});
            EffectSpec effect;
            effect.name = key;
            effect.peak = number(value, "peak", effect.peak, 0.01, 0.99, where);
            // Looked up only when present, so that an effect without a loudness keeps the spec's
            // default state. The 0.0 passed along is outside the allowed range and is not used as
            // a value.
            if (value.contains("loudness")) {
                effect.loudness = number(value, "loudness", 0.0, -60.0, -1.0, where);
            }
            effect.seed = static_cast<std::uint32_t>(number(value, "seed", 1, 0, 4294967295.0, where));
            effect.delay = delayFrom(value, where);
            effect.voices = voicesFrom(value, where, true);
            // Must follow the delay and the voices, since the length is worked out from the
            // finished spec, echoes included.
            const double seconds = Synth::EffectSeconds(effect);
            if (seconds > SoundDataReader::MaxEffectSeconds) {
                std::ostringstream message;
                message << "lasts " << seconds << " s with its echoes; an effect may last at most "
                        << SoundDataReader::MaxEffectSeconds << " s";
                fail(where, message.str());
            }
            effects[key] = std::move(effect);
        }
        return effects;
    } catch (const Problem& problem) {
        // Yields messages of the form file, place, fault, with a place such as
        // effects.NAME.voices[0].wave.
        throw SoundDataError(fileName + ": " + problem.where + ": " + problem.what);
    }
}

MusicSpec SoundDataReader::ParseMusic(const std::string& input, const std::string& fileName, const std::string& name)
{
    try {
        return musicFrom(parseDocument(input), name);
    } catch (const Problem& problem) {
        throw SoundDataError(fileName + ": " + problem.where + ": " + problem.what);
    }
}

std::map<std::string, EffectSpec> SoundDataReader::ReadEffects(const std::filesystem::path& file)
{
    return ParseEffects(readWhole(file), file.string());
}

MusicSpec SoundDataReader::ReadMusic(const std::filesystem::path& file)
{
    // The track is named after its file without the extension: theme.json becomes "theme".
    return ParseMusic(readWhole(file), file.string(), file.stem().string());
}

std::filesystem::path SoundDataReader::AudioFolder(const std::filesystem::path& dir)
{
    std::error_code error;
    // An effects.json directly in dir wins over an "audio" folder beside it. The error_code
    // overloads make a path that cannot be examined count as absent instead of throwing here.
    if (!std::filesystem::exists(dir / "effects.json", error) && std::filesystem::is_directory(dir / "audio", error)) {
        return dir / "audio";
    }
    return dir;
}

std::vector<std::string> SoundDataReader::MusicNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // A folder that cannot be opened gives an empty iteration and sets the error, so it must be
    // tested after the loop; otherwise it would look like a folder without tracks.
    if (error) {
        throw SoundDataError(folder.string() + ": cannot be listed: " + error.message());
    }
    // Directory iteration has no defined order, so sorting is what makes the list the same on
    // every system.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quakemor::platform
