/*
 * Holds the settings as static values that the rest of the game reads directly. Load reads the
 * whole file and hands its text to LoadText, which clears the old values before parsing, so
 * nothing from an earlier load survives a bad file. Missing single entries are tolerated: they
 * stay empty and the load still succeeds.
 */
#include "game_utils/AppSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace quakemor {

std::map<std::string, std::string> AppSettings::achievementIds;
std::string AppSettings::publisherUrl;
std::string AppSettings::studioUrl;

namespace {
constexpr int ACHIEVEMENT_COUNT = 6;
}

bool AppSettings::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Reset();
        platform::Trace("settings: cannot read " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str());
}

bool AppSettings::LoadText(const std::string& text)
{
    Reset();
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so the test below catches both broken JSON and a wrong top-level type.
    const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
    if (!settings.is_object()) {
        platform::Trace("settings: not a JSON object");
        return false;
    }
    const auto stringAt = [](const nlohmann::json& object, const char* key) -> std::string {
        if (!object.is_object()) {
            return "";
        }
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const nlohmann::json achievements = settings.value("achievements", nlohmann::json::object());
    for (int n = 1; n <= ACHIEVEMENT_COUNT; ++n) {
        const std::string key = "quakemor_" + std::to_string(n);
        const std::string id = stringAt(achievements, key.c_str());
        // A missing, non-string or empty id arrives here as an empty string. Leaving the key out
        // of the map makes SubmitAchievement stop at its lookup.
        if (id.empty()) {
            platform::Trace("settings: no achievement id for " + key);
            continue;
        }
        achievementIds[key] = id;
    }
    const nlohmann::json links = settings.value("links", nlohmann::json::object());
    publisherUrl = stringAt(links, "publisher");
    studioUrl = stringAt(links, "studio");
    return true;
}

void AppSettings::Reset()
{
    achievementIds.clear();
    publisherUrl.clear();
    studioUrl.clear();
}

} // namespace quakemor
