// render_audio OUTDIR: every effect to OUTDIR/effects/NAME.wav and one loop of every track to
// OUTDIR/music/NAME.wav, through the game's own synthesiser and at the volumes the game plays
// them, so what is measured or heard of them is what a player hears.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/PlayedAudio.h"
#include "platform/audio/SoundDataReader.h"

int main(int argc, char** argv)
{
    using namespace quakemor::platform;
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_audio OUTDIR\n");
        return 2;
    }
    try {
        const std::filesystem::path audio = SoundDataReader::AudioFolder(QUAKEMOR_ASSET_DIR);
        std::vector<MusicSpec> tracks;
        for (const std::string& name : SoundDataReader::MusicNames(audio / "music")) {
            tracks.push_back(SoundDataReader::ReadMusic(audio / "music" / (name + ".json")));
        }
        quakemor::app::PlayedAudio::Write(argv[1], SoundDataReader::ReadEffects(audio / "effects.json"), tracks);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render_audio: %s\n", error.what());
        return 1;
    }
    return 0;
}
