/*
 * Turns string ids into backend calls for effects and music. InitSounds loads each listed asset
 * into a name-to-handle map, and until it has run, play requests are dropped. PlaySound looks up
 * an effect row, picks a variant where there are several and raises the row's slot guard, which
 * Update lowers once per frame. Music has one track at a time: PlayMusic replaces it, while
 * StopMusic either cuts it or leaves a flag that makes Update fade it out. All state is static, so
 * every caller shares the same guards, volumes and remembered track.
 */
#include "SoundSystem.h"

#include <algorithm>
#include <string_view>

#include "Utils.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {

// One playable effect. Rows may share a slot, and then the first to start blocks the others until
// the next Update: "select" silences a "confirm" in the same frame, and "boss", "slot",
// "game_start" and "logo" exclude each other.
struct EffectRow {
    std::string_view id;
    int slot;
    std::array<std::string_view, 3> assets; // one asset, or the variants in order
    int* lastVariant;                        // null: a single asset
};

// Every effect the game can ask for; an id not in here plays nothing.
const std::array<EffectRow, 16>& effectTable()
{
    // Slot numbers index `sounds` without a range check, so each must stay below SOUND_SLOTS. Each
    // asset named here must also appear in SoundAssetNames, or its handle is not found and the
    // effect stays silent.
    static const std::array<EffectRow, 16> table{{
        {"back", 1, {"SoundBack"}, nullptr},
        {"select", 2, {"SoundConfirm"}, nullptr},
        {"confirm", 2, {"SoundConfirm"}, nullptr},
        {"smallExplosion", 3, {"SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3"},
            &SoundSystem::lastRandomValue},
        {"explosion", 4, {"SoundExplosion1", "SoundExplosion2", "SoundExplosion3"},
            &SoundSystem::lastRandomExplosionValue},
        {"explosionBig", 5, {"SoundBigExplosion1", "SoundBigExplosion2"}, &SoundSystem::lastRandomBigExplosionValue},
        {"roar", 7, {"SoundRoar"}, nullptr},
        {"hurt", 10, {"SoundHurt"}, nullptr},
        {"bonus", 13, {"SoundBonus"}, nullptr},
        {"defeat", 14, {"SoundDefeat"}, nullptr},
        {"thunder", 15, {"SoundThunder"}, nullptr},
        {"bullet", 16, {"SoundBullet"}, nullptr},
        {"boss", 17, {"SoundBoss"}, nullptr},
        {"slot", 17, {"SoundSlot"}, nullptr},
        {"game_start", 17, {"SoundGameStart"}, nullptr},
        {"logo", 17, {"SoundLogo"}, nullptr},
    }};
    return table;
}

struct MusicRow {
    std::string_view name;
    std::string_view asset;
};

// "level" and "level1" share an asset but remain different names to PlayMusic, so going from one
// to the other restarts the track.
constexpr std::array<MusicRow, 6> MusicTable{{
    {"menu", "MusicMenu"},
    {"level", "MusicLevel1"},
    {"level1", "MusicLevel1"},
    {"level2", "MusicLevel2"},
    {"level3", "MusicLevel3"},
    {"level4", "MusicLevel4"},
}};

constexpr std::array<std::string_view, 20> SoundAssetNames{"SoundLogo", "SoundConfirm", "SoundBack",
    "SoundSmallExplosion1", "SoundSmallExplosion2", "SoundSmallExplosion3", "SoundExplosion1", "SoundExplosion2",
    "SoundExplosion3", "SoundBigExplosion1", "SoundBigExplosion2", "SoundRoar", "SoundSlot", "SoundGameStart",
    "SoundHurt", "SoundBonus", "SoundDefeat", "SoundThunder", "SoundBullet", "SoundBoss"};

constexpr std::array<std::string_view, 5> MusicAssetNames{
    "MusicMenu", "MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4"};

constexpr int MusicLoops = 10000;
constexpr double FadeStep = 0.04;

// The nearest whole number to a uniform draw in [0, range), drawn again while it repeats `last`.
int pickVariant(double range, int last)
{
    // Rounding makes `range` itself the highest result. With range 2, draws below 0.5 give 0,
    // those from 0.5 up to 1.5 give 1 and the rest give 2, so the middle variant is twice as
    // likely as either outer one. With range 1 the repeat rule makes the two variants alternate. A
    // `last` of -1 accepts the first draw.
    int pick = 0;
    do {
        pick = static_cast<int>(platform::roundHalfUp(platform::Random::Next() * range));
    } while (last != -1 && pick == last);
    return pick;
}

} // namespace

std::array<bool, SoundSystem::SOUND_SLOTS> SoundSystem::sounds{};
double SoundSystem::_soundTransform = SOUND_VOLUME;
int SoundSystem::soundChannel = -1;
int SoundSystem::musicChannel = -1;
double SoundSystem::_musicTransform = 0.5;
double SoundSystem::musicVolume = 0.5;
std::string SoundSystem::LastMusicName;
bool SoundSystem::stopMusicFlag = false;
int SoundSystem::lastRandomValue = -1;
int SoundSystem::lastRandomExplosionValue = -1;
int SoundSystem::lastRandomBigExplosionValue = -1;
std::map<std::string, int> SoundSystem::soundAssets;
std::map<std::string, int> SoundSystem::musicAssets;
platform::AudioBackend* SoundSystem::backend_ = nullptr;
bool SoundSystem::initialised_ = false;

// Only stores the pointer. Set it before InitSounds, because the handles are loaded there; with a
// backend set later they stay -1 and nothing is heard until InitSounds runs again.
void SoundSystem::SetBackend(platform::AudioBackend* backend) { backend_ = backend; }

// Afterwards PlaySound and PlayMusic return at once until InitSounds has run again.
void SoundSystem::Reset()
{
    sounds.fill(false);
    _soundTransform = SOUND_VOLUME;
    soundChannel = -1;
    musicChannel = -1;
    _musicTransform = 0.5;
    musicVolume = MUSIC_VOLUME;
    LastMusicName.clear();
    stopMusicFlag = false;
    lastRandomValue = -1;
    lastRandomExplosionValue = -1;
    lastRandomBigExplosionValue = -1;
    soundAssets.clear();
    musicAssets.clear();
    backend_ = nullptr;
    initialised_ = false;
}

void SoundSystem::InitSounds()
{
    if (backend_ != nullptr) {
        backend_->setAmbientMode();
    }
    sounds.fill(false);
    _soundTransform = SOUND_VOLUME;
    soundAssets.clear();
    for (const std::string_view name : SoundAssetNames) {
        // Without a backend the name is still entered, with -1, which PlaySound treats as nothing
        // to play.
        soundAssets[std::string(name)] = backend_ != nullptr ? backend_->loadSound(std::string(name)) : -1;
    }
    _musicTransform = musicVolume;
    musicAssets.clear();
    for (const std::string_view name : MusicAssetNames) {
        musicAssets[std::string(name)] = backend_ != nullptr ? backend_->loadMusic(std::string(name)) : -1;
    }
    // Raised last, once both maps are filled, since this flag is what lets play requests through.
    initialised_ = true;
}

void SoundSystem::Update()
{
    if (stopMusicFlag) {
        // Clamped: the 13th step from 0.5 would otherwise hand the mixer a negative volume.
        setMusicVolume(std::max(0.0, musicVolume - FadeStep));
        // The update that reaches zero also stops the track and ends the fade, so later updates
        // leave the volume alone.
        if (musicVolume <= 0.0) {
            stopMusicFlag = false;
            stopMusicChannel();
        }
    }
    sounds.fill(false);
}

void SoundSystem::PlaySound(const std::string& id)
{
    if (!Utils::SoundOn || !initialised_) {
        return;
    }
    const auto& table = effectTable();
    const auto row = std::find_if(table.begin(), table.end(), [&id](const EffectRow& effect) { return effect.id == id; });
    // An unknown id must leave before the slot is read, as there is no row to read it from.
    if (row == table.end() || sounds[static_cast<std::size_t>(row->slot)]) {
        return;
    }
    std::string_view asset = row->assets[0];
    if (row->lastVariant != nullptr) {
        // The range is the highest variant index: 2 for three assets, 1 for two, so a two-variant
        // row such as "explosionBig" does not reach its unused third entry.
        const bool threeVariants = !row->assets[2].empty();
        const int pick = pickVariant(threeVariants ? 2.0 : 1.0, *row->lastVariant);
        *row->lastVariant = pick;
        asset = row->assets[static_cast<std::size_t>(pick)];
    }
    const auto handle = soundAssets.find(std::string(asset));
    // A play that finds no free channel leaves none remembered: a later StopSound must not
    // reach some other channel.
    soundChannel = -1;
    if (backend_ != nullptr && handle != soundAssets.end() && handle->second >= 0) {
        soundChannel = backend_->playSound(handle->second, _soundTransform);
    }
    // Raised even if no channel was free or no backend is set, so a repeat in this frame is not
    // tried again.
    sounds[static_cast<std::size_t>(row->slot)] = true;
}

void SoundSystem::StopSound()
{
    // Only the channel of the latest effect is known here; effects started earlier play on.
    if (soundChannel < 0) {
        return;
    }
    if (backend_ != nullptr) {
        backend_->stopChannel(soundChannel);
    }
}

void SoundSystem::PlayMusic(const std::string& name, bool force)
{
    // Asking again for the remembered track leaves it playing without a restart; `force` overrides
    // this. With music off the request is dropped and its name is not remembered.
    if (!initialised_ || !Utils::MusicOn || (name == LastMusicName && !force)) {
        return;
    }
    // Cancels a running fade, which would otherwise keep lowering the new track's volume in
    // Update.
    stopMusicFlag = false;
    stopMusicChannel();
    if (name.empty()) {
        StopMusic();
    }
    // A fade or an immediate stop may have left the volume as low as 0, so it returns to full
    // before the new track starts.
    musicVolume = MUSIC_VOLUME;
    _musicTransform = musicVolume;
    // Stored before the lookup, so a name without a table row is remembered too, although nothing
    // plays for it.
    LastMusicName = name;
    const auto row = std::find_if(
        MusicTable.begin(), MusicTable.end(), [&name](const MusicRow& track) { return track.name == name; });
    if (row == MusicTable.end()) {
        return;
    }
    const auto handle = musicAssets.find(std::string(row->asset));
    if (backend_ != nullptr && handle != musicAssets.end() && handle->second >= 0) {
        backend_->playMusic(handle->second, MusicLoops, musicVolume);
        // Holds the asset handle, not a mixer channel; the code here only tests whether it is
        // negative.
        musicChannel = handle->second;
    }
}

// An int as second argument selects this overload, while a bool selects the shorter one and acts
// as `force`.
void SoundSystem::PlayMusic(const std::string& name, int /*unused*/, bool force) { PlayMusic(name, force); }

void SoundSystem::StopMusic(bool immediate, bool keepName)
{
    if (!keepName) {
        // The name goes at once, even if the track is still fading, so a request for the same
        // track during the fade restarts it at full volume.
        LastMusicName.clear();
    }
    stopMusicFlag = true;
    if (immediate) {
        // Must precede stopMusicChannel: the volume reaches the backend only while musicChannel is
        // not negative. The fade flag stays up and the next Update clears it.
        setMusicVolume(0.0);
        stopMusicChannel();
    }
}

// Without `force` this does nothing, because the name always equals the remembered one. The
// argument refers to LastMusicName itself, so PlayMusic must not clear a non-empty name before its
// lookup.
void SoundSystem::PlayLastMusic(bool force) { PlayMusic(LastMusicName, force); }

void SoundSystem::setMusicVolume(double volume)
{
    musicVolume = volume;
    _musicTransform = volume;
    if (backend_ != nullptr && musicChannel >= 0) {
        backend_->setMusicVolume(volume);
    }
}

void SoundSystem::stopMusicChannel()
{
    // The backend is told only if a track is on, so calling this twice stops the music once.
    if (backend_ != nullptr && musicChannel >= 0) {
        backend_->stopMusic();
    }
    musicChannel = -1;
}

} // namespace quakemor
