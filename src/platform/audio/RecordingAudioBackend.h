#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace quakemor::platform {

// For tests: accepts every asset name and records each call as one readable line, such as
// "playSound SoundRoar 0.5 -> 3", "setMusicVolume 0.46" or "playMusic MusicMenu x10000 0.5".
class RecordingAudioBackend final : public AudioBackend {
public:
    void setAmbientMode() override;
    int loadSound(const std::string& assetName) override;
    int loadMusic(const std::string& assetName) override;
    int playSound(int sound, double volume) override;
    void stopChannel(int channel) override;
    void playMusic(int music, int loops, double volume) override;
    void setMusicVolume(double volume) override;
    void stopMusic() override;

    // While raised, every playSound fails as when the mixer has no free channel.
    void setNoFreeChannel(bool noFreeChannel) { noFreeChannel_ = noFreeChannel; }

    const std::vector<std::string>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Only the lines that start with `prefix`, such as "playSound".
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;

    // The asset of the track that plays, "" when none; and its volume.
    const std::string& musicPlaying() const { return musicPlaying_; }
    double musicVolume() const { return musicVolume_; }

private:
    std::string soundName(int sound) const;
    std::string musicName(int music) const;

    std::vector<std::string> events_;
    std::vector<std::string> sounds_;
    std::vector<std::string> music_;
    bool noFreeChannel_ = false;
    int nextChannel_ = 1;
    std::string musicPlaying_;
    double musicVolume_ = 0.0;
};

} // namespace quakemor::platform
