/*
 * Shows a logo in two layers on a white background, then lets a press ask to leave. The shadow
 * layer fades in first, and only when it is opaque does the logo itself fade in and rise to the
 * centre. The animation is driven by frame counters advanced once per update. Clicks and the back
 * key share one handler, which takes a single press within a window of frames.
 */
#include "states/LogoState.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"

namespace quakemor {

// Uses whole-number scales, taking the tighter of the two directions. A 400 by 600 screen gives
// ratios of about 2.2 and 2.07, so 2; any ratio below 1 gives 0.5, where rounding down would give
// 0.
double LogoState::LogoScale(int screenWidth, int screenHeight)
{
    const double rx = screenWidth / 182.0;
    const double ry = screenHeight / 290.0;
    const double r = std::min(rx, ry);
    return r < 1.0 ? 0.5 : std::floor(r);
}

void LogoState::enterState(Game& game)
{
    container = std::make_shared<platform::DisplayContainer>();
    Utils::rootMovie->addChild(container);

    whiteBackground = platform::ArtCatalogue::Create("LogoBackground");
    whiteBackground->x = 0;
    whiteBackground->y = 0;
    whiteBackground->setWidth(Utils::SCREEN_WIDTH);
    whiteBackground->setHeight(Utils::SCREEN_HEIGHT);
    container->addChild(whiteBackground);

    scale = LogoScale(Utils::SCREEN_WIDTH, Utils::SCREEN_HEIGHT);
    const double logoX = Utils::SCREEN_WIDTH * 0.5;
    // Both layers start 5 scaled units below the centre. The shadow stays there, and the logo
    // climbs that distance.
    const double logoY = Utils::SCREEN_HEIGHT * 0.5 + 5.0 * scale;
    logoShadow = platform::ArtCatalogue::Create("VantorelLogoShadow");
    logoImage = platform::ArtCatalogue::Create("VantorelLogo");
    for (const platform::ClipPtr& clip : {logoShadow, logoImage}) {
        clip->scaleX = clip->scaleY = scale;
        clip->x = logoX;
        clip->y = logoY;
        clip->alpha = 0.0;
        container->addChild(clip);
    }

    // Starting below zero delays the first fade step to the ninth update; later steps come every
    // fourth.
    counter = -5;
    counter2 = 0;
    soundCounter = 0;
    touch_counter = 0;
    ALREADY_OUT = false;
    GET_OUT_FLAG = false;

    clickListener_ = Utils::rootStage->addEventListener(platform::MouseEventType::Click,
                                                        [this](platform::MouseEvent&) { onClick(); });
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDown(event); });
    game.enterLogoState();
}

void LogoState::updateState(Game& game)
{
    ++touch_counter;
    ++soundCounter;
    if (soundCounter == 1) {
        SoundSystem::PlaySound("logo");
    }
    ++counter;
    if (logoShadow->alpha < 1.0) {
        if (counter >= 4) {
            counter = 0;
            logoShadow->alpha += ALPHA_STEP;
            if (logoShadow->alpha >= 1.0) {
                logoShadow->alpha = 1.0;
                // Lets the logo's first fade step come on the very next update.
                counter = 3;
            }
        }
    } else {
        if (counter >= 3) {
            counter = 0;
            logoImage->alpha = std::min(1.0, logoImage->alpha + ALPHA_STEP);
        }
        ++counter2;
        if (counter2 >= 2) {
            counter2 = 0;
            // One scaled unit every second frame, so the climb of 5 units takes 10 frames.
            logoImage->y -= scale;
        }
        const double rest = Utils::SCREEN_HEIGHT * 0.5;
        if (logoImage->y < rest) {
            // Stops the climb at the centre, since the step above keeps running.
            logoImage->y = rest;
        }
    }
    game.updateLogoState();
}

void LogoState::exitState(Game& game)
{
    // Both listeners capture this object and must go before it does.
    Utils::rootStage->removeEventListener(clickListener_);
    Utils::rootStage->removeKeyListener(keyListener_);
    container->removeFromParent();
    container.reset();
    whiteBackground.reset();
    logoShadow.reset();
    logoImage.reset();
    game.exitLogoState();
}

void LogoState::onClick() { pressed(); }

void LogoState::onKeyDown(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    // The back key never closes the app here, even when the press is ignored.
    event.preventDefault();
    event.stopPropagation();
    pressed();
}

// Counts only from TOUCH_GATE_FRAMES up to, but not including, TIME_OUT_FRAMES, and only once;
// ALREADY_OUT blocks repeats.
void LogoState::pressed()
{
    if (touch_counter < TOUCH_GATE_FRAMES || ALREADY_OUT || touch_counter >= TIME_OUT_FRAMES) {
        return;
    }
    ALREADY_OUT = true;
    GET_OUT_FLAG = true;
    // Cuts the jingle if it still plays.
    SoundSystem::StopSound();
    // Played after the stop, which would otherwise cut this sound too.
    SoundSystem::PlaySound("select");
}

} // namespace quakemor
