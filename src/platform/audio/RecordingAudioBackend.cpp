/*
 * Turns each call on the audio interface into one text line in a shared event list, and keeps just
 * enough state to answer questions about it later. The load calls hand out positions in a name
 * list as handles, and the play calls turn those handles back into names for the log. Clearing the
 * log leaves handles, channel numbers and the music state as they were.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdio>

namespace quakemor::platform {

namespace {
// Six significant digits: 0.5 - 0.04 reads "0.46", not its binary neighbour.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The handle is the position at which the name was first seen, so loading "Boom", "Roar", "Boom"
// gives 0, 1, 0. Names are never removed, which keeps old handles valid.
int handleOf(std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}
} // namespace

void RecordingAudioBackend::setAmbientMode() { events_.push_back("setAmbientMode"); }

int RecordingAudioBackend::loadSound(const std::string& assetName)
{
    events_.push_back("loadSound " + assetName);
    return handleOf(sounds_, assetName);
}

int RecordingAudioBackend::loadMusic(const std::string& assetName)
{
    events_.push_back("loadMusic " + assetName);
    return handleOf(music_, assetName);
}

int RecordingAudioBackend::playSound(int sound, double volume)
{
    // A refused call uses up no channel number: after channel 1 and one failure the next success
    // is still 2.
    const int channel = noFreeChannel_ || soundName(sound).empty() ? -1 : nextChannel_++;
    const std::string name = soundName(sound);
    events_.push_back("playSound " + (name.empty() ? std::string("?") : name) + " " + number(volume) + " -> "
        + (channel < 0 ? std::string("no channel") : std::to_string(channel)));
    return channel;
}

void RecordingAudioBackend::stopChannel(int channel) { events_.push_back("stopChannel " + std::to_string(channel)); }

void RecordingAudioBackend::playMusic(int music, int loops, double volume)
{
    // An unknown handle gives "" here, so the backend then reports no track although the volume is
    // stored and the line is logged with "?".
    musicPlaying_ = musicName(music);
    musicVolume_ = volume;
    events_.push_back("playMusic " + (musicPlaying_.empty() ? std::string("?") : musicPlaying_) + " x" + std::to_string(loops) + " " + number(volume));
}

void RecordingAudioBackend::setMusicVolume(double volume)
{
    musicVolume_ = volume;
    events_.push_back("setMusicVolume " + number(volume));
}

void RecordingAudioBackend::stopMusic()
{
    musicPlaying_.clear();
    events_.push_back("stopMusic");
}

std::vector<std::string> RecordingAudioBackend::eventsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> matching;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. An empty prefix matches every line.
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(matching),
        [&prefix](const std::string& event) { return event.rfind(prefix, 0) == 0; });
    return matching;
}

std::string RecordingAudioBackend::soundName(int sound) const
{
    return sound >= 0 && sound < static_cast<int>(sounds_.size()) ? sounds_[static_cast<std::size_t>(sound)] : "";
}

std::string RecordingAudioBackend::musicName(int music) const
{
    return music >= 0 && music < static_cast<int>(music_.size()) ? music_[static_cast<std::size_t>(music)] : "";
}

} // namespace quakemor::platform
