#pragma once

#include <string>

namespace quakemor::platform {

// What the game asks of the sound hardware. Handles and channel ids are small integers;
// -1 always means "none" and every operation given -1 does nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The platform's ambient playback mode (mixes with other apps' audio); nothing to do on desktop.
    virtual void setAmbientMode() {}
    // An effect by asset name ("SoundRoar"): a handle >= 0, or -1 when the name is unknown.
    virtual int loadSound(const std::string& assetName) = 0;
    // A music track by asset name ("MusicMenu"): a handle >= 0, or -1 when the name is unknown.
    virtual int loadMusic(const std::string& assetName) = 0;
    // Starts an effect once from its beginning, volume in [0, 1]: a channel id, or -1 when no
    // channel is free. A channel id names this one play; stopping it after the play has ended
    // stops nothing, even when the hardware channel has been reused since.
    virtual int playSound(int sound, double volume) = 0;
    virtual void stopChannel(int channel) = 0;
    // Replaces whatever music plays with this track from its beginning, played `loops` times in all.
    virtual void playMusic(int music, int loops, double volume) = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void stopMusic() = 0;
};

} // namespace quakemor::platform
