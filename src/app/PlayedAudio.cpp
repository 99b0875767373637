/*
 * Renders effects and music from their specs, scales the samples to the game's own volumes and
 * saves them as WAV files. The writer starts a thread for each track, renders and saves the
 * effects on the calling thread meanwhile, then collects the tracks.
 */
#include "app/PlayedAudio.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <stdexcept>

#include "SoundSystem.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

namespace quakemor::app {

namespace {

using platform::PcmBuffer;

PcmBuffer atVolume(PcmBuffer pcm, double volume)
{
    for (std::int16_t& sample : pcm.samples) {
        // Rounds halves away from zero, so 1001 at volume 0.5 becomes 501. The result fits 16 bits
        // as long as the volume's magnitude does not exceed 1.
        sample = static_cast<std::int16_t>(std::lround(sample * volume));
    }
    return pcm;
}

void write(const std::filesystem::path& file, const PcmBuffer& pcm)
{
    const std::vector<std::uint8_t> bytes = platform::WavFile::Encode(pcm);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends here too, because the stream then stays in its failed state.
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::printf("%s  %.2f s\n", file.string().c_str(), pcm.seconds());
}

} // namespace

PcmBuffer PlayedAudio::Effect(const platform::EffectSpec& effect)
{
    return atVolume(platform::Synth().renderEffect(effect), SoundSystem::SOUND_VOLUME);
}

PcmBuffer PlayedAudio::Track(const platform::MusicSpec& track)
{
    return atVolume(platform::Synth().renderMusic(track), SoundSystem::MUSIC_VOLUME);
}

void PlayedAudio::Write(const std::filesystem::path& out, const std::map<std::string, platform::EffectSpec>& effects,
    const std::vector<platform::MusicSpec>& tracks)
{
    // An output stream does not create missing folders, and folders already there are no error.
    std::filesystem::create_directories(out / "effects");
    std::filesystem::create_directories(out / "music");
    std::vector<std::future<PcmBuffer>> rendered;
    for (const platform::MusicSpec& track : tracks) {
        // The reference stays valid even if a write throws, because these futures wait for their
        // threads when destroyed.
        rendered.push_back(std::async(std::launch::async, [&track] { return Track(track); }));
    }
    for (const auto& [name, effect] : effects) {
        write(out / "effects" / (name + ".wav"), Effect(effect));
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Waits for the render and rethrows its exception; futures were pushed in track order, so
        // the index pairs them.
        write(out / "music" / (tracks[i].name + ".wav"), rendered[i].get());
    }
}

} // namespace quakemor::app
