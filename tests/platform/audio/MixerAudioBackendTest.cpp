/*
 * Runs the mixer backend against the real SDL mixer with a silent driver and checks ids, channels,
 * music and failure. Sounds and tracks are loaded by name into ids, and each play returns an id of
 * its own that later calls use. Music is rendered on another thread, so the tests that need it
 * poll with a deadline. The second fixture opens backends on hand-made specs too large to hold, to
 * show that one failure silences the backend for good and is reported in a single line.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/TraceLines.h"

namespace quakemor::platform {
namespace {

// The real mixer on SDL's dummy audio driver: it consumes sound in real time and plays it nowhere.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before Open(), because SDL reads the driver's name when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = MixerAudioBackend::Open(QUAKEMOR_ASSET_DIR);
        if (!backend) {
            // A skip in SetUp also keeps the test body from running, so the bodies can use the
            // mixer pointer unchecked.
            GTEST_SKIP() << "no audio device, not even the dummy one";
        }
        mixer = dynamic_cast<MixerAudioBackend*>(backend.get());
        ASSERT_NE(mixer, nullptr);
    }

    std::unique_ptr<AudioBackend> backend;
    // Points into the object that backend owns, and is valid as long as that one is.
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioBackendTest, LoadsTheShippedAssets)
{
    EXPECT_GE(mixer->loadSound("SoundLogo"), 0);
    EXPECT_EQ(mixer->loadSound("SoundLogo"), mixer->loadSound("SoundLogo"));
    EXPECT_NE(mixer->loadSound("SoundRoar"), mixer->loadSound("SoundLogo"));
    const TraceLines traces;
    EXPECT_EQ(mixer->loadSound("SoundNone"), -1);
    EXPECT_EQ(mixer->loadSound("SoundNone"), -1);
    ASSERT_EQ(traces.lines.size(), 1u); // once per name
    EXPECT_EQ(traces.lines[0], "sound: no effect is called SoundNone in " QUAKEMOR_ASSET_DIR "/audio/effects.json");
    EXPECT_GE(mixer->loadMusic("MusicMenu"), 0);
    // SoundRoar exists, but as an effect: the two kinds have separate names, so this fails and
    // adds the second line.
    EXPECT_EQ(mixer->loadMusic("SoundRoar"), -1);
    EXPECT_EQ(traces.lines.size(), 2u);
    // The -1 of a failed load may be passed straight on to a play, which then fails in the same
    // way.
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
    // An id stands for one play and not for a hardware channel, so it differs even when the mixer
    // reuses the channel.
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
    // The effect must outlast this loop. If an early play ended meanwhile, its channel would be
    // free and the extra play below would succeed.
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
    // Returns before the track is rendered; the request is kept, and the music starts once
    // rendering is done.
    mixer->playMusic(menu, 10000, 0.5);
    // Generous, since it bounds the rendering of a whole track; the loop leaves as soon as the
    // music plays.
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

// A beep that renders, and what no memory can hold: the reader would refuse both of the
// others, so they are handed to the backend directly.
EffectSpec beep()
{
    VoiceSpec voice;
    voice.frequency = Curve::Constant(880.0);
    EffectSpec effect;
    effect.voices = {voice};
    return effect;
}

EffectSpec endlessEffect()
{
    VoiceSpec voice;
    voice.wave = Waveform::Noise;
    voice.length = 1e9;
    EffectSpec effect;
    effect.voices = {voice};
    return effect;
}

MusicSpec endlessNoteTrack()
{
    VoiceSpec voice;
    InstrumentSpec instrument;
    instrument.voices = {voice};
    MusicSpec music;
    music.name = "MusicEndless";
    music.bars = 1;
    music.loopSeconds = 2.0;
    music.instruments = {instrument};
    // The loop is a mere 2 seconds long; it is the 1e9 in the note that makes the track impossible
    // to hold.
    music.notes = {NoteEvent{0, 0.0, 1e9, 440.0, 1.0}};
    return music;
}

class MixerAudioBackendFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitiser ends the process on an impossible allocation instead of throwing";
#endif
        // No backend is opened here, because each test opens one with its own specs.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MixerAudioBackendFailureTest, AnEffectThatCannotBeHeldSilencesTheSoundWithOneLine)
{
    auto backend = MixerAudioBackend::Open({{"SoundBeep", beep()}, {"SoundEndless", endlessEffect()}}, {});
    if (!backend) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    const TraceLines traces;
    const int beeps = backend->loadSound("SoundBeep");
    ASSERT_GE(beeps, 0);
    // Shows the beep sounding before the failure, so the -1 it gives afterwards is due to the
    // failure and not to the beep.
    EXPECT_GE(backend->playSound(beeps, 0.5), 0);
    EXPECT_EQ(backend->loadSound("SoundEndless"), -1);
    ASSERT_EQ(traces.lines.size(), 1u);
    // rfind() from position 0 tests for a prefix. The rest of the line is left open, as the
    // reason's wording is not fixed by this test.
    EXPECT_EQ(traces.lines[0].rfind("sound: effect SoundEndless cannot be synthesised: ", 0), 0u) << traces.lines[0];
    // From then on nothing sounds, and nothing more is said.
    EXPECT_EQ(backend->playSound(beeps, 0.5), -1);
    EXPECT_EQ(backend->loadSound("SoundBeep"), -1);
    backend->stopMusic();
    EXPECT_EQ(traces.lines.size(), 1u);
}

TEST_F(MixerAudioBackendFailureTest, ATrackThatCannotBeHeldSilencesTheSoundWithOneLine)
{
    auto owned = MixerAudioBackend::Open({{"SoundBeep", beep()}}, {endlessNoteTrack()});
    if (!owned) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    auto* backend = dynamic_cast<MixerAudioBackend*>(owned.get());
    const TraceLines traces;
    const int beeps = backend->loadSound("SoundBeep");
    backend->playMusic(backend->loadMusic("MusicEndless"), 10000, 0.5);
    // The music thread fails on its own; the game hears of it at its next call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (traces.lines.empty() && std::chrono::steady_clock::now() < deadline) {
        // Any call that lets the backend report would do; this one is harmless to repeat. Waiting
        // without a call would leave the line unwritten until the deadline.
        backend->setMusicVolume(0.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_EQ(traces.lines[0].rfind("sound: music cannot be synthesised: ", 0), 0u) << traces.lines[0];
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_EQ(backend->playSound(beeps, 0.5), -1);
    // Asking for music again after the failure must neither retry nor add a second line.
    backend->playMusic(0, 1, 0.5);
    EXPECT_EQ(traces.lines.size(), 1u);
}

} // namespace
} // namespace quakemor::platform
