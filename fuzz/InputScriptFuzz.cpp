// libFuzzer target: any text as an input script. Besides the sanitizers it checks the reader's
// promises: a refused script names what is wrong, and every event of an accepted one lies in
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
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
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
