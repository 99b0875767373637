#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quakemor {

// The app's settings file (assets/settings.json, beside the art folder): the game service's
// ids of the six achievements and the two web addresses of the logos.
//
//   {"achievements": {"quakemor_1": "<id>", ..., "quakemor_6": "<id>"},
//    "links": {"publisher": "https://...", "studio": "https://..."}}
class AppSettings {
public:
    static std::map<std::string, std::string> achievementIds; ///< key "quakemor_n" -> service id
    static std::string publisherUrl;
    static std::string studioUrl;

    // Reads the file; on any fault every value stays empty (no achievement is sent, no link
    // opens) and false is returned after a trace line.
    static bool Load(const std::filesystem::path& file);
    // Reads the text of a settings file (tests).
    static bool LoadText(const std::string& text);
    static void Reset();
};

} // namespace quakemor
