/*
 * Draws the bounce as four parabolas that each meet the next at full height; at t = d the last
 * gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1, which is b + c, and d must not be 0.
 */
#include "game_utils/Easings.h"

namespace quakemor {

double Easings::easeOutBounce(double t, double b, double c, double d)
{
    double p = t / d;
    if (p < 1.0 / 2.75) {
        return b + c * (7.5625 * p * p);
    }
    if (p < 2.0 / 2.75) {
        p -= 1.5 / 2.75;
        return b + c * (7.5625 * p * p + 0.75);
    }
    if (p < 2.5 / 2.75) {
        p -= 2.25 / 2.75;
        return b + c * (7.5625 * p * p + 0.9375);
    }
    p -= 2.625 / 2.75;
    return b + c * (7.5625 * p * p + 0.984375);
}

} // namespace quakemor
