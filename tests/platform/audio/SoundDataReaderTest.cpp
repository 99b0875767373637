/*
 * Checks how sound data written as JSON becomes playable specs: note names to hertz, music
 * patterns to timed notes, and effects to voices, along with the messages given when the data is
 * refused. The music tests build small documents through track(), parse them with ParseMusic and
 * compare a flattened note list by way of expectNotes. The fault tests walk tables of text and
 * expected message, where a row passes only if parsing throws SoundDataError with that message at
 * its front. The size and depth limits get their own tests, since they must hold before any
 * content is interpreted. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/SoundDataReader.h"

namespace quakemor::platform {
namespace {

TEST(SoundDataReaderTest, NoteNames)
{
    // The good rows mark the edges of the accepted range, C0 to B8, and the bad ones sit just
    // outside it: C9 is an octave too high, C44 has a digit too many, and "A4!" carries an accent
    // that belongs to a pattern step and not to a note name. Cb4 comes out as 246.94 Hz, the B
    // below C4, because the octave digit goes with the letter before the flat lowers it.
    const struct {
        const char* note;
        double hz; // 0: not a note
    } rows[] = {
        {"A4", 440.0}, {"C4", 261.6256}, {"F#3", 184.9972}, {"Bb2", 116.5409}, {"C0", 16.3516}, {"B8", 7902.133},
        {"Cb4", 246.9417}, {"H4", 0}, {"C", 0}, {"c4", 0}, {"C#", 0}, {"C44", 0}, {"C9", 0}, {"", 0}, {"A4!", 0},
    };
    for (const auto& row : rows) {
        if (row.hz == 0) {
            // A bare note name has no file or place to report, so the failure here is
            // std::invalid_argument; inside a document the same kind of fault surfaces as
            // SoundDataError, as the "Z9" row of EffectFaults shows.
            EXPECT_THROW(static_cast<void>(SoundDataReader::NoteFrequency(row.note)), std::invalid_argument) << row.note;
        } else {
            EXPECT_NEAR(SoundDataReader::NoteFrequency(row.note), row.hz, 0.001) << row.note;
        }
    }
}

// A track at 120 beats a minute: a sixteenth is 0.125 s, a bar 2 s.
std::string track(const std::string& patterns, const std::string& sections, const std::string& arrangement,
    int bars, const std::string& extra = "")
{
    // The extra text lands directly after the bars number and before the comma that follows, so it
    // must start with a comma and not end with one, as in `, "swing": 0.2`. The bars argument is
    // only what the document claims; it has to equal the sum over the arrangement unless the
    // mismatch is what is being tested. The drum has a "hit" note, which gives X, x and o steps
    // their pitch of 440 Hz, while keys has none and is played by note names.
    return R"({ "tempo": 120, "bars": )" + std::to_string(bars) + extra + R"(,
        "instruments": {
            "drum": { "hit": "A4", "voices": [ { "wave": "noise", "amp": { "sustain": 0 } } ] },
            "keys": { "voices": [ { "wave": "triangle" } ] } },
        "patterns": { )" + patterns + R"( },
        "sections": { )" + sections + R"( },
        "arrangement": )" + arrangement + " }";
}

std::string atTempo(int tempo, std::string text)
{
    // The 12 is the length of the searched text, `"tempo": 120`. The text must come from track()
    // and still hold that tempo: if it is not found, replace() is given npos and throws
    // std::out_of_range.
    return text.replace(text.find("\"tempo\": 120"), 12, "\"tempo\": " + std::to_string(tempo));
}

std::string repeated(const std::string& word, int times)
{
    // Any separator has to be part of the word: " -" fifteen times gives fifteen hold steps, each
    // with its leading space. Zero times gives an empty string.
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += word;
    }
    return text;
}

// Pattern "p": one note of keys held over `bars` bars.
std::string heldFor(int bars)
{
    // One note and fifteen holds make the sixteen steps of a bar at the default four steps a beat.
    std::string list = "\"A4" + repeated(" -", 15) + "\"";
    for (int bar = 1; bar < bars; ++bar) {
        // Later bars open with a hold in place of a note, so the A4 of the first bar keeps
        // sounding over the bar line. This works only inside one pattern; a hold with nothing
        // before it is a fault.
        list += ", \"-" + repeated(" -", 15) + "\"";
    }
    return R"("p": { "instrument": "keys", "bars": [ )" + list + " ] }";
}

// A note event as the tests compare it, with the instrument by name so that expectations don't
// depend on the order in which the reader numbers instruments.
struct Note {
    std::string instrument;
    double time, duration, hz, velocity;
};

std::vector<Note> notesOf(const MusicSpec& music)
{
    std::vector<Note> notes;
    for (const NoteEvent& note : music.notes) {
        // The event's instrument is an index into the list of the same MusicSpec, so the name has
        // to be looked up here while that spec is at hand.
        notes.push_back({music.instruments[static_cast<std::size_t>(note.instrument)].name, note.time, note.duration,
            note.frequency, note.velocity});
    }
    return notes;
}

// Compares in order as well as in content. The expected lists run by start time, and notes that
// start together follow the order of the section's patterns, then the order within a chord.
void expectNotes(const MusicSpec& music, const std::vector<Note>& expected)
{
    const std::vector<Note> actual = notesOf(music);
    // A fatal check, because the loop indexes both lists by the same counter and would run past
    // the end of the shorter one. It leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(actual[i].instrument, expected[i].instrument);
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-9);
        EXPECT_NEAR(actual[i].duration, expected[i].duration, 1e-9);
        // Wider than the other tolerances because the expected pitches are written to two
        // decimals, such as 523.25 for C5.
        EXPECT_NEAR(actual[i].hz, expected[i].hz, 0.01);
        EXPECT_NEAR(actual[i].velocity, expected[i].velocity, 1e-9);
    }
}

TEST(SoundDataReaderTest, StepsBecomeNotesInTime)
{
    // A step lasts 0.125 s, so "A4 - -" rings for 3 steps, 0.375 s, and the chord on the fifth
    // step starts at 4 * 0.125 = 0.5 s. A plain note gets velocity 0.8 and "!" raises it to 1.0,
    // for both notes of the chord here; the drum's X, x and o give 1.0, 0.75 and 0.45.
    const std::string text = track(R"(
        "tune": { "instrument": "keys", "bars": [ "A4 - - . C5+E5! - . . Bb3 - - - - - - -" ] },
        "beat": { "instrument": "drum", "bars": [ "X . . . x . . . o . . . . . . ." ] })",
        R"("verse": { "bars": 2, "patterns": ["tune", "beat"] })", R"(["verse"])", 2);
    const MusicSpec music = SoundDataReader::ParseMusic(text, "test.json", "Test");
    EXPECT_EQ(music.name, "Test");
    EXPECT_EQ(music.bars, 2);
    EXPECT_DOUBLE_EQ(music.loopSeconds, 4.0);
    // The one-bar patterns repeat to fill the two-bar section; Bb3 is held to the bar's end,
    // not into the repeat.
    expectNotes(music, {
        {"keys", 0.0, 0.375, 440.0, 0.8},
        {"drum", 0.0, 0.125, 440.0, 1.0},
        {"keys", 0.5, 0.25, 523.25, 1.0},
        {"keys", 0.5, 0.25, 659.26, 1.0},
        {"drum", 0.5, 0.125, 440.0, 0.75},
        {"keys", 1.0, 1.0, 233.08, 0.8},
        {"drum", 1.0, 0.125, 440.0, 0.45},
        {"keys", 2.0, 0.375, 440.0, 0.8},
        {"drum", 2.0, 0.125, 440.0, 1.0},
        {"keys", 2.5, 0.25, 523.25, 1.0},
        {"keys", 2.5, 0.25, 659.26, 1.0},
        {"drum", 2.5, 0.125, 440.0, 0.75},
        {"keys", 3.0, 1.0, 233.08, 0.8},
        {"drum", 3.0, 0.125, 440.0, 0.45},
    });
}

TEST(SoundDataReaderTest, SwingTransposeVelocityAndArrangement)
{
    // The arrangement b, a, b puts the bars at 0, 2 and 4 s. In "halves" a step is a whole beat of
    // 0.5 s, so C5 on the fourth step falls at 1.5 s, and being on the beat it is not moved by
    // swing. In "offbeats" the pattern's velocity scales the default, 0.5 * 0.8 = 0.4, and 12
    // semitones lift A3 from 220 to 440 Hz. Swing delays the start by 0.2 of a step, to 2.15 s,
    // and leaves the length at 0.125 s.
    const std::string text = track(R"(
        "offbeats": { "instrument": "keys", "velocity": 0.5, "transpose": 12,
                      "bars": [ ". A3 . . . . . . . . . . . . . ." ] },
        "halves": { "instrument": "keys", "stepsPerBeat": 1, "bars": [ "A4 . . C5" ] })",
        R"("a": { "bars": 1, "patterns": ["offbeats"] }, "b": { "bars": 1, "patterns": ["halves"] })",
        R"(["b", "a", "b"])", 3, R"(, "swing": 0.2)");
    const MusicSpec music = SoundDataReader::ParseMusic(text, "test.json", "Test");
    expectNotes(music, {
        {"keys", 0.0, 0.5, 440.0, 0.8},
        {"keys", 1.5, 0.5, 523.25, 0.8},
        {"keys", 2.0 + 0.125 + 0.2 * 0.125, 0.125, 440.0, 0.4}, // the second sixteenth swung late, an octave up
        {"keys", 4.0, 0.5, 440.0, 0.8},
        {"keys", 5.5, 0.5, 523.25, 0.8},
    });
}

TEST(SoundDataReaderTest, APatternCanPlayAnothersStepsOnAnotherInstrumentTransposedAndSofter)
{
    // The echo has no bars of its own and takes its steps and its stepsPerBeat from "tune". It
    // plays the borrowed pitches an octave down, 440 to 220 Hz, and not the drum's own "hit" note.
    const std::string text = track(R"(
        "tune": { "instrument": "keys", "stepsPerBeat": 1, "bars": [ "A4 . . C5" ] },
        "echo": { "like": "tune", "instrument": "drum", "transpose": -12, "velocity": 0.5 })",
        R"("s": { "bars": 1, "patterns": ["tune", "echo"] })", R"(["s"])", 1);
    expectNotes(SoundDataReader::ParseMusic(text, "test.json", "Test"), {
        {"keys", 0.0, 0.5, 440.0, 0.8},
        {"drum", 0.0, 0.5, 220.0, 0.4},
        {"keys", 1.5, 0.5, 523.25, 0.8},
        {"drum", 1.5, 0.5, 261.63, 0.4},
    });
}

TEST(SoundDataReaderTest, FaultsNameTheFileThePlaceAndTheProblem)
{
    // A valid pattern and a valid section, reused so that a row differs from a readable track only
    // in the fault it is about.
    const std::string bar = R"("p": { "instrument": "keys", "bars": [ "A4 . . . . . . . . . . . . . . ." ] })";
    const std::string section = R"("s": { "bars": 1, "patterns": ["p"] })";
    // List indexes in a place count from 0 but steps count from 1, so H2 as the fourth entry of
    // the first bar is "bars[0] step 4". The rows on limits keep the rest consistent so that the
    // intended check is the one reached: 8 sections of 510 bars match the declared 4080, and at
    // tempo 30 a bar lasts 8 s, giving 32640 s. In the row with too many notes, 450 bars of 0.8 s
    // come to exactly the permitted 360 s, while 64 steps of two notes make 128 a bar, 57600 in
    // total.
    const struct {
        std::string text;
        std::string expected;
    } rows[] = {
        {"{ \"tempo\": 120, ", "song.json: (document): not valid JSON"},
        {R"({ "bars": 1 })", "song.json: (top): missing \"tempo\""},
        {track(bar, section, R"(["s"])", 2), "song.json: bars: says 2, but the arrangement adds up to 1"},
        {track(bar, section, R"(["s"])", 1, R"(, "tempo ": 3)"), "song.json: (top): unknown key \"tempo \""},
        {track(R"("p": { "instrument": "keys", "bars": [ "A4 . ." ] })", section, R"(["s"])", 1),
            "song.json: patterns.p.bars[0]: has 3 steps, a bar has 16 (4 beats of 4)"},
        {track(R"("p": { "instrument": "keys", "bars": [ "- . . . . . . . . . . . . . . ." ] })", section, R"(["s"])", 1),
            "song.json: patterns.p.bars[0] step 1: \"-\" holds a note, but no note sounds here"},
        {track(R"("p": { "instrument": "keys", "bars": [ "A4 . . H2 . . . . . . . . . . . ." ] })", section, R"(["s"])", 1),
            "song.json: patterns.p.bars[0] step 4: \"H2\" is not a step"},
        {track(R"("p": { "instrument": "lead", "bars": [] })", section, R"(["s"])", 1),
            "song.json: patterns.p.instrument: no instrument is called \"lead\""},
        {track(bar, R"("s": { "bars": 1, "patterns": ["q"] })", R"(["s"])", 1),
            "song.json: sections.s.patterns[0]: no pattern is called \"q\""},
        {track(R"("p": { "instrument": "keys", "bars": [ ". . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . ." ] })",
             R"("s": { "bars": 3, "patterns": ["p"] })", R"(["s"])", 3),
            "song.json: sections.s.patterns[0]: pattern \"p\" is 2 bars long, which does not fill the section's 3 bars"},
        {track(bar, section, R"(["chorus"])", 1), "song.json: arrangement[0]: no section is called \"chorus\""},
        {track(bar, section, R"(["s"])", 1, R"(, "swing": 0.9)"), "song.json: (top).swing: must be between 0 and 0.5, found 0.9"},
        // What the synthesiser would be asked to hold is bounded, and refused before any note is laid out.
        {atTempo(30, track(bar, R"("s": { "bars": 510, "patterns": ["p"] })", R"(["s", "s", "s", "s", "s", "s", "s", "s"])", 4080)),
            "song.json: arrangement: adds up to 4080 bars, 32640 s at tempo 30; a track may last at most 360 s"},
        {track(heldFor(12), R"("s": { "bars": 12, "patterns": ["p"] })", R"(["s"])", 12),
            "song.json: patterns.p: a note rings for 21.65 s; a note may ring at most 20 s"},
        {atTempo(300, track(R"("p": { "instrument": "keys", "stepsPerBeat": 16, "bars": [ ")" + repeated("A4+C5 ", 64) + R"(" ] })",
             R"("s": { "bars": 450, "patterns": ["p"] })", R"(["s"])", 450)),
            "song.json: arrangement: lays out more than 40000 notes, the most a track may have"},
        {track(bar + R"(, "q": { "like": "r" })", section, R"(["s"])", 1),
            "song.json: patterns.q.like: no pattern with bars of its own is called \"r\""},
    };
    for (const auto& row : rows) {
        try {
            static_cast<void>(SoundDataReader::ParseMusic(row.text, "song.json", "Song"));
            ADD_FAILURE() << "accepted: " << row.expected;
        } catch (const SoundDataError& error) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the message may say more after the expected part, but must open with
            // the file and the place.
            EXPECT_EQ(std::string(error.what()).rfind(row.expected, 0), 0u) << error.what();
        }
    }
}

TEST(SoundDataReaderTest, EffectFaults)
{
    // Each row is a single voice, placed in an effect called Boom by the loop below. Noise has no
    // pitch and needs no "frequency", which lets the noise rows leave it out and still reach the
    // fault they are about.
    const struct {
        std::string voice;
        std::string expected;
    } rows[] = {
        {R"({ "wave": "sawtooth", "frequency": 100 })",
            "fx.json: effects.Boom.voices[0].wave: unknown wave \"sawtooth\" (known: sine, square, saw, triangle, noise)"},
        {R"({ "wave": "saw" })", "fx.json: effects.Boom.voices[0]: an effect's voice needs a \"frequency\""},
        {R"({ "wave": "noise", "amp": { "atack": 0.1 } })", "fx.json: effects.Boom.voices[0].amp: unknown key \"atack\""},
        {R"({ "wave": "noise", "amp": { "sustain": 2 } })", "fx.json: effects.Boom.voices[0].amp.sustain: must be between 0 and 1"},
        {R"({ "wave": "noise", "filter": { "type": "notch", "cutoff": 100 } })",
            "fx.json: effects.Boom.voices[0].filter.type: unknown filter \"notch\""},
        {R"({ "wave": "noise", "filter": { "type": "lowpass" } })", "fx.json: effects.Boom.voices[0].filter: missing \"cutoff\""},
        {R"({ "wave": "sine", "frequency": [[0, 100], [0.5]] })",
            "fx.json: effects.Boom.voices[0].frequency[1]: expected a [seconds, value] pair"},
        {R"({ "wave": "sine", "frequency": [[0.5, 100], [0.2, 50]] })",
            "fx.json: effects.Boom.voices[0].frequency[1]: times must start at 0 or later and never go back"},
        {R"({ "wave": "sine", "frequency": "Z9" })", "fx.json: effects.Boom.voices[0].frequency: \"Z9\" is not a note"},
        {R"({ "wave": "sine", "frequency": 100, "gain": "loud" })",
            "fx.json: effects.Boom.voices[0].gain: expected a number, found \"loud\""},
        {R"({ "wave": "noise", "length": 12 })",
            "fx.json: effects.Boom: lasts 12.05 s with its echoes; an effect may last at most 10 s"},
    };
    for (const auto& row : rows) {
        const std::string text = R"({ "effects": { "Boom": { "voices": [ )" + row.voice + " ] } } }";
        try {
            static_cast<void>(SoundDataReader::ParseEffects(text, "fx.json"));
            ADD_FAILURE() << "accepted: " << row.voice;
        } catch (const SoundDataError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(row.expected, 0), 0u) << error.what();
        }
    }
    // A file that cannot be read is reported by the same exception type as bad content, so a
    // caller has one thing to catch.
    EXPECT_THROW(static_cast<void>(SoundDataReader::ReadEffects("/nonexistent/effects.json")), SoundDataError);
}

// A file too big or nested too deep is refused before it is parsed, with its file and what;
// no message writes out a document, and none carries a raw control byte.
TEST(SoundDataReaderTest, FilesTooBigOrTooDeepAreRefusedAndMessagesStayShortAndPrintable)
{
    const std::string deep100000 = std::string(100000, '[') + std::string(100000, ']');
    const std::string deep33 = std::string(33, '[') + std::string(33, ']');
    // Sits exactly on the limit: the document, "effects", "Boom", the voices list and the voice
    // are 5 levels, and 27 brackets make 32. It must get past the depth check and fail on the
    // meaning of "pan" instead.
    const std::string deep32 = R"({ "effects": { "Boom": { "voices": [ { "wave": "noise", "pan": )" + std::string(27, '[') +
                               std::string(27, ']') + " } ] } } }";
    // The text around the padding is 28 bytes, so the whole is 1048576 + 28 = 1048604, the figure
    // the message has to show.
    const std::string huge = R"({ "effects": {}, "pad": ")" + std::string(1u << 20, 'x') + "\" }";
    // Each repeat adds one entry to the outer list, however much is nested in it, and the closing
    // 0 adds one more: 2000 + 1 = 2001.
    const std::string bigList = R"({ "effects": { "Boom": { "voices": [ { "wave": "noise", "gain": [)" +
                                repeated("[1,[2,[3]]],", 2000) + "0] } ] } } }";
    // The two control byte rows differ in where the byte comes from. JSON forbids a raw one inside
    // a string, so that document fails to parse; written as an escape it is legal, reaches the key
    // as a real control character, and has to be turned into visible text such as \x1B when the
    // key is quoted in a message.
    const struct {
        const char* what;
        std::string text;
        std::string expected;
    } rows[] = {
        {"nested 100,000 deep", deep100000, "fx.json: (document): nests deeper than 32 objects and lists"},
        {"nested 33 deep", deep33, "fx.json: (document): nests deeper than 32 objects and lists"},
        {"32 deep is read on to its first fault", deep32,
         "fx.json: effects.Boom.voices[0].pan: expected a number, found a list of 1 entries"},
        {"over a mebibyte", huge, "fx.json: (document): is 1048604 bytes; a sound data file is at most 1048576"},
        {"a big value is told by its size", bigList,
         "fx.json: effects.Boom.voices[0].gain: expected a number, found a list of 2001 entries"},
        {"a raw control byte", "{ \"effects\": { \"Bo\x1b[2Jom\": 5 } }", "fx.json: (document): not valid JSON"},
        {"control bytes in a key", "{ \"effects\": { \"Bo\\u001b[2Jom\\u0007\": 5 } }",
         "fx.json: effects.Bo\\x1B[2Jom\\x07: expected an object, found 5"},
        {"a long string", R"({ "effects": { "Boom": { "voices": [ { "wave": ")" + std::string(5000, 'w') + R"(" } ] } } })",
         "fx.json: effects.Boom.voices[0].wave: unknown wave \"www"},
    };
    for (const auto& row : rows) {
        try {
            static_cast<void>(SoundDataReader::ParseEffects(row.text, "fx.json"));
            ADD_FAILURE() << "accepted: " << row.what;
        } catch (const SoundDataError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(row.expected, 0), 0u) << row.what << ": " << message;
            // The 5000-letter wave name is the hard case: it must be cut short when quoted, which
            // is why its expected text stops after a few letters.
            EXPECT_LE(message.size(), 300u) << row.what;
            for (const char c : message) {
                // Printable ASCII only. Bytes from 0x80 up fail too, whether char is signed, where
                // they are negative, or unsigned. Being fatal, the first bad character ends the
                // test and skips the rows after it.
                ASSERT_TRUE(c >= 0x20 && c < 0x7f) << row.what;
            }
        }
    }
}

// The size is checked on the file before it is read.
TEST(SoundDataReaderTest, AFileOverTheBoundIsRefusedBeforeItIsRead)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quakemor-big-effects.json";
    {
        // The inner scope closes the stream, so its two bytes are on disk before the file is
        // resized.
        std::ofstream out(file, std::ios::binary);
        out << "{}";
    }
    // Growing the file this way fills it with zeros without writing 200 MiB from here; 200 * 1024
    // * 1024 is the 209715200 in the message.
    std::filesystem::resize_file(file, 200u * 1024u * 1024u);
    try {
        static_cast<void>(SoundDataReader::ReadEffects(file));
        ADD_FAILURE() << "accepted";
    } catch (const SoundDataError& error) {
        // Compared in full, unlike the table tests. The message names the path and has no
        // "(document)" place, since the refusal concerns the file and not its text.
        EXPECT_EQ(std::string(error.what()), file.string() + ": is 209715200 bytes; a sound data file is at most 1048576");
    }
    std::filesystem::remove(file);
}

TEST(SoundDataReaderTest, EffectsReadWithCommentsNotesAndDefaults)
{
    const auto effects = SoundDataReader::ParseEffects(R"(
        // a comment the musician left
        { "effects": { "Ding": { "peak": 0.5, "seed": 9, "voices": [
            { "wave": "square", "frequency": [[0, "A4"], [0.1, "A5"]], "length": 0.3,
              "amp": { "attack": 0.01, "sustain": 0.5 }, "filter": { "type": "highpass", "cutoff": 200 } } ] } } })",
        "fx.json");
    ASSERT_EQ(effects.count("Ding"), 1u);
    const EffectSpec& ding = effects.at("Ding");
    EXPECT_EQ(ding.peak, 0.5);
    EXPECT_EQ(ding.seed, 9u);
    ASSERT_EQ(ding.voices.size(), 1u);
    const VoiceSpec& voice = ding.voices[0];
    EXPECT_EQ(voice.wave, Waveform::Square);
    EXPECT_DOUBLE_EQ(voice.frequency.at(0.0), 440.0);
    // The halfway point is the geometric mean, 440 * sqrt(2) = 622.25; a straight line in hertz
    // would give 660.
    EXPECT_NEAR(voice.frequency.at(0.05), 622.25, 0.01); // halfway in pitch, not in Hz
    // Past the last point, at 0.1 s, the curve stays on its final value.
    EXPECT_DOUBLE_EQ(voice.frequency.at(1.0), 880.0);
    EXPECT_EQ(voice.length, 0.3);
    EXPECT_EQ(voice.amp.attack, 0.01);
    // Compared with a default-built Adsr and not a number, so a changed default does not break the
    // test; what matters is that an omitted key keeps it.
    EXPECT_EQ(voice.amp.decay, Adsr{}.decay);
    EXPECT_EQ(voice.filter.type, FilterType::HighPass);
    EXPECT_FALSE(ding.delay.enabled());
}

} // namespace
} // namespace quakemor::platform
