#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/UnknownAssetLog.h"

namespace quakemor::platform {

// For runs without an audio device: knows which assets exist, so the game sees the same
// handles and channels as with sound, but plays and synthesises nothing.
class SilentAudioBackend final : public AudioBackend {
public:
    // Takes every name as known: without a device nothing is lost when a name is wrong.
    SilentAudioBackend();
    // Knows exactly the assets of the sound data in `dir` (assets/audio, or the asset folder
    // holding it); throws SoundDataError when the effects file is missing or broken. A name
    // it does not know leaves a trace line.
    explicit SilentAudioBackend(const std::string& dir);
    SilentAudioBackend(std::vector<std::string> soundNames, std::vector<std::string> musicNames);

    int loadSound(const std::string& assetName) override;
    int loadMusic(const std::string& assetName) override;
    int playSound(int sound, double volume) override;
    void stopChannel(int channel) override;
    void playMusic(int music, int loops, double volume) override;
    void setMusicVolume(double volume) override;
    void stopMusic() override;

private:
    bool knowsEveryName_ = false;
    std::optional<UnknownAssetLog> unknown_;
    std::vector<std::string> soundNames_;
    std::vector<std::string> musicNames_;
    int nextChannel_ = 0;
};

} // namespace quakemor::platform
