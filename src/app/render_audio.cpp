// render_audio OUTDIR: every effect to OUTDIR/effects/NAME.wav and one loop of every track to
// OUTDIR/music/NAME.wav, through the game's own synthesiser, so they can be measured and heard.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundDataReader.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
using namespace quakemor::platform;

// The stream is checked once, after the write: writing to a file that did not open sets the fail
// state too, so both cases end in the same exception, which stops the whole run.
void write(const fs::path& file, const PcmBuffer& pcm)
{
    const std::vector<std::uint8_t> bytes = WavFile::Encode(pcm);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::printf("%s  %.2f s\n", file.string().c_str(), pcm.seconds());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_audio OUTDIR\n");
        return 2;
    }
    try {
        const fs::path out = argv[1];
        const fs::path audio = SoundDataReader::AudioFolder(QUAKEMOR_ASSET_DIR);
        fs::create_directories(out / "effects");
        fs::create_directories(out / "music");
        // Ordered by name, so the files are written in that order whichever render finishes first.
        std::map<std::string, std::future<PcmBuffer>> tracks;
        for (const std::string& name : SoundDataReader::MusicNames(audio / "music")) {
            const MusicSpec spec = SoundDataReader::ReadMusic(audio / "music" / (name + ".json"));
            // Each track renders on its own thread, with its own copy of the spec and its own
            // Synth, while the loop below renders the effects on this thread.
            tracks[name] = std::async(std::launch::async, [spec] { return Synth().renderMusic(spec); });
        }
        for (const auto& [name, effect] : SoundDataReader::ReadEffects(audio / "effects.json")) {
            write(out / "effects" / (name + ".wav"), Synth().renderEffect(effect));
        }
        for (auto& [name, pending] : tracks) {
            // get() waits for the track and rethrows what its task threw, so a failed render
            // reaches the catch below and the exit status becomes 1.
            write(out / "music" / (name + ".wav"), pending.get());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render_audio: %s\n", error.what());
        return 1;
    }
    return 0;
}
