/*
 * Stateless arithmetic and table lookups for drawing the monster: each function turns a skin,
 * angle, shift or frame number into a result.
 */
#include "entities/HeroLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Numbers.h"

namespace quakemor {

namespace {
constexpr std::array<const char*, HeroLooks::SKINS> SKIN_NAMES = {"", "Yellow", "Purple", "Blue", "Red", "Robot"};
} // namespace

int HeroLooks::ValidSkin(int skin) { return skin >= 0 && skin < SKINS ? skin : ROBOT_SKIN; }

HeroLooks::SkinClasses HeroLooks::Skin(int skin)
{
    // ValidSkin keeps the index inside the table: skin 9 gives HeroRobotSprite.
    const std::string name = SKIN_NAMES[static_cast<std::size_t>(ValidSkin(skin))];
    return {"Hero" + name + "Sprite", "Arm1" + name + "Sprite", "Arm2" + name + "Sprite"};
}

double HeroLooks::FistRotation(double forearmDegrees)
{
    if (forearmDegrees > -90.0) {
        // The extra turn shrinks to zero at -90, so both branches meet there without a jump; -45
        // gives -45 + 45 * 9 / pi, about 84.
        return forearmDegrees + (90.0 - std::abs(forearmDegrees)) * 9.0 / std::numbers::pi;
    }
    return forearmDegrees;
}

int HeroLooks::PupilY(double eyeYShift)
{
    const int y = platform::truncateToInt(platform::roundHalfUp(-1.0 + 2.0 * eyeYShift));
    // A shift of 2 gives 3; from 3.75 on the result stays 7.
    return std::clamp(y, -1, 7);
}

platform::Point HeroLooks::RoarEyeOffset(int roarFrame)
{
    if (roarFrame == 1 || roarFrame == 2) {
        return {0.0, 2.0};
    }
    if (roarFrame == 3 || roarFrame == 4 || roarFrame == 34 || roarFrame == 35) {
        return {0.0, 4.0};
    }
    if (roarFrame == 5 || roarFrame == 6 || (roarFrame >= 31 && roarFrame <= 33)) {
        return {2.0, 4.0};
    }
    if (roarFrame >= 7 && roarFrame <= 30) {
        return {3.0, 4.0};
    }
    return {0.0, 0.0};
}

} // namespace quakemor
