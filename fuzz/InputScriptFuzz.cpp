// libFuzzer target: any text as an input script. Besides the sanitizers it checks the reader's
// promises: a refused script names what is wrong in one short printable line (no control or
// non-ASCII byte of the script reaches a terminal), and every event of an accepted one lies in
// the ticks and coordinates the reader allows.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

using namespace quakemor::app;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = parseInputScript(text, "fuzz.txt", error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0 || error.size() > 300) std::abort();
        for (const char c : error) {
            if (c < 0x20 || c >= 0x7F) std::abort();
        }
        return 0;
    }
    for (const auto& [tick, event] : *script) {
        if (tick < 1 || tick > 100000000 || !std::isfinite(event.x) || !std::isfinite(event.y) ||
            std::abs(event.x) > MAX_COORDINATE || std::abs(event.y) > MAX_COORDINATE) {
            std::abort();
        }
    }
    return 0;
}
