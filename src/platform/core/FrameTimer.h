#pragma once

#include <chrono>
#include <optional>

namespace quakemor::platform {

// Paces a loop at a fixed number of ticks a second. A late tick runs at once; after a stall
// of more than one tick the loop runs one extra tick to catch up, never more.
class FrameTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit FrameTimer(int ticksPerSecond);

    // The first tick is due at `now`.
    void start(TimePoint now = std::chrono::steady_clock::now());
    // Sleeps until the next tick is due.
    void wait();
    // Moves the schedule on by one tick and says how long to sleep at `now` before it is
    // due, in whole milliseconds; nothing when it is already late.
    [[nodiscard]] std::optional<std::chrono::milliseconds> advance(TimePoint now);

private:
    std::chrono::microseconds tickLength_;
    TimePoint due_;
};

} // namespace quakemor::platform
