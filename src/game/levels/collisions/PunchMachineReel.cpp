/*
 * Computes the reel's motion one step at a time, with no clips or sounds of its own. start() sets
 * the speed, and step() passes through full speed, slowing, crawl, braking and settling, using
 * CHECK, STOP and GO_DOWN as one-way switches. Run() plays the same steps on a fresh reel to
 * report when things happen.
 */
#include "levels/collisions/PunchMachineReel.h"

#include <algorithm>

namespace quakemor {

double PunchMachineReel::StopLine(int multiplier)
{
    switch (multiplier) {
    case 1:
        return -221.0;
    case 2:
        return -101.0;
    case 3:
        return -141.0;
    default:
        return -181.0;
    }
}

void PunchMachineReel::start()
{
    mult_yVel = FULL_SPEED;
    time = FULL_SPEED_STEPS;
}

PunchMachineReel::Step PunchMachineReel::step(int multiplier)
{
    Step result;
    // Uses the speed left by the previous step. At 8 px per step the counter reaches 32 on the
    // fourth, so full speed gives a sound every four steps.
    sound_counter += -mult_yVel;
    if (sound_counter >= SOUND_TRAVEL) {
        sound_counter = 0.0;
        result.slotSound = true;
    }

    if (STOP) {
        if (!GO_DOWN) {
            // From -2 the speed shrinks to about -0.42 in seven steps, which passes BRAKED and
            // ends the braking.
            mult_yVel *= BRAKING;
            if (mult_yVel > BRAKED) {
                GO_DOWN = true;
                result.roar = true;
            }
        } else {
            mult_yVel += SETTLING;
            // The position is tested before the move, so the strip may pass its line for one step
            // before it is snapped back and held.
            if (mult_yPos >= limit) {
                mult_yPos = limit;
                mult_yVel = 0.0;
                result.winArmed = true;
            }
        }
        mult_yPos += mult_yVel;
        return result;
    }

    // Full speed while `time` counts 60 down to 0, then slowing down to a steady crawl.
    const bool slowing = time < 0;
    --time;
    if (slowing) {
        time = -1;
        mult_yVel *= SLOWING;
        if (mult_yVel > SLOW_SPEED) {
            // The exact assignment matters: the wrap below compares the speed with SLOW_SPEED
            // using ==.
            mult_yVel = SLOW_SPEED;
        }
    }
    mult_yPos += mult_yVel;

    // Tested before the wrap because the line for 1 equals WRAP_OFFSET; wrapping first would carry
    // the strip past it. For 3, the crawl from -61 to -141 takes 40 steps.
    if (CHECK) {
        const double line = StopLine(multiplier);
        if (mult_yPos <= line) {
            STOP = true;
            limit = line;
        }
    }
    if (!STOP && mult_yPos <= WRAP_OFFSET) {
        mult_yPos = START_OFFSET;
        // Only a wrap at the crawl makes the next turn the last.
        if (mult_yVel == SLOW_SPEED) {
            CHECK = true;
        }
    }
    return result;
}

PunchMachineReel::Timeline PunchMachineReel::Run(int multiplier, int maxSteps)
{
    PunchMachineReel reel;
    reel.start();
    Timeline timeline;
    for (int n = 1; n <= maxSteps; ++n) {
        const Step s = reel.step(multiplier);
        if (reel.STOP) timeline.runOn = std::max(timeline.runOn, reel.limit - reel.mult_yPos);
        if (s.slotSound) ++timeline.slotSounds;
        if (s.roar && timeline.roarStep < 0) timeline.roarStep = n;
        if (s.winArmed) {
            timeline.winStep = n;
            // Ends at the first winArmed, since a settled reel would report it again on every
            // further step.
            break;
        }
    }
    timeline.finalOffset = reel.mult_yPos;
    return timeline;
}

} // namespace quakemor
