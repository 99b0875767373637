/*
 * Checks the static SoundSystem by the commands it sends to a recording backend, with each random
 * draw scripted by the test. Effects pass through guard slots that allow one start until the next
 * Update, and Update also moves a music fade forward by one step. The state is static and shared,
 * so SetUp resets it, attaches the backend, loads the assets and then clears the log. Most tests
 * then make a request, take the events it caused and compare them as text, which pins down both
 * order and volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "SoundSystem.h"
#include "Utils.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Random.h"

namespace quakemor {
namespace {

using Events = std::vector<std::string>;

// Hands out the draws a test lists, in order; a draw nobody listed fails the test.
class ScriptedRandom final : public platform::RandomSource {
public:
    // Keeps a reference, so a test can refill the fixture's list after the source has been
    // installed. The list must outlive this object.
    explicit ScriptedRandom(std::deque<double>& draws) : draws_(draws) {}
    double next() override
    {
        // The failure is recorded and the test runs on with 0.0, so front() is not called on an
        // empty list.
        if (draws_.empty()) {
            ADD_FAILURE() << "a random draw that the test did not expect";
            return 0.0;
        }
        const double value = draws_.front();
        draws_.pop_front();
        return value;
    }

private:
    std::deque<double>& draws_;
};

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundSystem::Reset();
        Utils::SoundOn = true;
        Utils::MusicOn = true;
        // Installed before any sound is requested, so even the first explosion draws from the
        // script.
        platform::Random::Set(std::make_unique<ScriptedRandom>(draws));
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
        // Loading sends events too; they are dropped so that a test sees just its own.
        audio.clearEvents();
    }

    void TearDown() override
    {
        // The counterpart of the failure on an unexpected draw: together they demand that exactly
        // the listed number is taken.
        EXPECT_TRUE(draws.empty()) << draws.size() << " scripted draws were never taken";
        SoundSystem::Reset();
        // Removes the scripted source while the list it refers to still exists.
        platform::Random::Set(nullptr);
        Utils::SoundOn = true;
        Utils::MusicOn = true;
    }

    // The effects started since the last call, by asset name.
    Events takePlays()
    {
        Events played;
        for (const std::string& event : audio.eventsStartingWith("playSound ")) {
            // The prefix with its space is 10 characters long, and the name runs to the next
            // space. "playSound SoundLogo 0.5 -> 1" has that space at position 19, which gives the
            // 9 characters of SoundLogo.
            played.push_back(event.substr(10, event.find(' ', 10) - 10));
        }
        // Empties the whole log, music events included, so a test that needs those must read them
        // first.
        audio.clearEvents();
        return played;
    }

    // Copies the log and clears it, so each call covers just what happened since the previous one.
    Events takeEvents()
    {
        Events events = audio.events();
        audio.clearEvents();
        return events;
    }

    std::deque<double> draws;
    platform::RecordingAudioBackend audio;
};

TEST_F(SoundSystemTest, InitSoundsSetsTheAmbientModeThenLoadsEveryAsset)
{
    // SetUp has loaded the assets once and dropped the log, so loading is repeated here to observe
    // it.
    SoundSystem::Reset();
    SoundSystem::SetBackend(&audio);
    SoundSystem::InitSounds();
    const Events events = takeEvents();
    // One mode setting, 20 effects and 5 music tracks. The ranges below rest on this order: the
    // first 21 events hold the mode and the effects, and the rest are music.
    ASSERT_EQ(events.size(), 26u);
    EXPECT_EQ(events.front(), "setAmbientMode");
    EXPECT_EQ(std::count_if(events.begin(), events.begin() + 21, [](const std::string& e) { return e.rfind("loadSound ", 0) == 0; }), 20);
    EXPECT_EQ(std::count_if(events.begin() + 21, events.end(), [](const std::string& e) { return e.rfind("loadMusic ", 0) == 0; }), 5);
    for (const auto& [name, handle] : SoundSystem::soundAssets) {
        EXPECT_GE(handle, 0) << name;
    }
    EXPECT_EQ(SoundSystem::_soundTransform, 0.5);
    EXPECT_EQ(SoundSystem::_musicTransform, 0.5);
}

TEST_F(SoundSystemTest, EachIdPlaysItsAssetAtHalfVolume)
{
    // Ids are matched by case, so "Roar" is silent, and "select" and "confirm" share one asset. A
    // track name such as "menu" is no effect.
    const struct {
        const char* id;
        const char* asset; // "" when the id plays nothing
    } rows[] = {
        {"back", "SoundBack"}, {"select", "SoundConfirm"}, {"confirm", "SoundConfirm"}, {"roar", "SoundRoar"},
        {"hurt", "SoundHurt"}, {"bonus", "SoundBonus"}, {"defeat", "SoundDefeat"}, {"thunder", "SoundThunder"},
        {"bullet", "SoundBullet"}, {"boss", "SoundBoss"}, {"slot", "SoundSlot"}, {"game_start", "SoundGameStart"},
        {"logo", "SoundLogo"}, {"Roar", ""}, {"explode", ""}, {"", ""}, {"menu", ""},
    };
    for (const auto& row : rows) {
        SoundSystem::PlaySound(row.id);
        const Events events = takeEvents();
        if (row.asset[0] == '\0') {
            EXPECT_TRUE(events.empty()) << row.id;
        } else {
            ASSERT_EQ(events.size(), 1u) << row.id;
            // Compares the beginning alone, because the channel number after the arrow differs
            // from play to play.
            EXPECT_EQ(events[0].rfind(std::string("playSound ") + row.asset + " 0.5 -> ", 0), 0u) << events[0];
        }
        // Opens the slots for the next row. Without it "confirm" would be held back by "select",
        // which uses the same one.
        SoundSystem::Update();
    }
}

TEST_F(SoundSystemTest, OneStartPerGuardSlotBetweenUpdates)
{
    // "select" and "confirm" share a slot, and so do "slot", "boss", "logo" and "game_start"; the
    // first request of a group wins. "roar" and "hurt" have their own, as does each of the three
    // explosion sizes, so these can sound together.
    const struct {
        std::vector<std::string> requests; // within one frame
        Events heard;
    } rows[] = {
        // Ten plain bricks destroyed in one frame.
        {std::vector<std::string>(10, "smallExplosion"), {"SoundSmallExplosion1"}},
        {{"select", "confirm"}, {"SoundConfirm"}},
        {{"logo", "game_start"}, {"SoundLogo"}},
        {{"slot", "boss", "logo", "game_start"}, {"SoundSlot"}},
        {{"roar", "hurt", "roar"}, {"SoundRoar", "SoundHurt"}},
        {{"smallExplosion", "explosion", "explosionBig", "explosion"},
            {"SoundSmallExplosion1", "SoundExplosion1", "SoundBigExplosion1"}},
    };
    for (const auto& row : rows) {
        // A full reset per row also forgets the last variants. The scripted 0.0 can then give
        // variant 1 at the first draw, which the last row needs: its three explosions use up all
        // three draws.
        SoundSystem::Reset();
        SoundSystem::SetBackend(&audio);
        SoundSystem::InitSounds();
        audio.clearEvents();
        draws = {0.0, 0.0, 0.0}; // more than needed; what is left over is dropped below
        for (const std::string& id : row.requests) {
            SoundSystem::PlaySound(id);
        }
        EXPECT_EQ(takePlays(), row.heard) << row.requests.front();
        // Left-over draws would otherwise make TearDown fail.
        draws.clear();
    }
    // The slot opens again at the next Update.
    SoundSystem::PlaySound("logo");
    // The last row used explosion slots alone, so "logo" could start without an Update before it;
    // "game_start" shares its slot and needs this one.
    SoundSystem::Update();
    SoundSystem::PlaySound("game_start");
    EXPECT_EQ(takePlays(), (Events{"SoundLogo", "SoundGameStart"}));
}

TEST_F(SoundSystemTest, ExplosionVariantsFromScriptedDraws)
{
    // The rows fit an index of draw times 2, rounded, for the small and middle explosions, and
    // draw times 1, rounded, for the big one. An index equal to the last is drawn again: after 1,
    // the draws 0.6 and 0.74 give 1.2 and 1.48, both 1 again, and 0.249 gives 0. Each row starts
    // from the variant the previous row of its id left behind, so their order matters.
    const struct {
        const char* id;
        std::vector<double> draws; // taken by one play
        const char* asset;
        int last;
    } rows[] = {
        {"smallExplosion", {0.1}, "SoundSmallExplosion1", 0},
        {"smallExplosion", {0.3}, "SoundSmallExplosion2", 1},
        {"smallExplosion", {0.8}, "SoundSmallExplosion3", 2},
        {"smallExplosion", {0.9, 0.25}, "SoundSmallExplosion2", 1}, // 2 again is drawn anew; 0.5 rounds up to 1
        {"smallExplosion", {0.6, 0.74, 0.249}, "SoundSmallExplosion1", 0},
        {"explosion", {0.75}, "SoundExplosion3", 2},
        {"explosion", {0.99, 0.0}, "SoundExplosion1", 0},
        {"explosionBig", {0.7}, "SoundBigExplosion2", 1},
        {"explosionBig", {0.99, 0.5, 0.49}, "SoundBigExplosion1", 0},
        {"explosionBig", {0.0, 0.5}, "SoundBigExplosion2", 1},
    };
    for (const auto& row : rows) {
        draws.assign(row.draws.begin(), row.draws.end());
        SoundSystem::PlaySound(row.id);
        EXPECT_EQ(takePlays(), Events{row.asset}) << row.id << " after " << row.draws.front();
        EXPECT_TRUE(draws.empty()) << row.id << ": not every draw was taken";
        // Each explosion size remembers its own last variant, so a play of one does not restrict
        // the others.
        const int last = std::string(row.id) == "smallExplosion" ? SoundSystem::lastRandomValue
            : std::string(row.id) == "explosion"                 ? SoundSystem::lastRandomExplosionValue
                                                                 : SoundSystem::lastRandomBigExplosionValue;
        EXPECT_EQ(last, row.last) << row.id;
        // Neighbouring rows use the same id, and its slot must be open again.
        SoundSystem::Update();
    }
}

TEST_F(SoundSystemTest, VariantsNeverRepeatAndBigOnesAlternate)
{
    // Replaces the scripted source with the seeded one: 200 frames need an unknown number of
    // draws, while the fixed seed keeps the run repeatable.
    platform::Random::Seed(7);
    Events small;
    Events big;
    for (int frame = 0; frame < 200; ++frame) {
        SoundSystem::PlaySound("smallExplosion");
        SoundSystem::PlaySound("explosionBig");
        const Events played = takePlays();
        // Both indexes below need this size. The plays come in request order, small first.
        ASSERT_EQ(played.size(), 2u);
        small.push_back(played[0]);
        big.push_back(played[1]);
        SoundSystem::Update();
    }
    for (std::size_t i = 1; i < small.size(); ++i) {
        EXPECT_NE(small[i], small[i - 1]) << "frame " << i;
        // With two variants, no repeat means strict alternation.
        EXPECT_NE(big[i], big[i - 1]) << "frame " << i;
    }
    // All three variants come up, the third one too.
    EXPECT_NE(std::find(small.begin(), small.end(), "SoundSmallExplosion3"), small.end());
}

TEST_F(SoundSystemTest, BlockedPlaysKeepTheLastVariant)
{
    draws = {0.1};
    SoundSystem::PlaySound("smallExplosion");
    EXPECT_EQ(SoundSystem::lastRandomValue, 0);
    SoundSystem::PlaySound("smallExplosion"); // held by its guard: draws nothing
    SoundSystem::Update();
    Utils::SoundOn = false;
    SoundSystem::PlaySound("smallExplosion"); // switched off: draws nothing
    EXPECT_EQ(SoundSystem::lastRandomValue, 0);
    Utils::SoundOn = true;
    draws = {0.1, 0.9}; // variant 0 is still the last one, so it is drawn again
    SoundSystem::PlaySound("smallExplosion");
    // The log spans the whole test, so the two blocked requests would show up here as extra
    // entries. The last play rejects 0.1 as variant 0 and takes 0.9, which is 1.8 rounded to 2.
    EXPECT_EQ(takePlays(), (Events{"SoundSmallExplosion1", "SoundSmallExplosion3"}));
    EXPECT_EQ(SoundSystem::lastRandomValue, 2);
}

TEST_F(SoundSystemTest, StopSoundStopsOnlyAPlayThatFoundAChannel)
{
    SoundSystem::PlaySound("logo");
    ASSERT_EQ(takeEvents(), (Events{"playSound SoundLogo 0.5 -> 1"}));
    SoundSystem::StopSound();
    EXPECT_EQ(takeEvents(), (Events{"stopChannel 1"}));

    // The next play finds no free channel: nothing is remembered, so nothing is stopped,
    // neither the old channel nor "every channel".
    SoundSystem::Update();
    audio.setNoFreeChannel(true);
    SoundSystem::PlaySound("logo");
    EXPECT_EQ(takeEvents(), (Events{"playSound SoundLogo 0.5 -> no channel"}));
    // -1 means that no channel is remembered. The earlier channel number is overwritten by it, so
    // a later stop cannot reach a sound that now uses that channel.
    EXPECT_EQ(SoundSystem::soundChannel, -1);
    SoundSystem::StopSound();
    EXPECT_EQ(takeEvents(), Events{});
    // The failed play still held its slot for the frame.
    audio.setNoFreeChannel(false);
    SoundSystem::PlaySound("game_start");
    EXPECT_EQ(takeEvents(), Events{});
}

TEST_F(SoundSystemTest, StopMusicFadesOverThirteenUpdates)
{
    SoundSystem::PlayMusic("menu");
    ASSERT_EQ(takeEvents(), (Events{"playMusic MusicMenu x10000 0.5"}));
    SoundSystem::StopMusic();
    // The name is forgotten as soon as the fade is requested, not when it ends.
    EXPECT_EQ(SoundSystem::LastMusicName, "");
    EXPECT_TRUE(SoundSystem::stopMusicFlag);
    EXPECT_EQ(takeEvents(), Events{}); // the track goes on until the next Update

    // Each Update takes off 0.04, so twelve of them leave 0.5 - 0.48 = 0.02.
    const char* volumes[] = {"0.46", "0.42", "0.38", "0.34", "0.3", "0.26", "0.22", "0.18", "0.14", "0.1", "0.06", "0.02"};
    for (const char* volume : volumes) {
        SoundSystem::Update();
        EXPECT_EQ(takeEvents(), Events{std::string("setMusicVolume ") + volume});
    }
    // The 13th step would reach -0.02: the volume is clamped at 0 and the track stops.
    SoundSystem::Update();
    EXPECT_EQ(takeEvents(), (Events{"setMusicVolume 0", "stopMusic"}));
    EXPECT_EQ(SoundSystem::musicVolume, 0.0);
    EXPECT_EQ(SoundSystem::_musicTransform, 0.0);
    EXPECT_FALSE(SoundSystem::stopMusicFlag);
    // The flag is down, so a further Update sends nothing and the stop is not repeated.
    SoundSystem::Update();
    EXPECT_EQ(takeEvents(), Events{});
}

TEST_F(SoundSystemTest, ImmediateStopSilencesAtOnce)
{
    SoundSystem::PlayMusic("level2");
    audio.clearEvents();
    SoundSystem::StopMusic(true);
    EXPECT_EQ(takeEvents(), (Events{"setMusicVolume 0", "stopMusic"}));
    EXPECT_EQ(SoundSystem::musicVolume, 0.0);
    // An immediate stop leaves no fade behind for Update to carry on.
    SoundSystem::Update();
    EXPECT_EQ(takeEvents(), Events{});
    EXPECT_FALSE(SoundSystem::stopMusicFlag);
}

TEST_F(SoundSystemTest, PlayMusicOfTheSameTrackGoesOnUnlessForced)
{
    SoundSystem::PlayMusic("menu");
    audio.clearEvents();
    SoundSystem::PlayMusic("menu");
    SoundSystem::PlayMusic("menu", 5); // the integer is ignored, the force flag stays lowered
    EXPECT_EQ(takeEvents(), Events{});
    // The type of the second argument decides its meaning: a bool forces a restart, an int does
    // not, so 1 in place of true would leave the track playing. With the integer given, the force
    // flag comes third.
    SoundSystem::PlayMusic("menu", true);
    EXPECT_EQ(takeEvents(), (Events{"stopMusic", "playMusic MusicMenu x10000 0.5"}));
    SoundSystem::PlayMusic("menu", -1, true);
    EXPECT_EQ(takeEvents(), (Events{"stopMusic", "playMusic MusicMenu x10000 0.5"}));
}

TEST_F(SoundSystemTest, TrackNames)
{
    const struct {
        const char* name;
        const char* asset; // "" when nothing plays
    } rows[] = {
        {"menu", "MusicMenu"}, {"level", "MusicLevel1"}, {"level1", "MusicLevel1"}, {"level2", "MusicLevel2"},
        {"level3", "MusicLevel3"}, {"level4", "MusicLevel4"}, {"level5", ""}, {"Menu", ""},
    };
    for (const auto& row : rows) {
        // Forgets the previous name and takes the volume down after a track that played, so the
        // 0.5 checked below shows that the request itself restored it.
        SoundSystem::StopMusic(true);
        audio.clearEvents();
        SoundSystem::PlayMusic(row.name);
        const Events plays = audio.eventsStartingWith("playMusic ");
        if (row.asset[0] == '\0') {
            EXPECT_TRUE(plays.empty()) << row.name;
        } else {
            EXPECT_EQ(plays, Events{std::string("playMusic ") + row.asset + " x10000 0.5"}) << row.name;
        }
        EXPECT_EQ(SoundSystem::LastMusicName, row.name); // remembered even when it is no track
        EXPECT_EQ(SoundSystem::musicVolume, 0.5);
    }
    audio.clearEvents();
    // "Menu" is still remembered from the last row, so it counts as the same track and not even a
    // stop is sent.
    SoundSystem::PlayMusic("Menu");
    EXPECT_EQ(takeEvents(), Events{});
}

TEST_F(SoundSystemTest, PlayMusicDuringAFadeCutsItAndStartsAtFullVolume)
{
    SoundSystem::PlayMusic("menu");
    SoundSystem::StopMusic();
    for (int i = 0; i < 3; ++i) {
        SoundSystem::Update();
    }
    // Three steps of 0.04 from 0.5; compared with a tolerance because repeated subtraction is not
    // exact.
    EXPECT_NEAR(SoundSystem::musicVolume, 0.38, 1e-12);
    audio.clearEvents();
    SoundSystem::PlayMusic("level3");
    EXPECT_EQ(takeEvents(), (Events{"stopMusic", "playMusic MusicLevel3 x10000 0.5"}));
    EXPECT_FALSE(SoundSystem::stopMusicFlag);
    EXPECT_EQ(SoundSystem::musicVolume, 0.5);
    // Were the old fade still active, this Update would begin to lower the new track.
    SoundSystem::Update();
    EXPECT_EQ(takeEvents(), Events{});

    // The fade forgot the name, so the same track asked for again starts from its beginning.
    SoundSystem::StopMusic();
    SoundSystem::Update();
    audio.clearEvents();
    SoundSystem::PlayMusic("level3");
    EXPECT_EQ(takeEvents(), (Events{"stopMusic", "playMusic MusicLevel3 x10000 0.5"}));
}

TEST_F(SoundSystemTest, PlayLastMusicRestartsOnlyARememberedTrack)
{
    // Into the background and back: the name was kept, the track starts again.
    SoundSystem::PlayMusic("level4");
    // The second argument keeps the name, which a plain stop would forget.
    SoundSystem::StopMusic(true, true);
    audio.clearEvents();
    SoundSystem::PlayLastMusic(true);
    // No stop comes first, as a forced restart of a playing track would send: the immediate stop
    // had already ended it.
    EXPECT_EQ(takeEvents(), (Events{"playMusic MusicLevel4 x10000 0.5"}));
    // Without force, a track that is already playing is left alone.
    SoundSystem::PlayLastMusic();
    EXPECT_EQ(takeEvents(), Events{});

    // After a stop that forgot the name nothing plays.
    SoundSystem::StopMusic();
    audio.clearEvents();
    SoundSystem::PlayLastMusic(true);
    // Looks at starts alone, because a forced request can send a stop even when it has no track to
    // play.
    EXPECT_EQ(audio.eventsStartingWith("playMusic "), Events{});
    EXPECT_EQ(SoundSystem::LastMusicName, "");
}

TEST_F(SoundSystemTest, PlayMusicOfNoNameFadesASilentChannel)
{
    SoundSystem::PlayMusic("menu");
    audio.clearEvents();
    SoundSystem::PlayMusic("", true);
    EXPECT_EQ(takeEvents(), (Events{"stopMusic"}));
    EXPECT_TRUE(SoundSystem::stopMusicFlag);
    EXPECT_EQ(SoundSystem::musicVolume, 0.5);
    // Thirteen steps take the volume from 0.5 to zero, the same count as for an audible fade.
    for (int i = 0; i < 13; ++i) {
        SoundSystem::Update();
    }
    EXPECT_EQ(takeEvents(), Events{}); // nothing plays, so nothing is told to the backend
    EXPECT_FALSE(SoundSystem::stopMusicFlag);
}

TEST_F(SoundSystemTest, SwitchesTurnPlaysOffButNotStops)
{
    Utils::SoundOn = false;
    SoundSystem::PlaySound("roar");
    EXPECT_EQ(takeEvents(), Events{});
    // A request refused by the switch does not occupy its guard slot, so "roar" could still play
    // in this frame once sound is on again.
    EXPECT_FALSE(SoundSystem::sounds[7]);

    SoundSystem::PlayMusic("menu");
    audio.clearEvents();
    Utils::MusicOn = false;
    SoundSystem::PlayMusic("level1");
    SoundSystem::PlayLastMusic(true);
    EXPECT_EQ(takeEvents(), Events{});
    // A refused request leaves the remembered name alone, and the earlier track is still the one
    // that can be resumed.
    EXPECT_EQ(SoundSystem::LastMusicName, "menu");
    SoundSystem::StopMusic(true);
    EXPECT_EQ(takeEvents(), (Events{"setMusicVolume 0", "stopMusic"}));
}

TEST_F(SoundSystemTest, NothingPlaysBeforeInitSounds)
{
    // The reset undoes the loading from SetUp, and InitSounds is deliberately not repeated.
    SoundSystem::Reset();
    SoundSystem::SetBackend(&audio);
    SoundSystem::PlayMusic("menu");
    SoundSystem::PlaySound("roar");
    EXPECT_EQ(takeEvents(), Events{});
    // The request is dropped entirely, so the track is not started later from a remembered name.
    EXPECT_EQ(SoundSystem::LastMusicName, "");
}

TEST_F(SoundSystemTest, WithoutABackendTheBookkeepingStillRuns)
{
    // Detached after loading, so the requests pass the check for loaded sounds and fail just at
    // the backend.
    SoundSystem::SetBackend(nullptr);
    draws = {0.9};
    SoundSystem::PlaySound("explosion");
    // 0.9 times 2 is 1.8, rounded to variant 2: the draw and the guard slot are used although
    // nothing can sound.
    EXPECT_EQ(SoundSystem::lastRandomExplosionValue, 2);
    EXPECT_TRUE(SoundSystem::sounds[4]);
    EXPECT_EQ(SoundSystem::soundChannel, -1);
    SoundSystem::PlayMusic("menu");
    EXPECT_EQ(SoundSystem::LastMusicName, "menu");
    SoundSystem::StopSound();
    SoundSystem::StopMusic();
    SoundSystem::Update();
    // The recorder is no longer attached, so its log stays empty throughout.
    EXPECT_EQ(takeEvents(), Events{});
}

} // namespace
} // namespace quakemor
