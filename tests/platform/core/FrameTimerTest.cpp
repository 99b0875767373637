#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/FrameTimer.h"

namespace quakemor::platform {
namespace {

using std::chrono::milliseconds;

// Ticks at 30 a second fall due every 33.333 ms after the start; each row is the time of one
// call to advance and what it answers: the sleep, or nothing when that tick is already late.
TEST(FrameTimerTest, KeepsTheScheduleAndCatchesUpByOneTickAtMost)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, std::optional<int>>> calls; // ms after the start, sleep in ms
    } rows[] = {
        {"on time: sleeps what is left of the tick, cut to whole ms", {{0, 33}, {40, 26}, {95, 4}}},
        {"a little late: runs at once, then the schedule holds", {{50, std::nullopt}, {51, 15}, {70, 29}}},
        {"under a ms left: a sleep of 0, not a late tick", {{0, 33}, {66, 0}}},
        {"a stall: one extra tick at once, then a full tick's sleep", {{200, std::nullopt}, {201, std::nullopt}, {202, 31}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FrameTimer timer(30);
        const FrameTimer::TimePoint start{};
        timer.start(start);
        for (const auto& [at, sleep] : row.calls) {
            const std::optional<milliseconds> got = timer.advance(start + milliseconds(at));
            ASSERT_EQ(got.has_value(), sleep.has_value()) << "at " << at;
            if (sleep) {
                EXPECT_EQ(got->count(), *sleep) << "at " << at;
            }
        }
    }
}

} // namespace
} // namespace quakemor::platform
