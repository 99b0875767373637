#include <gtest/gtest.h>

#include <set>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundDataError.h"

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
        EXPECT_EQ(audio.loadSound("SoundRoar"), audio.loadSound("SoundRoar"));
        EXPECT_EQ(audio.loadSound("MusicMenu"), -1);
        EXPECT_EQ(audio.loadMusic("SoundRoar"), -1);
        EXPECT_EQ(audio.loadSound("SoundLaser"), -1);
    }
    EXPECT_THROW(SilentAudioBackend("/nonexistent"), SoundDataError);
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
        audio.stopChannel(channel);
    }
    EXPECT_EQ(channels.size(), 50u);
    EXPECT_EQ(audio.playSound(-1, 0.5), -1);
    EXPECT_EQ(audio.playSound(99, 0.5), -1);
    audio.playMusic(audio.loadMusic("MusicMenu"), 10000, 0.5);
    audio.setMusicVolume(0.2);
    audio.stopMusic();
}

} // namespace
} // namespace quakemor::platform
