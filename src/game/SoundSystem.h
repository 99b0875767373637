#pragma once

#include <array>
#include <map>
#include <string>

namespace quakemor {

namespace platform {
class AudioBackend;
}

// The game's one sound service: effects by string id, limited to one start per guard slot
// per frame, and five looping music tracks by name with a 13-frame fade-out.
class SoundSystem {
public:
    static constexpr int SOUND_SLOTS = 20;

    static std::array<bool, SOUND_SLOTS> sounds; ///< raised: an effect of this slot started since the last Update
    static constexpr double SOUND_VOLUME = 0.5;  ///< every effect's volume
    static double _soundTransform;               ///< the effects' volume
    static int soundChannel;                     ///< channel of the effect started last; -1 none
    static int musicChannel;                     ///< the track that plays; -1 none
    static double _musicTransform;               ///< the music's volume, kept equal to musicVolume
    static constexpr double MUSIC_VOLUME = 0.5;
    static double musicVolume;
    static std::string LastMusicName;            ///< "" when no track is remembered
    static bool stopMusicFlag;                   ///< a fade-out runs
    static int lastRandomValue;                  ///< last variant of "smallExplosion"; -1 none yet
    static int lastRandomExplosionValue;         ///< of "explosion"
    static int lastRandomBigExplosionValue;      ///< of "explosionBig"

    // The loaded assets by class name ("SoundRoar", "MusicMenu"): backend handles, -1 unknown.
    static std::map<std::string, int> soundAssets;
    static std::map<std::string, int> musicAssets;

    static void InitSounds();
    static void Update();
    static void PlaySound(const std::string& id);
    static void StopSound();
    static void PlayMusic(const std::string& name, bool force = false);
    // The integer has no effect; callers pass it in one place of the game.
    static void PlayMusic(const std::string& name, int unused, bool force = false);
    static void StopMusic(bool immediate = false, bool keepName = false);
    static void PlayLastMusic(bool force = false);

    // Where sound goes; not owned. Without a backend nothing is heard, the bookkeeping runs as ever.
    static void SetBackend(platform::AudioBackend* backend);
    // Every field back to its value before InitSounds, the backend dropped (tests).
    static void Reset();

private:
    static void setMusicVolume(double volume);
    static void stopMusicChannel();

    static platform::AudioBackend* backend_;
    static bool initialised_;
};

} // namespace quakemor
