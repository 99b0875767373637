/*
 * Answers the audio calls with handles and channel numbers alone. A name list decides which assets
 * exist, and a handle is a position in that list. The list either grows with each new name or is
 * fixed at construction, and playSound checks handles against it. The calls for music playback and
 * for stopping do nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "platform/audio/SoundDataReader.h"

namespace quakemor::platform {

namespace {
std::vector<std::string> effectNames(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& [name, effect] : SoundDataReader::ReadEffects(SoundDataReader::AudioFolder(dir) / "effects.json")) {
        names.push_back(name);
    }
    return names;
}

// With `learn` a new name is appended and gets the next position; without it the list stays fixed
// and a new name gives -1.
int indexOf(std::vector<std::string>& names, const std::string& name, bool learn)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    if (!learn) {
        return -1;
    }
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}
} // namespace

SilentAudioBackend::SilentAudioBackend() : knowsEveryName_(true) {}

SilentAudioBackend::SilentAudioBackend(const std::string& dir)
    : SilentAudioBackend(effectNames(dir), SoundDataReader::MusicNames(SoundDataReader::AudioFolder(dir) / "music"))
{
    const std::filesystem::path audio = SoundDataReader::AudioFolder(dir);
    // Runs after the delegated constructor has filled the name lists. The other constructors leave
    // the log empty, so an unknown name there returns -1 without a trace.
    unknown_.emplace((audio / "effects.json").string(), (audio / "music").string());
}

SilentAudioBackend::SilentAudioBackend(std::vector<std::string> soundNames, std::vector<std::string> musicNames)
    : soundNames_(std::move(soundNames)), musicNames_(std::move(musicNames))
{
}

int SilentAudioBackend::loadSound(const std::string& assetName)
{
    const int index = indexOf(soundNames_, assetName, knowsEveryName_);
    if (index < 0 && unknown_) {
        unknown_->effect(assetName);
    }
    return index;
}

int SilentAudioBackend::loadMusic(const std::string& assetName)
{
    const int index = indexOf(musicNames_, assetName, knowsEveryName_);
    if (index < 0 && unknown_) {
        unknown_->track(assetName);
    }
    return index;
}

int SilentAudioBackend::playSound(int sound, double /*volume*/)
{
    // Catches the -1 that loadSound returns for an unknown name as well as handles past the end.
    if (sound < 0 || sound >= static_cast<int>(soundNames_.size())) {
        return -1;
    }
    const int channel = nextChannel_;
    // Wraps to 0 because incrementing INT_MAX is undefined for an int, and because a negative
    // channel would read as a failure.
    nextChannel_ = nextChannel_ == INT_MAX ? 0 : nextChannel_ + 1;
    return channel;
}

void SilentAudioBackend::stopChannel(int /*channel*/) {}

void SilentAudioBackend::playMusic(int /*music*/, int /*loops*/, double /*volume*/) {}

void SilentAudioBackend::setMusicVolume(double /*volume*/) {}

void SilentAudioBackend::stopMusic() {}

} // namespace quakemor::platform
