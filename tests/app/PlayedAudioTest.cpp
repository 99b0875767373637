/*
 * Writes one short effect and one short track to disk and compares the files byte for byte with
 * the same sounds synthesised again, halved and encoded here. The comparison holds only while
 * synthesis gives the same samples for the same description each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "app/PlayedAudio.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

namespace quakemor::app {
namespace {

using platform::PcmBuffer;

platform::EffectSpec beep()
{
    platform::VoiceSpec voice;
    voice.wave = platform::Waveform::Sine;
    voice.frequency = platform::Curve::Constant(440.0);
    voice.length = 0.1;
    voice.amp = platform::Adsr{0.005, 0.05, 0.7, 0.02};
    platform::EffectSpec effect;
    effect.name = "SoundBeep";
    effect.voices = {voice};
    return effect;
}

platform::MusicSpec oneBar()
{
    platform::InstrumentSpec instrument;
    instrument.voices = {beep().voices.front()};
    platform::MusicSpec music;
    music.name = "MusicBeep";
    music.bars = 1;
    music.loopSeconds = 0.5;
    music.instruments = {instrument};
    music.notes = {platform::NoteEvent{0, 0.1, 0.2, 330.0, 1.0}};
    return music;
}

// What the synthesiser makes of it, at the volume the game plays every effect and track: one half.
std::string atHalf(PcmBuffer pcm)
{
    for (std::int16_t& sample : pcm.samples) {
        // Rounds to the nearest step, halves away from zero: a sample of 3 gives 1.5 and becomes
        // 2, where a bare cast would give 1 and change the file's bytes.
        sample = static_cast<std::int16_t>(std::lround(sample * 0.5));
    }
    const std::vector<std::uint8_t> bytes = platform::WavFile::Encode(pcm);
    return {bytes.begin(), bytes.end()};
}

TEST(PlayedAudioTest, TheFilesHoldEachEffectAndTrackAtTheVolumeTheGamePlaysIt)
{
    const auto out = std::filesystem::temp_directory_path() / "quakemor-played-audio";
    // Files left by an earlier run could otherwise pass for new ones.
    std::filesystem::remove_all(out);
    PlayedAudio::Write(out, {{"SoundBeep", beep()}}, {oneBar()});

    const std::string effect = ReadWholeFile(out / "effects" / "SoundBeep.wav");
    const std::string track = ReadWholeFile(out / "music" / "MusicBeep.wav");
    // Rules out a match between two empty or nearly empty files.
    ASSERT_GT(effect.size(), 1000u);
    ASSERT_GT(track.size(), 1000u);
    EXPECT_EQ(effect, atHalf(platform::Synth().renderEffect(beep())));
    EXPECT_EQ(track, atHalf(platform::Synth().renderMusic(oneBar())));
    std::filesystem::remove_all(out);
}

} // namespace
} // namespace quakemor::app
