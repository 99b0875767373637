#pragma once

namespace quakemor {

// The monster's timed powers. The id is also the frame that the fist clip and the elbow's
// power clip show for it.
enum class Power : int {
    POWER_NONE = 1,
    POWER_BOMB = 2,
    POWER_THUNDER = 3,
    POWER_MAGNET = 4, ///< its work is on enemy bullets, which home to the fist
};

/// The fist's and the elbow's frame for the power.
constexpr int frameOf(Power power) { return static_cast<int>(power); }

} // namespace quakemor
