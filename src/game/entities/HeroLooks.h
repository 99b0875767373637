#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace quakemor {

// The monster's looks as plain numbers: the clip classes of each skin and the small pieces of
// drawing arithmetic (the fist's turn, the pupil, the eye's shift during the roar).
class HeroLooks {
public:
    static constexpr int SKINS = 6;
    static constexpr int ROBOT_SKIN = 5;

    struct SkinClasses {
        std::string body;
        std::string upperArm;
        std::string forearm;
    };

    /// The clips of a skin; any number outside 0..4 is the robot.
    static SkinClasses Skin(int skin);
    /// The skin a number stands for: itself for 0..5, the robot otherwise.
    static int ValidSkin(int skin);

    /// The fist's rotation in degrees for a forearm turned by forearmDegrees. Above -90 the
    /// fist turns on by (90 - |r|) / 20, a term meant in degrees but taken as radians: the
    /// art is drawn for that turn.
    static double FistRotation(double forearmDegrees);
    /// The pupil's y for a smoothed shift: twice the shift from -1, rounded, within -1..7.
    static int PupilY(double eyeYShift);
    /// How far the eye moves from its place while the roar animation shows this frame.
    static platform::Point RoarEyeOffset(int roarFrame);
};

} // namespace quakemor
