#pragma once

namespace quakemor {

// The punch machine's slot reel as plain data: a strip that runs up at full speed, slows,
// wraps every 160 px and, once slow, stops on the line of the drawn multiplier, overshoots,
// brakes and settles back. One step is one reel step (the machine runs two per frame); the
// effects a step asks for are returned, so the whole timeline follows from the multiplier.
class PunchMachineReel {
public:
    static constexpr double START_OFFSET = -61.0; ///< px; also where a wrap lands
    static constexpr double WRAP_OFFSET = -221.0; ///< px; at or past it the strip wraps
    static constexpr double FULL_SPEED = -8.0;    ///< px per step, upward
    static constexpr double SLOW_SPEED = -2.0;
    static constexpr int FULL_SPEED_STEPS = 60;   ///< `time` at the hit
    static constexpr double SLOWING = 0.95;       ///< speed factor per step once past full speed
    static constexpr double BRAKING = 0.8;        ///< speed factor per step past the line
    static constexpr double BRAKED = -0.5;        ///< above it the braking is over
    static constexpr double SETTLING = 0.08;      ///< speed gained per step while settling back
    static constexpr double SOUND_TRAVEL = 30.0;  ///< px of upward travel per "slot" sound

    /// What one step asks of the machine.
    struct Step {
        bool slotSound = false;
        bool roar = false;     ///< the reel came to rest: roar, store the power-up
        bool winArmed = false; ///< the reel stands on its line
    };

    /// When things happen, counted in steps from the first one after the hit.
    struct Timeline {
        int roarStep = -1;
        int winStep = -1;
        double finalOffset = 0.0;
        double runOn = 0.0;        ///< px the strip ran on past its line before settling
        int slotSounds = 0;        ///< up to the win
    };

    /// The strip offset of the multiplier's symbol; any multiplier but 1 to 3 stops on the 4.
    static double StopLine(int multiplier);
    /// The whole run after a hit with this multiplier (at most `maxSteps` steps).
    static Timeline Run(int multiplier, int maxSteps = 1000);

    /// The hit: full speed for the next 61 steps.
    void start();
    /// One reel step toward the multiplier's line.
    Step step(int multiplier);

    double mult_yPos = START_OFFSET; ///< the strip's offset, px; lower is higher up
    double mult_yVel = 0.0;          ///< px per step
    int time = 0;                    ///< steps left at full speed; -1 once slowing
    bool CHECK = false;   ///< slow enough: the next pass over the line stops there
    bool STOP = false;    ///< the line is reached: braking
    bool GO_DOWN = false; ///< braked: settling back onto the line
    double limit = 0.0;   ///< the line in force, px
    double sound_counter = 0.0; ///< upward travel since the last "slot" sound, px
};

} // namespace quakemor
