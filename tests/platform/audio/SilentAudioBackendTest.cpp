/*
 * Exercises the audio backend that plays nothing, in its two forms: built on a folder, where it
 * accepts the names found in the data, and built without one, where it accepts the names it is
 * given here. Loading turns a name into a number of 0 or more, or -1 on failure, and playing turns
 * that number into a channel. The tests follow both steps and check how bad folders and unknown
 * names are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundDataError.h"
#include "platform/audio/TraceLines.h"

namespace quakemor::platform {
namespace {

TEST(SilentAudioBackendTest, KnowsTheShippedAssetsByName)
{
    // The asset folder or the audio folder inside it: both are accepted.
    for (const std::string& dir : {std::string(QUAKEMOR_ASSET_DIR), std::string(QUAKEMOR_ASSET_DIR) + "/audio"}) {
        SilentAudioBackend audio(dir);
        EXPECT_GE(audio.loadSound("SoundRoar"), 0) << dir;
        EXPECT_GE(audio.loadSound("SoundBigExplosion2"), 0) << dir;
        EXPECT_GE(audio.loadMusic("MusicLevel4"), 0) << dir;
        // Loading a name again must give the same number, so callers may load repeatedly.
        EXPECT_EQ(audio.loadSound("SoundRoar"), audio.loadSound("SoundRoar"));
        EXPECT_EQ(audio.loadSound("MusicMenu"), -1);
        EXPECT_EQ(audio.loadMusic("SoundRoar"), -1);
        EXPECT_EQ(audio.loadSound("SoundLaser"), -1);
    }
    EXPECT_THROW(SilentAudioBackend("/nonexistent"), SoundDataError);
}

TEST(SilentAudioBackendTest, AMissingEffectsFileIsReportedWhereItBelongs)
{
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "quakemor_no_effects";
    // The music folder exists but effects.json does not, so the effects file is what the error has
    // to name. Both starting folders must lead to the same full path in the message.
    std::filesystem::create_directories(assets / "audio" / "music");
    const std::string expected = (assets / "audio" / "effects.json").string() + ": cannot be opened";
    // Given the asset folder or the audio folder inside it.
    for (const std::filesystem::path& dir : {assets, assets / "audio"}) {
        try {
            SilentAudioBackend audio(dir.string());
            ADD_FAILURE() << "accepted " << dir;
        } catch (const SoundDataError& error) {
            EXPECT_EQ(error.what(), expected) << dir;
        }
    }
    std::filesystem::remove_all(assets);
}

TEST(SilentAudioBackendTest, ANameNotInTheDataLeavesOneTraceLine)
{
    const std::string audioDir = std::string(QUAKEMOR_ASSET_DIR) + "/audio";
    SilentAudioBackend audio(QUAKEMOR_ASSET_DIR);
    const TraceLines traces;
    // Three rounds repeat the same two failed lookups, yet one line per unknown name is expected,
    // and the successful lookup adds none.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.loadSound("SoundLaser"), -1);
        EXPECT_EQ(audio.loadMusic("MusicJazz"), -1);
        EXPECT_GE(audio.loadSound("SoundRoar"), 0);
    }
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"sound: no effect is called SoundLaser in " + audioDir + "/effects.json",
                                "sound: no track is called MusicJazz in " + audioDir + "/music"}));
    // The stand-in that takes every name has nothing to report.
    SilentAudioBackend anything;
    static_cast<void>(anything.loadSound("SoundLaser"));
    EXPECT_EQ(traces.lines.size(), 2u);
}

TEST(SilentAudioBackendTest, EveryPlayGetsItsOwnChannelAndNothingElseHappens)
{
    SilentAudioBackend audio;
    const int roar = audio.loadSound("SoundRoar");
    const int anything = audio.loadSound("AnyName");
    ASSERT_GE(roar, 0);
    ASSERT_GE(anything, 0);
    std::set<int> channels;
    for (int i = 0; i < 50; ++i) {
        const int channel = audio.playSound(i % 2 == 0 ? roar : anything, 0.5);
        EXPECT_GE(channel, 0);
        channels.insert(channel);
        // Stopping the channel at once must not put its number back into use: the set still has to
        // reach 50 entries.
        audio.stopChannel(channel);
    }
    EXPECT_EQ(channels.size(), 50u);
    // Neither the number of a failed load nor one that was not handed out may start a channel.
    EXPECT_EQ(audio.playSound(-1, 0.5), -1);
    EXPECT_EQ(audio.playSound(99, 0.5), -1);
    audio.playMusic(audio.loadMusic("MusicMenu"), 10000, 0.5);
    audio.setMusicVolume(0.2);
    audio.stopMusic();
}

} // namespace
} // namespace quakemor::platform
