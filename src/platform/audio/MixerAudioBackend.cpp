#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

namespace quakemor::platform {

namespace {
constexpr int MusicChannel = 0; // reserved: effects never take it

int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// The mixer converts a WAV image to the device's format, whatever the device agreed to.
Mix_Chunk* toChunk(const PcmBuffer& pcm)
{
    if (pcm.samples.empty()) {
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = WavFile::Encode(pcm);
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}
} // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::Open(const std::string& dir)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    try {
        const std::filesystem::path audio = SoundDataReader::AudioFolder(dir);
        auto effects = SoundDataReader::ReadEffects(audio / "effects.json");
        std::vector<MusicSpec> tracks;
        for (const std::string& name : SoundDataReader::MusicNames(audio / "music")) {
            tracks.push_back(SoundDataReader::ReadMusic(audio / "music" / (name + ".json")));
        }
        return std::unique_ptr<AudioBackend>(new MixerAudioBackend(std::move(effects), std::move(tracks)));
    } catch (...) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw;
    }
}

MixerAudioBackend::MixerAudioBackend(std::map<std::string, EffectSpec> effects, std::vector<MusicSpec> tracks)
{
    for (auto& [name, effect] : effects) {
        renderedEffects_[name] = std::async(std::launch::async,
            [spec = std::move(effect)] { return Synth(SampleRate).renderEffect(spec); });
    }
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(1);
    channelPlays_.assign(Channels, -1);
    for (MusicSpec& spec : tracks) {
        tracks_.push_back(Track{std::move(spec)});
    }
    worker_ = std::thread([this] { renderTracks(); });
}

MixerAudioBackend::~MixerAudioBackend()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    worker_.join();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : sounds_) {
        Mix_FreeChunk(chunk);
    }
    for (Track& track : tracks_) {
        Mix_FreeChunk(track.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::loadSound(const std::string& assetName)
{
    const auto known = std::find(soundNames_.begin(), soundNames_.end(), assetName);
    if (known != soundNames_.end()) {
        return static_cast<int>(known - soundNames_.begin());
    }
    const auto rendered = renderedEffects_.find(assetName);
    if (rendered == renderedEffects_.end() || !rendered->second.valid()) {
        return -1;
    }
    Mix_Chunk* chunk = toChunk(rendered->second.get());
    if (chunk == nullptr) {
        std::fprintf(stderr, "sound %s: the mixer refused it: %s\n", assetName.c_str(), Mix_GetError());
        return -1;
    }
    soundNames_.push_back(assetName);
    sounds_.push_back(chunk);
    return static_cast<int>(sounds_.size()) - 1;
}

int MixerAudioBackend::loadMusic(const std::string& assetName)
{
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
    return -1;
}

int MixerAudioBackend::playSound(int sound, double volume)
{
    if (sound < 0 || sound >= static_cast<int>(sounds_.size())) {
        return -1;
    }
    const std::lock_guard lock(mutex_);
    Mix_Chunk* chunk = sounds_[static_cast<std::size_t>(sound)];
    Mix_VolumeChunk(chunk, mixerVolume(volume));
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
    return found != channelPlays_.end() && Mix_Playing(static_cast<int>(found - channelPlays_.begin())) != 0;
}

void MixerAudioBackend::playMusic(int music, int loops, double volume)
{
    const std::lock_guard lock(mutex_);
    Mix_HaltChannel(MusicChannel);
    pendingMusic_ = -1;
    if (music < 0 || music >= static_cast<int>(tracks_.size()) || !tracks_[static_cast<std::size_t>(music)].loaded) {
        return;
    }
    musicVolume_ = volume;
    pendingLoops_ = std::max(loops, 1);
    if (tracks_[static_cast<std::size_t>(music)].rendered) {
        startMusicLocked(music);
    } else {
        pendingMusic_ = music; // the worker renders it next and starts it
        wake_.notify_all();
    }
}

void MixerAudioBackend::startMusicLocked(int music)
{
    Mix_Chunk* chunk = tracks_[static_cast<std::size_t>(music)].chunk;
    if (chunk == nullptr) {
        return;
    }
    Mix_Volume(MusicChannel, mixerVolume(musicVolume_));
    Mix_PlayChannel(MusicChannel, chunk, pendingLoops_ - 1);
}

void MixerAudioBackend::setMusicVolume(double volume)
{
    const std::lock_guard lock(mutex_);
    musicVolume_ = volume;
    Mix_Volume(MusicChannel, mixerVolume(volume));
}

void MixerAudioBackend::stopMusic()
{
    const std::lock_guard lock(mutex_);
    pendingMusic_ = -1;
    Mix_HaltChannel(MusicChannel);
}

bool MixerAudioBackend::isMusicPlaying() const
{
    const std::lock_guard lock(mutex_);
    return Mix_Playing(MusicChannel) != 0;
}

void MixerAudioBackend::renderTracks()
{
    const Synth synth(SampleRate);
    for (;;) {
        int next = -1;
        MusicSpec spec;
        {
            std::unique_lock lock(mutex_);
            const auto waiting = [this] {
                return std::find_if(loadOrder_.begin(), loadOrder_.end(),
                    [this](int index) { return !tracks_[static_cast<std::size_t>(index)].rendered; });
            };
            wake_.wait(lock, [&] { return closing_ || waiting() != loadOrder_.end(); });
            if (closing_) {
                return;
            }
            const bool pendingWaits = pendingMusic_ >= 0 && !tracks_[static_cast<std::size_t>(pendingMusic_)].rendered;
            next = pendingWaits ? pendingMusic_ : *waiting();
            spec = tracks_[static_cast<std::size_t>(next)].spec;
        }
        Mix_Chunk* chunk = toChunk(synth.renderMusic(spec, &closing_));
        const std::lock_guard lock(mutex_);
        if (closing_) {
            Mix_FreeChunk(chunk);
            return;
        }
        Track& track = tracks_[static_cast<std::size_t>(next)];
        track.chunk = chunk;
        track.rendered = true;
        if (track.chunk == nullptr) {
            std::fprintf(stderr, "music %s: the mixer refused it: %s\n", spec.name.c_str(), Mix_GetError());
        }
        if (pendingMusic_ == next) {
            pendingMusic_ = -1;
            startMusicLocked(next);
        }
    }
}

} // namespace quakemor::platform
