/*
 * Checks that a streamed track takes a fixed amount of buffer memory and repeats without a seam.
 * The first test builds one stream from a shipped track and another from the same notes laid out
 * twice, then compares frame counts and buffer sizes. The second cuts a track down to five seconds
 * and renders two passes in one call, so that they can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/audio/MusicStream.h"
#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"

namespace quakemor::platform {
namespace {

const std::filesystem::path MusicDir = std::filesystem::path(QUAKEMOR_ASSET_DIR) / "audio" / "music";

// The track played twice over as one loop twice as long.
MusicSpec doubled(MusicSpec music)
{
    // The count is taken before the loop because push_back makes the vector grow; testing against
    // size() would never end.
    const std::size_t count = music.notes.size();
    for (std::size_t i = 0; i < count; ++i) {
        NoteEvent note = music.notes[i];
        note.time += music.loopSeconds;
        music.notes.push_back(note);
    }
    music.bars *= 2;
    music.loopSeconds *= 2.0;
    return music;
}

TEST(MusicStreamTest, HoldsTheSameFewSecondsOfSoundHoweverLongTheTrack)
{
    for (const std::string& name : SoundDataReader::MusicNames(MusicDir)) {
        const MusicSpec music = SoundDataReader::ReadMusic(MusicDir / (name + ".json"));
        const MusicStream stream(music, 44100);
        const MusicStream twice(doubled(music), 44100);
        EXPECT_EQ(twice.loopFrames(), 2 * stream.loopFrames()) << name;
        EXPECT_EQ(twice.bufferedBytes(), stream.bufferedBytes()) << name;
        // A quarter of what the loop would take whole, in 16-bit stereo.
        EXPECT_LT(stream.bufferedBytes(), stream.loopFrames()) << name;
    }
}

TEST(MusicStreamTest, PlaysOnFromTheLoopsEndIntoItsStartAsTheLoopRepeats)
{
    // A short track: its second pass through the stream is the first pass again, sample for sample.
    MusicSpec music = SoundDataReader::ReadMusic(MusicDir / "MusicLevel2.json");
    // With starts kept below 4.0 s, the remaining notes begin inside the loop once it is shortened
    // to 5.0 s.
    music.notes.erase(std::remove_if(music.notes.begin(), music.notes.end(),
                          [](const NoteEvent& note) { return note.time >= 4.0; }),
        music.notes.end());
    music.loopSeconds = 5.0;
    MusicStream stream(music, 44100);
    const std::size_t loop = stream.loopFrames();
    std::vector<float> left(2 * loop);
    std::vector<float> right(2 * loop);
    stream.render(left.data(), right.data(), 2 * loop);
    double largest = 0.0;
    double difference = 0.0;
    for (std::size_t i = 0; i < loop; ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(left[i])));
        difference = std::max(difference, static_cast<double>(std::abs(left[i] - left[loop + i])));
    }
    // A floor on the peak makes sure the tolerance below is measured against real sound.
    EXPECT_GT(largest, 0.01);
    EXPECT_LT(difference, largest * 1e-3);
}

} // namespace
} // namespace quakemor::platform
