#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/EffectSpec.h"
#include "platform/audio/MusicSpec.h"
#include "platform/audio/SoundDataError.h"

namespace quakemor::platform {

// Reads the sound data files: audio/effects.json (every effect by asset name) and
// audio/music/<asset name>.json (one track each). Comments are allowed in them; unknown keys
// are faults, so a misspelt setting is reported rather than ignored. Every fault throws
// SoundDataError naming the file, the place in it and what is wrong. A file larger than
// MaxFileBytes or nested deeper than MaxDepth is refused before a value of it is built.
class SoundDataReader {
public:
    // Bounds on what one file may ask of the synthesiser, so a slip in the data cannot make it
    // allocate without end. The shipped data needs under half of each.
    static constexpr double MaxEffectSeconds = 10.0; ///< from the first voice to the last echo
    static constexpr double MaxTrackSeconds = 360.0; ///< one loop
    static constexpr double MaxNoteSeconds = 20.0;   ///< one note of a track, from its start to its release's end
    static constexpr std::size_t MaxTrackNotes = 40000;
    // Bounds on a file itself, checked before it is parsed: the shipped files are under 30 KB
    // and nest 8 deep.
    static constexpr std::size_t MaxFileBytes = 1u << 20;
    static constexpr int MaxDepth = 32; ///< objects and lists, the document itself counted as 1

    [[nodiscard]] static std::map<std::string, EffectSpec> ReadEffects(const std::filesystem::path& file);
    [[nodiscard]] static MusicSpec ReadMusic(const std::filesystem::path& file);
    // The folder holding effects.json: `dir` itself, or its "audio" folder when `dir` is the asset
    // folder (it has one). Either way a missing file is then reported where it belongs.
    [[nodiscard]] static std::filesystem::path AudioFolder(const std::filesystem::path& dir);
    // The asset names of the tracks in a folder: the names of its .json files, sorted.
    [[nodiscard]] static std::vector<std::string> MusicNames(const std::filesystem::path& folder);

    // The same from text; `fileName` is only used in messages.
    [[nodiscard]] static std::map<std::string, EffectSpec> ParseEffects(const std::string& text, const std::string& fileName);
    [[nodiscard]] static MusicSpec ParseMusic(const std::string& text, const std::string& fileName, const std::string& name);

    // Hz of a note name such as "A4", "F#3" or "Bb2"; throws std::invalid_argument when it is none.
    [[nodiscard]] static double NoteFrequency(const std::string& note);
};

} // namespace quakemor::platform
