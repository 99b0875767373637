#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/ClipClass.h"
#include "platform/display/Clip.h"

namespace quakemor::platform {

// Every clip class the game places by name, read from the JSON files of the art folder.
class ArtCatalogue {
public:
    // Reads every *.json under artDir. Returns "" on success, else one line naming the
    // file and the class at fault; the catalogue is left empty then.
    [[nodiscard]] static std::string Load(const std::filesystem::path& artDir);
    // Parses one catalogue text (tests); pictures resolve against artDir.
    [[nodiscard]] static std::string LoadText(const std::string& text, const std::string& fileLabel,
                                const std::filesystem::path& artDir);
    // Checks that every nested clip names a known class and that nesting has no cycle.
    [[nodiscard]] static std::string Validate();
    static void Clear();

    static bool Has(std::string_view className);
    static std::shared_ptr<const ClipClass> Find(std::string_view className);
    // A new instance; an unknown class gives an empty one-frame clip and a trace line.
    static ClipPtr Create(std::string_view className);
    static std::vector<std::string> ClassNames();
    static const std::filesystem::path& ArtDir();
};

// Width and height of an SVG picture from its root element (width/height, else viewBox).
bool readSvgSize(const std::string& svgText, double& width, double& height);

} // namespace quakemor::platform
