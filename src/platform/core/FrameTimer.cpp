/*
 * Keeps an absolute due time that moves on by one tick per call, so sleeps cut to whole
 * milliseconds do not add up to drift.
 */
#include "platform/core/FrameTimer.h"

#include <SDL.h>

namespace quakemor::platform {

FrameTimer::FrameTimer(int ticksPerSecond)
    : tickLength_(1000000 / ticksPerSecond), due_(std::chrono::steady_clock::now())
{
}

void FrameTimer::start(TimePoint now) { due_ = now; }

void FrameTimer::wait()
{
    if (const std::optional<std::chrono::milliseconds> delay = advance(std::chrono::steady_clock::now())) {
        SDL_Delay(static_cast<Uint32>(delay->count()));
    }
}

std::optional<std::chrono::milliseconds> FrameTimer::advance(TimePoint now)
{
    due_ += tickLength_;
    if (now < due_) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(due_ - now);
    }
    // With the due time set one tick back, the next advance lands on this `now` and returns no
    // delay either, which is the single catch-up tick.
    if (now - due_ > tickLength_) {
        // Far behind (a stall): catch up by one tick at most.
        due_ = now - tickLength_;
    }
    return std::nullopt;
}

} // namespace quakemor::platform
