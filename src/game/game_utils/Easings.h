#pragma once

namespace quakemor {

// The one easing curve of the game, for the title's bounce.
class Easings {
public:
    // Bounce-out: from b to b + c over duration d, at time t.
    static double easeOutBounce(double t, double b, double c, double d);
};

} // namespace quakemor
