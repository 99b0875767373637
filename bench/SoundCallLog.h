/*
 * Records a run's sound calls in the order they come, for MixReplay to mix later. Handles are
 * positions in the name lists, which is how the replay gets from a call back to its name.
 */
#pragma once

// An audio backend for benchmarks: logs every sound call the game makes with the tick it came
// in, and plays nothing.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace quakemor::bench {

struct SoundCall {
    enum class Kind { Sound, StopChannel, Music, MusicVolume, StopMusic };
    int tick = 0;
    Kind kind = Kind::Sound;
    int handle = -1; // sound, track or play id
    double volume = 0.0;
};

class SoundCallLog final : public quakemor::platform::AudioBackend {
public:
    // Nothing here advances it; the code running the game must, and never backwards, as MixReplay
    // reads the calls in tick order.
    int tick = 0;
    std::vector<SoundCall> calls;
    std::vector<std::string> sounds;
    std::vector<std::string> tracks;

    int loadSound(const std::string& name) override { return add(sounds, name); }
    int loadMusic(const std::string& name) override { return add(tracks, name); }
    int playSound(int sound, double volume) override
    {
        calls.push_back({tick, SoundCall::Kind::Sound, sound, volume});
        // Every play gets an id, counted from 0, even one the replay will drop; mix() recounts
        // them the same way.
        return nextPlay_++;
    }
    void stopChannel(int channel) override { calls.push_back({tick, SoundCall::Kind::StopChannel, channel, 0.0}); }
    void playMusic(int music, int, double volume) override { calls.push_back({tick, SoundCall::Kind::Music, music, volume}); }
    void setMusicVolume(double volume) override { calls.push_back({tick, SoundCall::Kind::MusicVolume, -1, volume}); }
    void stopMusic() override { calls.push_back({tick, SoundCall::Kind::StopMusic, -1, 0.0}); }

private:
    static int add(std::vector<std::string>& names, const std::string& name)
    {
        // Duplicates are not looked for: loading one name twice gives two handles.
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
    int nextPlay_ = 0;
};

} // namespace quakemor::bench
