/*
 * Works out the top-left corner of the view from the hero's x, the height of the fist and two
 * shakes. update only copies values from the level into an Input; apply then follows, adds the
 * sway, rounds, adds the jitter and clamps to the bounds. Clamping comes last, so the shakes are
 * subject to it too. horShake and verShake just arm state that later apply calls play out: the
 * first goes on until stopShake is set, the second ends by itself.
 */
#include "levels/Camera.h"

#include <cmath>

#include <box2d/b2_body.h>

#include "Utils.h"
#include "entities/Hero.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
// Lies outside the -2 to 2 that jitter returns, so it can mark that there is no previous shift.
constexpr int NO_SHIFT = -100;
constexpr int SHAKELESS_LEVEL = 15;
} // namespace

Camera::Camera(Level& owner) : Camera(&owner, owner.scriptManager->initialXPos, owner.scriptManager->initialYPos) {}

Camera::Camera(Level* owner, int initialXPos, int initialYPos)
    : xPos(initialXPos - Utils::HALF_WIDTH), yPos(initialYPos - Utils::HALF_HEIGHT), level(owner)
{
    if (xPos < 0.0) {
        xPos = 0.0;
    }
}

void Camera::update()
{
    // Without a level, a hero or a fist body the view stays where it was.
    if (level == nullptr || !level->hero || level->hero->fistBody == nullptr) {
        return;
    }
    const Hero& hero = *level->hero;
    const LevelData& bounds = *level->levelData;
    Input input;
    input.heroX = hero.xPos;
    input.fistBelowBody = platform::toPixels(hero.fistBody->GetPosition().y - hero.bodyBody->GetPosition().y);
    input.levelNumber = level->levelNumber();
    input.startX = bounds.START_X;
    input.startY = bounds.START_Y;
    input.endX = bounds.END_X;
    input.endY = bounds.END_Y;
    input.screenWidth = Utils::WIDTH;
    input.screenHeight = Utils::HEIGHT;
    apply(input);
}

// From the middle state, d = -100 gives 48 and leaves the middle; d = -60 then keeps 48, and d =
// -40 returns to 64. Back in the middle, d = -60 stays at 64. A fist far below lowers the view
// with it: d = 40 gives 64 + 24 = 88.
Camera::VerticalTarget Camera::verticalTarget(bool isMiddle, double d)
{
    // The view rises for a fist more than 96 px above the trunk and comes down only once it is
    // less than 48 px above: a fist held in between does not make the view bob.
    const double riseAbove = isMiddle ? -96.0 : -48.0;
    if (d < riseAbove) {
        return {48.0, false};
    }
    if (d < 16.0) {
        return {REST_TOP, true};
    }
    return {REST_TOP + (d - 16.0), true};
}

void Camera::apply(const Input& input)
{
    double x = input.heroX - LEAD;
    double y = REST_TOP;

    const VerticalTarget target = verticalTarget(IS_MIDDLE, input.fistBelowBody);
    IS_MIDDLE = target.isMiddle;
    // yVel is a smoothed offset from REST_TOP, not a speed. For a target of 48 it goes -1.8, -3.42
    // and so on towards -18, so the view settles at 46, slightly past the target.
    yVel = 0.9 * (yVel + (target.target - REST_TOP) / 8.0);
    y = REST_TOP + yVel;

    const bool shakes = input.levelNumber != SHAKELESS_LEVEL;
    if (shakeTime && shakes) {
        x += std::sin(sCounter) * hMagnitudo;
        sCounter += 0.8;
        // The sway grows by 0.1 per update to about 8, which takes some 80 updates. Once stopShake
        // is set it shrinks by 11% each time, and from 8 it falls under 0.2 and ends after about
        // 32 updates.
        if (stopShake) {
            hMagnitudo *= 0.89;
        } else if (hMagnitudo < 8.0) {
            hMagnitudo += 0.1;
        }
        if (std::abs(hMagnitudo) < 0.2 && stopShake) {
            hMagnitudo = 0.0;
            shakeTime = false;
        }
    }

    // Rounding comes after the sway, whose offsets are fractional; the jitter below adds whole
    // pixels only.
    x = platform::roundHalfUp(x);
    y = platform::roundHalfUp(y);

    if (verShakeTime && shakes) {
        // The update that clears the flag still jitters, so one shake lasts 12 updates, with the
        // counter at 0 to 11 on entry.
        if (verShakeCounter > 10) {
            verShakeTime = false;
        }
        ++verShakeCounter;
        const int shiftX = jitter(lastShiftX);
        const int shiftY = jitter(lastShiftY);
        lastShiftX = shiftX;
        lastShiftY = shiftY;
        x += shiftX;
        y += shiftY;
    }

    if (x < input.startX) {
        x = input.startX;
    } else if (x + input.screenWidth > input.endX) {
        x = input.endX - input.screenWidth;
    }
    // The view's lower edge stops 8 px above endY: with endY 200 and a screen height of 100, y is
    // at most 92.
    const double bottom = static_cast<double>(input.endY) - 8.0;
    if (y < input.startY) {
        y = input.startY;
    } else if (y + input.screenHeight > bottom) {
        y = bottom - input.screenHeight;
    }

    xPos = x;
    yPos = y;
}

int Camera::jitter(int last)
{
    // -2 and 2 come up with 1/8 each, -1, 0 and 1 with 1/4; never the same shift twice running.
    while (true) {
        const int shift = static_cast<int>(platform::roundHalfUp(platform::Random::Next() * 4.0 - 2.0));
        if (last == NO_SHIFT || shift != last) {
            return shift;
        }
    }
}

void Camera::horShake()
{
    // A call during a running shake starts it afresh: the sway builds up from 0 again and an
    // earlier stop request is dropped.
    shakeTime = true;
    stopShake = false;
    hMagnitudo = 0.0;
    sCounter = 0.0;
}

void Camera::verShake()
{
    verShakeTime = true;
    verShakeCounter = 0;
    lastShiftX = NO_SHIFT;
    lastShiftY = NO_SHIFT;
}

} // namespace quakemor
