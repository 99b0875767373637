/*
 * Feeds process status text to peakResidentMegabytesFrom: only a line that starts with VmHWM: and
 * holds a plain count in kB gives a value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/PeakMemory.h"

namespace quakemor::platform {
namespace {

TEST(PeakMemoryTest, ReadsTheHighWaterMarkLineOnly)
{
    struct Case {
        std::string status;
        std::optional<double> megabytes;
    };
    // 20480 kB / 1024 is 20.0 MB, with VmPeak and VmRSS passed over. A label in mid-line, a word,
    // a negative count, another unit or a missing number gives nullopt.
    const Case cases[] = {
        {"Name:\tquakemor\nVmPeak:\t  999999 kB\nVmHWM:\t   20480 kB\nVmRSS:\t 1024 kB\n", 20.0},
        {"VmHWM: 512 kB\n", 0.5},
        {"Name:\tquakemor\nVmRSS:\t 1024 kB\n", std::nullopt},
        {"Name:\tnot VmHWM: 7 kB\n", std::nullopt},
        {"VmHWM:\t  lots kB\n", std::nullopt},
        {"VmHWM:\t  -5 kB\n", std::nullopt},
        {"VmHWM:\t  1024 MB\n", std::nullopt},
        {"VmHWM:", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(peakResidentMegabytesFrom(c.status), c.megabytes) << c.status;
    }
}

} // namespace
} // namespace quakemor::platform
