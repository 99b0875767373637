#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quakemor::app {

// One scripted input event, delivered at the start of its tick.
struct ScriptedEvent {
    enum class Type { Press, Release, Back, Space };
    Type type = Type::Press;
    double x = 0.0;
    double y = 0.0;
};

// Reads "F press X Y", "F release X Y", "F tap X Y", "F key back", "F key space";
// blank lines and lines starting with '#' are skipped. A tap is a press and a release in tick F.
// On a bad line returns nullopt and sets error to "FILE:LINE: what is wrong".
std::optional<std::multimap<int, ScriptedEvent>> parseInputScript(const std::string& text, const std::string& label,
                                                                  std::string& error);
std::optional<std::multimap<int, ScriptedEvent>> readInputScript(const std::string& path, std::string& error);

} // namespace quakemor::app
