#pragma once

#include <functional>
#include <string_view>

namespace quakemor::platform {

// The game's debug trace lines ("WARNING! Wrong action typed" and the like): stderr by
// default; tests may capture or silence them.
void Trace(std::string_view line);
void SetTraceSink(std::function<void(std::string_view)> sink);

} // namespace quakemor::platform
