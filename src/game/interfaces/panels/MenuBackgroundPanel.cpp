/*
 * Sways the backdrop through two phases, a and b, instead of drawing the chaser itself. Each
 * update pulls the chaser towards the follow point by a unit vector, and the same vector nudges
 * the phases, which place turns into offsets for the child clips. The artwork scripts run after
 * that, on the same background. Once destroy has released the background, update does nothing.
 */
#include "interfaces/panels/MenuBackgroundPanel.h"

#include <cmath>
#include <numbers>

#include "Utils.h"
#include "interfaces/panels/ArtworkScripts.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double FIELD_WIDTH = 340.0;
constexpr double FIELD_HEIGHT = 192.0;

// A single correction is enough, because a phase moves by at most 1/80 per update. For example,
// 6.29 becomes about 0.007.
double wrapPhase(double phase)
{
    if (phase > TWO_PI) {
        return phase - TWO_PI;
    }
    if (phase < 0.0) {
        return phase + TWO_PI;
    }
    return phase;
}
} // namespace

MenuBackgroundPanel::MenuBackgroundPanel() : scripts_(std::make_unique<ArtworkScripts>())
{
    background = platform::ArtCatalogue::Create("AnimatedMenuBackground");
    addChild(background);
    // With a at 0 and b at a quarter of pi, the sway starts at 0 across and about 2.8 down.
    b = std::numbers::pi / 4.0;
    newFollowPoint();
    // The first drawn frame already shows the rest positions.
    place();
    scripts_->update(*background);
}

MenuBackgroundPanel::~MenuBackgroundPanel() = default;

void MenuBackgroundPanel::newFollowPoint()
{
    fx = platform::Random::Next() * FIELD_WIDTH;
    fy = platform::Random::Next() * FIELD_HEIGHT;
}

void MenuBackgroundPanel::update()
{
    if (!background) {
        return;
    }
    if (const platform::ClipPtr lensFlare = background->clip("lensFlare")) {
        // Each update flips the alpha between 0.6 and 0.2, because each value lies on the other
        // side of 0.5.
        lensFlare->alpha = lensFlare->alpha < 0.5 ? 0.6 : 0.2;
    }

    // The test uses the value before the increment: after a reset the counts 0 to 120 pass, and
    // the 122nd update picks a new point. Coming within CLOSE_ENOUGH sets changeFlag below, which
    // takes effect on the next update.
    const int counterBefore = changeCounter++;
    if (counterBefore > FOLLOW_POINT_FRAMES || changeFlag) {
        newFollowPoint();
        changeCounter = 0;
        changeFlag = false;
    }

    const double dx = fx - px;
    const double dy = fy - py;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < CLOSE_ENOUGH) {
        changeFlag = true;
    }
    // A chaser right on the point has no direction: it rests this frame.
    const double ux = distance > 0.0 ? dx / distance : 0.0;
    const double uy = distance > 0.0 ? dy / distance : 0.0;

    // The damping limits the speed: under a steady pull of 1 it goes 0.8, 1.44 and so on towards 4
    // units per update.
    vx = (vx + ux) * 0.8;
    vy = (vy + uy) * 0.8;
    px += vx;
    py += vy;

    a = wrapPhase(a + ux / 80.0);
    b = wrapPhase(b + uy / 80.0);

    place();
    scripts_->update(*background);
}

void MenuBackgroundPanel::place()
{
    const platform::ClipPtr lensFlare = background->clip("lensFlare");
    const platform::ClipPtr gfxHandle = background->clip("gfxHandle");
    const platform::ClipPtr kaiju = background->clip("kaiju");
    if (gfxHandle) {
        gfxHandle->x = SWAY * std::sin(a);
        gfxHandle->y = SWAY * std::cos(b);
    }
    if (lensFlare) {
        lensFlare->x = Utils::WIDTH * 0.5;
        lensFlare->y = -Utils::HEIGHT * 0.5;
        lensFlare->scaleX = lensFlare->scaleY = 1.0 + std::sin(a) / 10.0;
    }
    if (kaiju) {
        kaiju->x = -Utils::WIDTH * 0.5 + SWAY * std::sin(a);
        // The sway never goes below -4, so with the added 4 the figure's y plus its height is
        // never less than half the screen height.
        kaiju->y = Utils::HEIGHT * 0.5 - kaiju->height() + 4.0 + SWAY * std::cos(b);
    }
}

void MenuBackgroundPanel::destroy()
{
    if (background) {
        removeChild(background.get());
        background.reset();
    }
}

} // namespace quakemor
