/*
 * Finds the peak memory line in the kernel's status text and turns its kilobytes into megabytes.
 * Parsing is kept apart from reading the file, so it can be run on any text.
 */
#include "platform/core/PeakMemory.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

namespace quakemor::platform {

std::optional<double> peakResidentMegabytesFrom(const std::string& statusText)
{
    constexpr std::string_view Label = "VmHWM:";
    std::size_t at = statusText.find(Label);
    // Only at the start of a line.
    while (at != std::string::npos && at != 0 && statusText[at - 1] != '\n') {
        at = statusText.find(Label, at + 1);
    }
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // from_chars does not skip white space, so the padding after the label is passed over here.
    std::size_t digits = statusText.find_first_not_of(" \t", at + Label.size());
    if (digits == std::string::npos) {
        return std::nullopt;
    }
    long long kilobytes = 0;
    const char* first = statusText.data() + digits;
    const char* last = statusText.data() + statusText.size();
    const auto [end, error] = std::from_chars(first, last, kilobytes);
    // The unit must follow the number directly: "20480 kB" gives 20.0, while a bare "20480" gives
    // nothing.
    if (error != std::errc{} || end == first || kilobytes < 0 || std::string_view(end, last).substr(0, 3) != " kB") {
        return std::nullopt;
    }
    return static_cast<double>(kilobytes) / 1024.0;
}

std::optional<double> peakResidentMegabytes()
{
    std::ifstream in("/proc/self/status", std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read to the end of the stream, since files under /proc do not report a useful size in
    // advance.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return peakResidentMegabytesFrom(text);
}

} // namespace quakemor::platform
