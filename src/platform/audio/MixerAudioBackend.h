#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/EffectSpec.h"
#include "platform/audio/FrameQueue.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/UnknownAssetLog.h"

struct Mix_Chunk;

namespace quakemor::platform {

class MusicStream;

// Sound through SDL2_mixer at 44100 Hz stereo. Opening starts synthesising every effect at
// once on their own threads, so loading them costs about as long as the longest one. Music is
// synthesised as it plays, on one background thread, a fraction of a second ahead of the
// device: only its level is learnt beforehand, in one silent pass per track, in the order the
// tracks are loaded (the track asked for first). A track asked for before its level is known
// starts, from its beginning, the moment it is. The final mix runs through a soft limiter.
// Should synthesis ever fail (out of memory), the game goes on without sound and one trace
// line says why.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 15; // for effects; the music streams beside them

    // nullptr when no audio device opens. The sound data in `dir` (assets/audio, or the asset
    // folder holding it) is read here; a broken file throws SoundDataError.
    [[nodiscard]] static std::unique_ptr<AudioBackend> Open(const std::string& dir);
    // The same over sound data already read.
    [[nodiscard]] static std::unique_ptr<AudioBackend> Open(
        std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks);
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
        std::optional<float> loudest; // the plain mix's loudest sample, once measured
    };

    MixerAudioBackend(std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks,
        UnknownAssetLog unknown);
    static std::unique_ptr<AudioBackend> OpenDevice(
        std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks, UnknownAssetLog unknown);
    static void MixMusic(void* self, std::uint8_t* stream, int bytes);
    static void LimitMix(void* self, std::uint8_t* stream, int bytes);
    void renderTracks();
    bool renderStep();
    void fail(const std::string& what);
    // On the game's thread: the one trace line of a failure, and silence from then on.
    bool silenced();
    void applyMusicGainLocked();

    std::map<std::string, std::future<PcmBuffer>> renderedEffects_; // taken when loaded
    std::vector<std::string> soundNames_;
    std::vector<Mix_Chunk*> sounds_;
    std::vector<int> channelPlays_; // per mixer channel: the id of the play it was last given
    int lastPlay_ = -1;
    UnknownAssetLog unknown_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Track> tracks_;
    std::vector<int> loadOrder_;
    int playing_ = -1;           // the track asked for, until stopped or its loops run out
    std::uint64_t framesLeft_ = 0; // of its loops, still to be synthesised
    unsigned playRequest_ = 0;   // counts requests, so the worker drops a stream that is no longer wanted
    double musicVolume_ = 1.0;
    std::atomic<float> musicGain_{0.0f}; // read by the device's callback
    FrameQueue queue_;
    SoftLimiter limiter_;
    std::atomic<bool> closing_{false};
    std::atomic<bool> failed_{false};
    std::string failure_;
    bool failureReported_ = false;
    std::thread worker_;

    // The worker's own: the stream that plays and the measuring pass under way.
    std::unique_ptr<MusicStream> stream_;
    unsigned streamRequest_ = 0;
    std::unique_ptr<MusicStream> measuring_;
    int measuringTrack_ = -1;
    std::size_t measuredFrames_ = 0;
    float measuredLoudest_ = 0.0f;
    std::vector<float> scratchLeft_;
    std::vector<float> scratchRight_;
};

} // namespace quakemor::platform
