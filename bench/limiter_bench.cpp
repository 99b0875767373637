// How hard the final mix's limiter works in play: the test bot plays from a level on (as
// --start-level L --seed L --autoplay does) while every effect and music call is logged by
// tick; the log is then mixed as the game's mixer does it (effects and music at their volumes,
// the mixer's 15 channels and headroom, its clamp) through the game's SoftLimiter, and the
// samples the limiter changes are counted.
//
//   ./limiter_bench [seconds] [level ...]      (default 150 s on levels 1, 6 and 12)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "Main.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "app/TestBot.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/SdlSession.h"
#include "platform/display/Stage.h"
#include "platform/store/MemoryStoreBackend.h"

using namespace quakemor;

namespace {

constexpr int Rate = 44100;
constexpr std::size_t FramesPerTick = Rate / 30;
constexpr int MixerChannels = 15;
constexpr float Headroom = 0.25f; // as the mixer backend: sources enter this much quieter

struct Call {
    enum class Kind { Sound, StopChannel, Music, MusicVolume, StopMusic };
    int tick = 0;
    Kind kind = Kind::Sound;
    int handle = -1; // sound, track or play id
    double volume = 0.0;
};

// Logs the game's sound calls by tick; plays nothing.
class CallLog final : public platform::AudioBackend {
public:
    int tick = 0;
    std::vector<Call> calls;
    std::vector<std::string> sounds;
    std::vector<std::string> tracks;

    int loadSound(const std::string& name) override { return add(sounds, name); }
    int loadMusic(const std::string& name) override { return add(tracks, name); }
    int playSound(int sound, double volume) override
    {
        calls.push_back({tick, Call::Kind::Sound, sound, volume});
        return nextPlay_++;
    }
    void stopChannel(int channel) override { calls.push_back({tick, Call::Kind::StopChannel, channel, 0.0}); }
    void playMusic(int music, int, double volume) override { calls.push_back({tick, Call::Kind::Music, music, volume}); }
    void setMusicVolume(double volume) override { calls.push_back({tick, Call::Kind::MusicVolume, -1, volume}); }
    void stopMusic() override { calls.push_back({tick, Call::Kind::StopMusic, -1, 0.0}); }

private:
    static int add(std::vector<std::string>& names, const std::string& name)
    {
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
    int nextPlay_ = 0;
};

void deliver(platform::Stage& stage, const app::ScriptedEvent& event)
{
    switch (event.type) {
    case app::ScriptedEvent::Type::Press: stage.press(event.x, event.y); break;
    case app::ScriptedEvent::Type::Release: stage.release(event.x, event.y); break;
    case app::ScriptedEvent::Type::Back: stage.key(platform::Key::Back); break;
    case app::ScriptedEvent::Type::Space: stage.key(platform::Key::Space); break;
    }
}

// The bot's play from `level`, as the game runs it headless.
void play(CallLog& log, int level, int ticks)
{
    Utils::Reset();
    SoundSystem::Reset();
    platform::Random::Seed(static_cast<std::uint64_t>(level));
    platform::MemoryStoreBackend store;
    SaveManager::SetBackend(&store);
    SoundSystem::SetBackend(&log);
    auto stage = std::make_shared<platform::Stage>(800, 480);
    platform::DeviceFacts facts;
    facts.screenWidth = facts.stageWidth = 800;
    facts.fullScreenHeight = facts.stageHeight = 480;
    auto main = std::make_unique<Main>(*stage, facts);
    main->game().startLevel(level);
    app::TestBot bot(static_cast<std::uint64_t>(level) + 1);
    for (log.tick = 0; log.tick < ticks; ++log.tick) {
        for (const app::ScriptedEvent& event : bot.decide(*main)) {
            deliver(*stage, event);
        }
        if (main->IS_ACTIVE) {
            platform::Clock::Tick();
            stage->advanceClips();
        }
        main->_onEnterFrame();
    }
    main.reset();
    SoundSystem::SetBackend(nullptr);
    SaveManager::SetBackend(nullptr);
}

struct Voice {
    const std::vector<float>* samples;
    std::size_t at = 0;
    float gain = 0.0f;
    int play = -1;
};

struct Figures {
    int plays = 0;
    int dropped = 0; // no free channel
    std::size_t samples = 0;
    std::size_t touched = 0;
    float before = 0.0f; // loudest sample into the limiter
    float after = 0.0f;
};

class Mixer {
public:
    Mixer(const std::map<std::string, platform::EffectSpec>& effects, const std::vector<platform::MusicSpec>& tracks)
        : tracks_(tracks)
    {
        for (const auto& [name, spec] : effects) {
            const platform::PcmBuffer pcm = platform::Synth(Rate).renderEffect(spec);
            std::vector<float>& samples = effects_[name];
            for (const std::int16_t sample : pcm.samples) {
                samples.push_back(sample / 32768.0f); // as the mixer converts a 16-bit chunk
            }
        }
    }

    Figures mix(const CallLog& log, int ticks)
    {
        Figures figures;
        platform::SoftLimiter limiter(Rate);
        std::vector<Voice> voices;
        std::unique_ptr<platform::MusicStream> stream;
        float musicGain = 0.0f;
        std::vector<float> left(FramesPerTick);
        std::vector<float> right(FramesPerTick);
        std::size_t next = 0;
        int playId = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            for (; next < log.calls.size() && log.calls[next].tick == tick; ++next) {
                const Call& call = log.calls[next];
                switch (call.kind) {
                case Call::Kind::Sound: {
                    ++figures.plays;
                    const int id = playId++;
                    const auto found = effects_.find(log.sounds.at(static_cast<std::size_t>(call.handle)));
                    if (found == effects_.end()) {
                        break;
                    }
                    if (voices.size() >= MixerChannels) {
                        ++figures.dropped;
                        break;
                    }
                    // The mixer's volume steps are 1/128.
                    const float gain = std::round(static_cast<float>(call.volume) * Headroom * 128.0f) / 128.0f;
                    voices.push_back({&found->second, 0, gain, id});
                    break;
                }
                case Call::Kind::StopChannel:
                    std::erase_if(voices, [&call](const Voice& voice) { return voice.play == call.handle; });
                    break;
                case Call::Kind::Music:
                    stream = startTrack(log.tracks.at(static_cast<std::size_t>(call.handle)));
                    musicGain = static_cast<float>(call.volume) * Headroom;
                    break;
                case Call::Kind::MusicVolume: musicGain = static_cast<float>(call.volume) * Headroom; break;
                case Call::Kind::StopMusic: stream.reset(); break;
                }
            }
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            if (stream) {
                stream->render(left.data(), right.data(), FramesPerTick);
                for (std::size_t i = 0; i < FramesPerTick; ++i) {
                    left[i] *= musicGain;
                    right[i] *= musicGain;
                }
            }
            // Each channel is added on, the sum held within full scale as the mixer holds it.
            for (Voice& voice : voices) {
                for (std::size_t i = 0; i < FramesPerTick && voice.at < voice.samples->size(); ++i, ++voice.at) {
                    const float sample = (*voice.samples)[voice.at] * voice.gain;
                    left[i] = std::clamp(left[i] + sample, -1.0f, 1.0f);
                    right[i] = std::clamp(right[i] + sample, -1.0f, 1.0f);
                }
            }
            std::erase_if(voices, [](const Voice& voice) { return voice.at >= voice.samples->size(); });
            for (std::size_t i = 0; i < FramesPerTick; ++i) {
                float l = left[i] / Headroom;
                float r = right[i] / Headroom;
                const float inL = l;
                const float inR = r;
                figures.before = std::max({figures.before, std::abs(l), std::abs(r)});
                limiter.process(l, r);
                figures.after = std::max({figures.after, std::abs(l), std::abs(r)});
                figures.touched += (l != inL ? 1 : 0) + (r != inR ? 1 : 0);
                figures.samples += 2;
            }
        }
        return figures;
    }

private:
    std::unique_ptr<platform::MusicStream> startTrack(const std::string& name)
    {
        for (const platform::MusicSpec& spec : tracks_) {
            if (spec.name == name) {
                if (!loudest_.contains(name)) {
                    loudest_[name] = platform::MusicStream::Loudest(spec, Rate).value_or(0.0f);
                }
                auto stream = std::make_unique<platform::MusicStream>(spec, Rate);
                stream->setLoudest(loudest_[name]);
                return stream;
            }
        }
        return nullptr;
    }

    const std::vector<platform::MusicSpec>& tracks_;
    std::map<std::string, std::vector<float>> effects_;
    std::map<std::string, float> loudest_;
};

double dBFS(float sample) { return 20.0 * std::log10(std::max(sample, 1e-9f)); }

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    std::vector<int> levels;
    for (int i = 2; i < argc; ++i) {
        levels.push_back(std::clamp(std::atoi(argv[i]), 1, Utils::LAST_LEVEL));
    }
    if (levels.empty()) {
        levels = {1, 6, 12};
    }
    std::string error;
    auto session = platform::SdlSession::Start(true, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (const std::string artError = platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"); !artError.empty()) {
        std::fprintf(stderr, "%s\n", artError.c_str());
        return 1;
    }
    platform::Clock::UseTicks();
    platform::App::SetHeadless(true);
    const std::filesystem::path audio = platform::SoundDataReader::AudioFolder(QUAKEMOR_ASSET_DIR);
    const auto effects = platform::SoundDataReader::ReadEffects(audio / "effects.json");
    std::vector<platform::MusicSpec> tracks;
    for (const std::string& name : platform::SoundDataReader::MusicNames(audio / "music")) {
        tracks.push_back(platform::SoundDataReader::ReadMusic(audio / "music" / (name + ".json")));
    }
    Mixer mixer(effects, tracks);
    const int ticks = seconds * 30;
    std::printf("%-6s %8s %6s %8s %10s %9s %11s %10s\n", "level", "seconds", "plays", "dropped", "touched", "share %",
        "peak in dB", "out dB");
    for (const int level : levels) {
        CallLog log;
        play(log, level, ticks);
        const Figures figures = mixer.mix(log, ticks);
        std::printf("%-6d %8d %6d %8d %10zu %9.3f %11.2f %10.2f\n", level, seconds, figures.plays, figures.dropped,
            figures.touched, 100.0 * static_cast<double>(figures.touched) / static_cast<double>(figures.samples),
            dBFS(figures.before), dBFS(figures.after));
    }
    Utils::Reset();
    return 0;
}
