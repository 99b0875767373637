#pragma once

#include <optional>
#include <string>

namespace quakemor::platform {

// The most resident memory this process has had, in megabytes (VmHWM); none where the
// system does not say.
std::optional<double> peakResidentMegabytes();

// VmHWM read from the text of /proc/self/status; none when the line is missing or bad.
std::optional<double> peakResidentMegabytesFrom(const std::string& statusText);

} // namespace quakemor::platform
