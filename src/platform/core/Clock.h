#pragma once

#include <cstdint>

namespace quakemor::platform {

// Milliseconds since the app started. Headless runs count ticks instead of wall time,
// so a run is the same however fast the machine is.
class Clock {
public:
    static std::int64_t Now();
    static void UseWallTime();
    static void UseTicks();
    // Called once per tick by the loop.
    static void Tick();
    static void Reset();
};

} // namespace quakemor::platform
