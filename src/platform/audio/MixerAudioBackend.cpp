/*
 * Plays effects as mixer chunks and music as a stream that a worker thread synthesises into queue_
 * while the device's callback drains it. The game's thread states what it wants in playing_,
 * framesLeft_ and playRequest_ under mutex_, and the worker picks that up one block at a time. The
 * callbacks never take mutex_, only the queue's own short lock and an atomic gain, so mixer calls
 * can be made with mutex_ held. A failure on either thread is recorded by fail and reported later
 * by silenced on the game's thread.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/audio/MusicStream.h"
#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {
// Every source enters the mix this much quieter and the limiter gives it back, so a pile of
// loud effects over the music is rounded off by the limiter instead of clipped by the mixer.
constexpr float Headroom = 0.25f;
constexpr std::size_t QueueFrames = 4 * MusicStream::BlockFrames; // about a third of a second

// The result is a whole step from 0 to MIX_MAX_VOLUME (128). An effect at volume 0.5 arrives here
// as 0.125 after Headroom and gets 16.
int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// The mixer converts a WAV image to the device's format, whatever the device agreed to.
Mix_Chunk* toChunk(const PcmBuffer& pcm)
{
    if (pcm.samples.empty()) {
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = WavFile::Encode(pcm);
    // The mixer converts into a buffer of its own, so wav need only live until this call returns;
    // the 1 makes it close the reader too.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

std::uint64_t loopFrames(const MusicSpec& spec)
{
    // Rounds up just as MusicStream does for its loop, so a count of loops ends exactly on a loop
    // boundary. Negative lengths become 0 before the cast to unsigned.
    return static_cast<std::uint64_t>(std::max(0.0, std::ceil(spec.loopSeconds * MixerAudioBackend::SampleRate)));
}
} // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::Open(const std::string& dir)
{
    const std::filesystem::path audio = SoundDataReader::AudioFolder(dir);
    auto effects = SoundDataReader::ReadEffects(audio / "effects.json");
    std::vector<MusicSpec> tracks;
    for (const std::string& name : SoundDataReader::MusicNames(audio / "music")) {
        tracks.push_back(SoundDataReader::ReadMusic(audio / "music" / (name + ".json")));
    }
    return OpenDevice(std::move(effects), std::move(tracks),
        UnknownAssetLog((audio / "effects.json").string(), (audio / "music").string()));
}

std::unique_ptr<AudioBackend> MixerAudioBackend::Open(
    std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks)
{
    return OpenDevice(std::move(effects), std::move(tracks), UnknownAssetLog("the effects given", "the tracks given"));
}

std::unique_ptr<AudioBackend> MixerAudioBackend::OpenDevice(
    std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks, UnknownAssetLog unknown)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    // Float samples at our own rate: SDL converts for the device, and the mix keeps its headroom.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        // Undoes the successful init above, since no backend exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(
        new MixerAudioBackend(std::move(effects), std::move(tracks), std::move(unknown)));
    // The callbacks may run on the audio thread as soon as they are hooked, so this waits until
    // the queue and limiter are built. They keep a raw pointer, which the destructor must unhook.
    Mix_HookMusic(&MixerAudioBackend::MixMusic, backend.get());
    Mix_SetPostMix(&MixerAudioBackend::LimitMix, backend.get());
    return backend;
}

MixerAudioBackend::MixerAudioBackend(
    std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks, UnknownAssetLog unknown)
    : unknown_(std::move(unknown)),
      queue_(QueueFrames),
      limiter_(SampleRate),
      scratchLeft_(MusicStream::BlockFrames),
      scratchRight_(MusicStream::BlockFrames)
{
    for (auto& [name, effect] : effects) {
        // The spec is moved into the task, so it does not depend on the map passed in. A future
        // from std::async waits for its task when destroyed, so closing early still waits for
        // effects that are being rendered.
        renderedEffects_[name] = std::async(std::launch::async,
            [spec = std::move(effect)] { return Synth(SampleRate).renderEffect(spec); });
    }
    Mix_AllocateChannels(Channels);
    // -1 marks a channel that has had no play; ids handed out are 0 or more, so it matches none.
    channelPlays_.assign(Channels, -1);
    for (MusicSpec& spec : tracks) {
        tracks_.push_back(Track{std::move(spec)});
    }
    // Started last, because the worker reads the tracks and scratch buffers at once.
    worker_ = std::thread([this] { renderTracks(); });
}

// The order matters: the worker is joined before anything it uses goes away, the callbacks are
// unhooked before the queue and limiter are destroyed, and channels are halted before their chunks
// are freed.
MixerAudioBackend::~MixerAudioBackend()
{
    closing_ = true;
    wake_.notify_all();
    worker_.join();
    // Reports a failure that no call on the game's thread has noticed yet.
    silenced();
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : sounds_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Called from the worker or the game's thread, and never with mutex_ held, as it locks it here.
// Only the first failure is kept. Setting playing_ to -1 also makes the worker throw away a block
// it is still rendering.
void MixerAudioBackend::fail(const std::string& what)
{
    const std::lock_guard lock(mutex_);
    if (!failed_) {
        failure_ = what;
        failed_ = true;
    }
    musicGain_ = 0.0f;
    playing_ = -1;
    queue_.clear();
}

bool MixerAudioBackend::silenced()
{
    // The atomic flag keeps the usual case free of locking; failure_ itself is read only under the
    // mutex.
    if (!failed_) {
        return false;
    }
    std::string line;
    {
        const std::lock_guard lock(mutex_);
        if (!failureReported_) {
            failureReported_ = true;
            line = failure_;
        }
    }
    // The line is non-empty only on the first call after a failure, so the trace is written once,
    // outside the lock.
    if (!line.empty()) {
        Trace("sound: " + line + "; the game goes on without sound");
        Mix_HaltChannel(-1);
    }
    return true;
}

int MixerAudioBackend::loadSound(const std::string& assetName)
{
    if (silenced()) {
        return -1;
    }
    const auto known = std::find(soundNames_.begin(), soundNames_.end(), assetName);
    if (known != soundNames_.end()) {
        // soundNames_ and sounds_ grow together, so the position of a name is also its sound's id.
        return static_cast<int>(known - soundNames_.begin());
    }
    const auto rendered = renderedEffects_.find(assetName);
    if (rendered == renderedEffects_.end()) {
        unknown_.effect(assetName);
        return -1;
    }
    // get() below uses the future up. An effect the mixer refused therefore ends here on a second
    // attempt, without another trace.
    if (!rendered->second.valid()) {
        return -1;
    }
    Mix_Chunk* chunk = nullptr;
    try {
        // Waits if the effect is still being synthesised, and rethrows here whatever its task
        // threw.
        chunk = toChunk(rendered->second.get());
    } catch (const std::exception& error) {
        fail("effect " + assetName + " cannot be synthesised: " + error.what());
        silenced();
        return -1;
    }
    if (chunk == nullptr) {
        Trace("sound " + assetName + ": the mixer refused it: " + Mix_GetError());
        return -1;
    }
    soundNames_.push_back(assetName);
    sounds_.push_back(chunk);
    return static_cast<int>(sounds_.size()) - 1;
}

int MixerAudioBackend::loadMusic(const std::string& assetName)
{
    if (silenced()) {
        return -1;
    }
    // The worker reads loadOrder_ and the measured levels under the same mutex. Asking again for a
    // loaded track returns the same index without queueing a second measurement.
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].spec.name == assetName) {
            if (!tracks_[i].loaded) {
                tracks_[i].loaded = true;
                loadOrder_.push_back(static_cast<int>(i));
                wake_.notify_all();
            }
            return static_cast<int>(i);
        }
    }
    unknown_.track(assetName);
    return -1;
}

int MixerAudioBackend::playSound(int sound, double volume)
{
    if (silenced() || sound < 0 || sound >= static_cast<int>(sounds_.size())) {
        return -1;
    }
    const std::lock_guard lock(mutex_);
    Mix_Chunk* chunk = sounds_[static_cast<std::size_t>(sound)];
    // The volume belongs to the chunk, which all plays of this sound share, so the newest volume
    // also applies to those still sounding.
    Mix_VolumeChunk(chunk, mixerVolume(volume * Headroom));
    // -1 asks for the first free channel. With all of them busy the call fails and the new effect
    // is dropped; running ones are not cut off.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= Channels) {
        return -1;
    }
    // Mixer channels are reused; the id names this play, so a late stop cannot cut a newer sound.
    lastPlay_ = lastPlay_ == INT_MAX ? 0 : lastPlay_ + 1;
    channelPlays_[static_cast<std::size_t>(channel)] = lastPlay_;
    return lastPlay_;
}

void MixerAudioBackend::stopChannel(int channel)
{
    if (channel < 0) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // If play 7 had channel 3 and play 12 has since taken it, the entry now reads 12, so stopping
    // 7 finds nothing and leaves 12 alone.
    const auto found = std::find(channelPlays_.begin(), channelPlays_.end(), channel);
    if (found != channelPlays_.end()) {
        Mix_HaltChannel(static_cast<int>(found - channelPlays_.begin()));
        *found = -1;
    }
}

bool MixerAudioBackend::isPlaying(int channel) const
{
    if (channel < 0) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    const auto found = std::find(channelPlays_.begin(), channelPlays_.end(), channel);
    // The id stays in the table after a sound ends by itself, so the mixer must also say whether
    // the channel is active.
    return found != channelPlays_.end() && Mix_Playing(static_cast<int>(found - channelPlays_.begin())) != 0;
}

void MixerAudioBackend::playMusic(int music, int loops, double volume)
{
    if (silenced()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // Counted even when the index turns out to be unusable, so such a call still stops the current
    // track. Asking for the same track again gives a new number too, which makes it start over.
    ++playRequest_;
    playing_ = -1;
    queue_.clear();
    if (music < 0 || music >= static_cast<int>(tracks_.size()) || !tracks_[static_cast<std::size_t>(music)].loaded) {
        return;
    }
    musicVolume_ = volume;
    applyMusicGainLocked();
    playing_ = music;
    // Zero or negative loops mean one pass. A 10 s loop played twice gives 2 * 441000 = 882000
    // frames.
    framesLeft_ = static_cast<std::uint64_t>(std::max(loops, 1)) * loopFrames(tracks_[static_cast<std::size_t>(music)].spec);
    wake_.notify_all();
}

// The caller must hold mutex_, which guards musicVolume_; the product goes into an atomic because
// the callback reads it without that lock.
void MixerAudioBackend::applyMusicGainLocked()
{
    musicGain_ = static_cast<float>(std::clamp(musicVolume_, 0.0, 1.0)) * Headroom;
}

void MixerAudioBackend::setMusicVolume(double volume)
{
    if (silenced()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    musicVolume_ = volume;
    applyMusicGainLocked();
}

void MixerAudioBackend::stopMusic()
{
    const std::lock_guard lock(mutex_);
    // The new number makes the worker discard a block it is rendering now, which would otherwise
    // land in the queue just cleared.
    ++playRequest_;
    playing_ = -1;
    queue_.clear();
}

bool MixerAudioBackend::isMusicPlaying() const
{
    const std::lock_guard lock(mutex_);
    // False while a requested track still waits for its level, and again once its last frame is
    // queued.
    return !failed_ && playing_ >= 0 && tracks_[static_cast<std::size_t>(playing_)].loudest.has_value();
}

// Runs on the audio thread. Frames the queue cannot supply become silence, so a late worker causes
// a gap rather than a wait.
void MixerAudioBackend::MixMusic(void* self, std::uint8_t* stream, int bytes)
{
    auto* backend = static_cast<MixerAudioBackend*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    const std::size_t given = backend->queue_.pop(out, frames);
    std::fill(out + given * 2, out + frames * 2, 0.0f);
    // Applied as frames leave the queue, so a volume change does not have to wait for those
    // already queued.
    const float gain = backend->musicGain_;
    for (std::size_t i = 0; i < given * 2; ++i) {
        out[i] *= gain;
    }
    backend->wake_.notify_one();
}

void MixerAudioBackend::LimitMix(void* self, std::uint8_t* stream, int bytes)
{
    auto* backend = static_cast<MixerAudioBackend*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    for (std::size_t i = 0; i < count; ++i) {
        // Undoes Headroom: two full-scale effects sum to 0.5 in the mixer and reach the limiter as
        // 2.0.
        samples[i] /= Headroom;
    }
    backend->limiter_.process(samples, count / 2, 2);
}

void MixerAudioBackend::renderTracks()
{
    try {
        while (!closing_) {
            if (!renderStep()) {
                std::unique_lock lock(mutex_);
                // Notifications are sent without regard to whether the worker is already waiting,
                // so one can be missed; the timeout limits that delay to about 20 ms.
                wake_.wait_for(lock, std::chrono::milliseconds(20));
            }
        }
    } catch (const std::exception& error) {
        fail(std::string("music cannot be synthesised: ") + error.what());
    }
    // The streams are released on the thread that owns them, after a normal close and after a
    // failure alike.
    stream_.reset();
    measuring_.reset();
}

// Does at most one block of work and returns true if there may be more, false if the worker should
// wait. Filling the queue for the playing track comes first; measuring uses the time left over, so
// a new request is noticed after a block at most.
bool MixerAudioBackend::renderStep()
{
    int wanted = -1;
    unsigned request = 0;
    std::optional<float> level;
    int toMeasure = -1;
    {
        const std::lock_guard lock(mutex_);
        if (failed_) {
            return false;
        }
        wanted = playing_;
        request = playRequest_;
        if (wanted >= 0) {
            level = tracks_[static_cast<std::size_t>(wanted)].loudest;
        }
        if (wanted >= 0 && !level) {
            // A track that is wanted but not measured goes ahead of the load order, since it
            // cannot start without its level.
            toMeasure = wanted;
        }
        for (std::size_t i = 0; toMeasure < 0 && i < loadOrder_.size(); ++i) {
            if (!tracks_[static_cast<std::size_t>(loadOrder_[i])].loudest) {
                toMeasure = loadOrder_[i];
            }
        }
    }
    // Tracks never change once read, so their specs are read without the lock.
    std::vector<float>& left = scratchLeft_;
    std::vector<float>& right = scratchRight_;
    if (level) {
        if (!stream_ || streamRequest_ != request) {
            // The old stream is freed before the new one is built, so the two never hold their
            // buffers at once.
            stream_.reset();
            stream_ = std::make_unique<MusicStream>(tracks_[static_cast<std::size_t>(wanted)].spec, SampleRate);
            stream_->setLoudest(*level);
            streamRequest_ = request;
        }
        // Only this thread pushes, so the room found here can grow but not shrink before the push.
        if (queue_.room() >= MusicStream::BlockFrames) {
            std::size_t frames = MusicStream::BlockFrames;
            {
                const std::lock_guard lock(mutex_);
                // Cuts the last block to what the loops still need.
                frames = static_cast<std::size_t>(std::min<std::uint64_t>(frames, framesLeft_));
            }
            stream_->render(left.data(), right.data(), frames);
            const std::lock_guard lock(mutex_);
            // Rendering ran without the lock, so the request may have changed meanwhile. The block
            // is then dropped, and framesLeft_ is left alone because it may belong to the newer
            // request.
            if (playRequest_ == request && playing_ >= 0) {
                queue_.push(left.data(), right.data(), frames);
                framesLeft_ -= frames;
                if (framesLeft_ == 0) {
                    playing_ = -1; // its loops are all played; what is queued still sounds
                }
            }
            return true;
        }
    }
    if (toMeasure < 0) {
        return false;
    }
    // Turning to another track drops a half-finished pass, which starts again from zero when its
    // turn returns.
    if (measuringTrack_ != toMeasure) {
        measuring_.reset();
        measuring_ = std::make_unique<MusicStream>(tracks_[static_cast<std::size_t>(toMeasure)].spec, SampleRate);
        measuringTrack_ = toMeasure;
        measuredFrames_ = 0;
        measuredLoudest_ = 0.0f;
    }
    const std::size_t frames = std::min(MusicStream::BlockFrames, measuring_->loopFrames() - measuredFrames_);
    // No loudest level was set on this stream, so the peak is that of the mix as rendered.
    measuring_->render(left.data(), right.data(), frames);
    for (std::size_t i = 0; i < frames; ++i) {
        measuredLoudest_ = std::max({measuredLoudest_, std::abs(left[i]), std::abs(right[i])});
    }
    measuredFrames_ += frames;
    if (measuredFrames_ >= measuring_->loopFrames()) {
        const std::lock_guard lock(mutex_);
        // Publishing the level under the lock is what lets a waiting track start on a later step.
        tracks_[static_cast<std::size_t>(toMeasure)].loudest = measuredLoudest_;
        measuring_.reset();
        measuringTrack_ = -1;
    }
    return true;
}

} // namespace quakemor::platform
