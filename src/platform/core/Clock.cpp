/*
 * Gives the time in milliseconds from one shared state, read either from the steady clock or from
 * a tick count. Ticks are counted in both modes, and a reset goes back to tick mode.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace quakemor::platform {

namespace {
struct ClockState {
    bool wall = false;
    std::int64_t ticks = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
ClockState& state()
{
    static ClockState instance;
    return instance;
}
} // namespace

std::int64_t Clock::Now()
{
    if (state().wall) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - state().start)
            .count();
    }
    // Multiplying before dividing keeps rounding from adding up: 1 tick gives 33, 3 give 100.
    return state().ticks * 1000 / 30;
}

void Clock::UseWallTime() { state().wall = true; }

void Clock::UseTicks() { state().wall = false; }

void Clock::Tick() { ++state().ticks; }

void Clock::Reset() { state() = ClockState{}; }

} // namespace quakemor::platform
