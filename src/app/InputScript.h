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

// The events of a run by the tick at whose start they arrive.
using InputScript = std::multimap<int, ScriptedEvent>;

// Reads "F press X Y", "F release X Y", "F tap X Y", "F key back", "F key space";
// '#' starts a comment, blank lines are skipped. A tap is a press and a release in tick F.
// X and Y are device pixels within MAX_COORDINATE of the origin, so nothing unbounded reaches
// the game. On a bad line returns nullopt and sets error to "FILE:LINE: what is wrong".
inline constexpr double MAX_COORDINATE = 100000.0;
// A script larger than this is refused before it is read.
inline constexpr long long MAX_SCRIPT_BYTES = 16LL * 1024 * 1024;
[[nodiscard]] std::optional<InputScript> parseInputScript(const std::string& text, const std::string& label,
                                                          std::string& error);
[[nodiscard]] std::optional<InputScript> readInputScript(const std::string& path, std::string& error);

} // namespace quakemor::app
