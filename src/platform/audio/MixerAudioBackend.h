#pragma once

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/EffectSpec.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/PcmBuffer.h"

struct Mix_Chunk;

namespace quakemor::platform {

// Sound through SDL2_mixer at 44100 Hz stereo. Opening starts synthesising every effect at
// once on their own threads, so loading them costs about as long as the longest one. Music
// tracks are synthesised on one background thread, in the order they are loaded (the track
// asked for first), so start-up never waits for them: a track asked for before it is ready
// starts, from its beginning, the moment it is.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 16; // one of them kept for the music

    // nullptr when no audio device opens. The sound data in `dir` (assets/audio, or the asset
    // folder holding it) is read here; a broken file throws SoundDataError.
    [[nodiscard]] static std::unique_ptr<AudioBackend> Open(const std::string& dir);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int loadSound(const std::string& assetName) override;
    int loadMusic(const std::string& assetName) override;
    int playSound(int sound, double volume) override;
    void stopChannel(int channel) override;
    void playMusic(int music, int loops, double volume) override;
    void setMusicVolume(double volume) override;
    void stopMusic() override;

    // Whether this play of an effect is still heard, and whether any track is heard.
    bool isPlaying(int channel) const;
    bool isMusicPlaying() const;

private:
    struct Track {
        MusicSpec spec;
        bool loaded = false;
        bool rendered = false;
        Mix_Chunk* chunk = nullptr; // null after rendering when the mixer refused it
    };

    MixerAudioBackend(std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks);
    void renderTracks();
    void startMusicLocked(int music);

    std::map<std::string, std::future<PcmBuffer>> renderedEffects_; // taken when loaded
    std::vector<std::string> soundNames_;
    std::vector<Mix_Chunk*> sounds_;
    std::vector<int> channelPlays_; // per mixer channel: the id of the play it was last given
    int lastPlay_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Track> tracks_;
    std::vector<int> loadOrder_;
    int pendingMusic_ = -1; // asked for, waiting for its rendering
    int pendingLoops_ = 1;
    double musicVolume_ = 1.0;
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

} // namespace quakemor::platform
