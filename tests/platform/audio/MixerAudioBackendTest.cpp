#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudioBackend.h"

namespace quakemor::platform {
namespace {

// The real mixer on SDL's dummy audio driver: it consumes sound in real time and plays it nowhere.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = MixerAudioBackend::Open(QUAKEMOR_ASSET_DIR);
        if (!backend) {
            GTEST_SKIP() << "no audio device, not even the dummy one";
        }
        mixer = dynamic_cast<MixerAudioBackend*>(backend.get());
        ASSERT_NE(mixer, nullptr);
    }

    std::unique_ptr<AudioBackend> backend;
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioBackendTest, LoadsTheShippedAssets)
{
    EXPECT_GE(mixer->loadSound("SoundLogo"), 0);
    EXPECT_EQ(mixer->loadSound("SoundLogo"), mixer->loadSound("SoundLogo"));
    EXPECT_NE(mixer->loadSound("SoundRoar"), mixer->loadSound("SoundLogo"));
    EXPECT_EQ(mixer->loadSound("SoundNone"), -1);
    EXPECT_GE(mixer->loadMusic("MusicMenu"), 0);
    EXPECT_EQ(mixer->loadMusic("SoundRoar"), -1);
    EXPECT_EQ(mixer->playSound(-1, 0.5), -1);
    mixer->stopChannel(-1); // must not halt every channel
}

TEST_F(MixerAudioBackendTest, AStaleChannelIdNeverStopsANewerSound)
{
    const int thunder = mixer->loadSound("SoundThunder");
    const int first = mixer->playSound(thunder, 0.5);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(mixer->isPlaying(first));
    // The first play ends on its own (here: cut behind the backend's back), and the mixer
    // hands its hardware channel to the next play.
    Mix_HaltChannel(-1);
    const int second = mixer->playSound(thunder, 0.5);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    mixer->stopChannel(first);
    EXPECT_TRUE(mixer->isPlaying(second));
    mixer->stopChannel(second);
    EXPECT_FALSE(mixer->isPlaying(second));
}

TEST_F(MixerAudioBackendTest, PlaysFailWhenEveryChannelIsTaken)
{
    const int big = mixer->loadSound("SoundBigExplosion1");
    std::vector<int> plays;
    for (int i = 0; i < MixerAudioBackend::Channels; ++i) {
        plays.push_back(mixer->playSound(big, 0.5));
        EXPECT_GE(plays.back(), 0) << "play " << i;
    }
    EXPECT_EQ(mixer->playSound(big, 0.5), -1);
    mixer->stopChannel(plays.front());
    EXPECT_GE(mixer->playSound(big, 0.5), 0);
}

TEST_F(MixerAudioBackendTest, MusicStartsOnceRenderedAndStops)
{
    const int menu = mixer->loadMusic("MusicMenu");
    ASSERT_GE(menu, 0);
    mixer->playMusic(menu, 10000, 0.5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!mixer->isMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(mixer->isMusicPlaying());
    mixer->setMusicVolume(0.25);
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->playMusic(menu, 10000, 0.5); // rendered by now: starts at once
    EXPECT_TRUE(mixer->isMusicPlaying());
}

} // namespace
} // namespace quakemor::platform
