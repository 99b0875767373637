// The shipped tracks as the game plays them: for each, how long its level takes to learn (one
// silent pass), how many times faster than it plays the stream synthesises, and the sound the
// stream holds, against what the whole loop would take in memory as 16-bit stereo.
//
//   ./audio_bench

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/audio/MusicStream.h"
#include "platform/audio/SoundDataReader.h"

using namespace quakemor::platform;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    constexpr int Rate = 44100;
    const std::filesystem::path music = SoundDataReader::AudioFolder(QUAKEMOR_ASSET_DIR) / "music";
    std::printf("%-12s %6s %8s %9s %10s %11s %11s\n", "track", "bars", "seconds", "level s", "x realtime",
        "stream MB", "whole MB");
    for (const std::string& name : SoundDataReader::MusicNames(music)) {
        const MusicSpec spec = SoundDataReader::ReadMusic(music / (name + ".json"));
        auto start = std::chrono::steady_clock::now();
        const float loudest = MusicStream::Loudest(spec, Rate).value_or(0.0f);
        const double levelSeconds = secondsSince(start);

        MusicStream stream(spec, Rate);
        stream.setLoudest(loudest);
        std::vector<float> left(MusicStream::BlockFrames);
        std::vector<float> right(MusicStream::BlockFrames);
        start = std::chrono::steady_clock::now();
        for (std::size_t done = 0; done < stream.loopFrames(); done += MusicStream::BlockFrames) {
            stream.render(left.data(), right.data(), MusicStream::BlockFrames);
        }
        const double streamSeconds = secondsSince(start);
        std::printf("%-12s %6d %8.1f %9.2f %10.1f %11.2f %11.2f\n", name.c_str(), spec.bars, spec.loopSeconds,
            levelSeconds, spec.loopSeconds / streamSeconds, stream.bufferedBytes() / 1e6,
            stream.loopFrames() * 4 / 1e6);
    }
    return 0;
}
