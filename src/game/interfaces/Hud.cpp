#include "interfaces/Hud.h"

#include <algorithm>
#include <cstdio>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/Hero.h"
#include "game_utils/GameSlot.h"
#include "game_utils/PowerUp.h"
#include "game_utils/SaveManager.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"

namespace quakemor {

namespace {

PowerUp storedPowerUp() { return static_cast<PowerUp>(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP]); }
// A new slot's none and the used-up mark are the values below the first power-up.
bool holdsPowerUp() { return storedPowerUp() > PowerUp::None; }
int& storedUses() { return Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT]; }

platform::ClipPtr asClip(const platform::DisplayObjectPtr& object)
{
    return std::dynamic_pointer_cast<platform::Clip>(object);
}

// Overlays on the slot let presses through to its button.
void passPressesThrough(const platform::DisplayObjectPtr& object)
{
    if (!object) return;
    object->mouseEnabled = false;
    if (auto* container = dynamic_cast<platform::DisplayContainer*>(object.get())) {
        container->mouseChildren = false;
    }
}

} // namespace

Hud::Hud(Level& owner) : level(&owner)
{
    if (Utils::IS_IPHONE_X) {
        additional_x_margin = static_cast<int>(IPHONE_X_MARGIN_X);
        additional_y_margin = static_cast<int>(IPHONE_X_MARGIN_Y);
    }
    hudContainer = std::make_shared<platform::DisplayContainer>();
    hudContainer->scaleX = hudContainer->scaleY = Utils::GFX_SCALE;
    if (Utils::rootMovie) {
        Utils::rootMovie->addChild(hudContainer);
    }

    // The sprite sits at (5, 4), or at (29, 8) with the iPhone X margins; the slot symbol takes
    // its y from it, so it moves down along with it.
    hudSprite = platform::ArtCatalogue::Create("HudSprite");
    hudSprite->x = 5 + additional_x_margin;
    hudSprite->y = 4 + additional_y_margin;
    hudContainer->addChild(hudSprite);
    slotSymbol = platform::ArtCatalogue::Create("SlotSymbol");
    slotSymbol->x = Utils::WIDTH * 0.5;
    slotSymbol->y = hudSprite->y + 4;
    hudContainer->addChild(slotSymbol);

    if (const auto pointsBar = hudSprite->findByName("pointsBar")) {
        if (auto* bar = dynamic_cast<platform::DisplayContainer*>(pointsBar.get())) {
            // i = 0 finds digit8 and i = 7 finds digit1, the left-to-right order of the text that
            // showPoints prints.
            for (int i = 0; i < DIGITS; ++i) {
                digits[static_cast<std::size_t>(i)] = asClip(bar->findByName("digit" + std::to_string(DIGITS - i)));
            }
        }
    }
    energyBar = asClip(hudSprite->findByName("energyBar"));
    energyBarMask = hudSprite->findByName("energyBarMask");
    hurtBar = asClip(hudSprite->findByName("hurtBar"));
    hurtBarMask = hudSprite->findByName("hurtBarMask");
    icon = asClip(hudSprite->findByName("icon"));
    powerUpButton = slotSymbol->findByName("powerUpButton");
    power_up_icon = asClip(slotSymbol->findByName("power_up_icon"));
    powerUpAmount = asClip(slotSymbol->findByName("powerUpAmount"));
    clickImage = slotSymbol->findByName("clickImage");
    passPressesThrough(power_up_icon);
    passPressesThrough(powerUpAmount);
    passPressesThrough(clickImage);

    hurtXPos = BAR_FULL_X;
    goingDownDelay = 0;
    iconCounter = 0;
    // The bars themselves stay put; update shortens them by sliding their masks to the left.
    if (energyBar && energyBarMask) energyBar->setMask(energyBarMask);
    if (hurtBar && hurtBarMask) hurtBar->setMask(hurtBarMask);
    if (powerUpButton) {
        // The listener captures this, so destroy has to remove it before the Hud goes away.
        powerUpListener_ = powerUpButton->addEventListener(platform::MouseEventType::MouseDown,
                                                           [this](platform::MouseEvent&) { powerUpClick(); });
    }
    // The first picture already shows what is stored and the points carried over, even if the
    // level freezes before its first frame.
    showHint();
    showSlot();
    showPoints();
}

Hud::~Hud() { destroy(); }

void Hud::setButtonEnabled(bool enabled)
{
    // Recorded even without a button, because powerUpClick is public and checks this flag itself.
    buttonEnabled_ = enabled;
    if (!powerUpButton) return;
    // A button that takes no presses lets them through to the level below.
    powerUpButton->mouseEnabled = enabled;
    if (auto* container = dynamic_cast<platform::DisplayContainer*>(powerUpButton.get())) {
        container->mouseChildren = enabled;
    }
}

void Hud::update()
{
    if (level == nullptr) {
        return;
    }
    // 1. The hint runs in every frame.
    showHint();
    // 2. Idle while a panel is open, after game over and after a win.
    if (level->GAME_OVER_FLAG || level->FREEZE_FLAG || level->LEVEL_WON_FLAG) {
        // Back to the first frame, so the warning does not stay lit while the blinking is paused.
        if (icon) icon->gotoAndStop(1);
        return;
    }
    // 3. The slot.
    showSlot();
    // 4. The energy bar.
    const double energy = level->hero ? level->hero->ENERGY : 100.0;
    // At energy 50 the mask stands at 2 - 77 * 50 / 100 = -36.5. At 0 the formula would give -75;
    // the separate value moves it much further out.
    energyXPos = energy <= 0.0 ? BAR_GONE_X : BAR_FULL_X - BAR_LENGTH * (100.0 - energy) / 100.0;
    if (energyBarMask) energyBarMask->x = platform::roundHalfUp(energyXPos);
    // 5. The hurt bar trails a loss: it waits, then falls; a gain moves it at once.
    if (hurtXPos > energyXPos) {
        // Tested before the increment: counts 0 to 4 hold the bar for five frames and the sixth is
        // the first to fall. The count restarts only when the bar has caught up, so another loss
        // during the fall brings no new wait.
        const bool waited = goingDownDelay >= HURT_WAIT_FRAMES;
        ++goingDownDelay;
        if (waited) {
            hurtXPos -= HURT_FALL;
        }
    } else {
        // Also corrects the last step of a fall, which can overshoot the energy position by less
        // than HURT_FALL.
        hurtXPos = energyXPos;
        goingDownDelay = 0;
    }
    if (hurtBarMask) hurtBarMask->x = platform::roundHalfUp(hurtXPos);
    // 6. The warning icon blinks at low energy.
    if (energy <= LOW_ENERGY) {
        ++iconCounter;
        // Swaps between frames 1 and 2 on every fifth low-energy frame.
        if (iconCounter >= ICON_BLINK_FRAMES) {
            iconCounter = 0;
            if (icon) icon->gotoAndStop(icon->currentFrame() == 1 ? 2 : 1);
        }
    } else {
        iconCounter = 0;
        if (icon) icon->gotoAndStop(1);
    }
    // 7. The points counter climbs toward the score.
    if (Utils::PlayerPoints < Utils::PlayerPointsToReach) {
        // The minimum stops the counter exactly on the score: from 0 to 250 it shows 111, 222,
        // then 250.
        Utils::PlayerPoints = std::min(Utils::PlayerPoints + POINTS_PER_FRAME, Utils::PlayerPointsToReach);
    }
    showPoints();
}

void Hud::showHint()
{
    // On level 2, while the power-up won on level 1 is untouched.
    if (clickImage) {
        clickImage->visible = Utils::CurrentLevel == 2 && holdsPowerUp() && !level->LEVEL_ALREADY_WON &&
                              storedUses() == 3;
    }
}

void Hud::showSlot()
{
    if (holdsPowerUp()) {
        if (power_up_icon) {
            // The icon's frame is the power-up's stored number.
            power_up_icon->visible = true;
            power_up_icon->gotoAndStop(std::clamp(static_cast<int>(storedPowerUp()), 1, power_up_icon->totalFrames()));
        }
        if (powerUpAmount) {
            powerUpAmount->visible = true;
            powerUpAmount->gotoAndStop(std::clamp(storedUses() + 1, 1, powerUpAmount->totalFrames()));
        }
        setButtonEnabled(true);
    } else {
        if (power_up_icon) power_up_icon->visible = false;
        if (powerUpAmount) powerUpAmount->visible = false;
        setButtonEnabled(false);
    }
}

void Hud::showPoints()
{
    char text[DIGITS + 1];
    // The clamp keeps a minus sign out of the text, which would turn into a negative frame number
    // below. 1234 prints as 00001234.
    std::snprintf(text, sizeof text, "%08d", std::clamp(Utils::PlayerPoints, 0, Utils::MAX_POINTS));
    for (int i = 0; i < DIGITS; ++i) {
        if (const auto& digit = digits[static_cast<std::size_t>(i)]) {
            // Frame 1 shows the digit 0, so the character 4 selects frame 5.
            digit->gotoAndStop(text[i] - '0' + 1);
        }
    }
}

void Hud::powerUpClick()
{
    if (level == nullptr || !buttonEnabled_ || !holdsPowerUp() || level->LEVEL_ALREADY_WON) {
        return;
    }
    // Nothing can take the power-up while the level is frozen, lost or the monster is dying.
    Hero* hero = level->hero.get();
    if (hero == nullptr || level->FREEZE_FLAG || level->GAME_OVER_FLAG || hero->ENERGY <= 0.0) {
        return;
    }
    --storedUses();
    bool givenBack = false;
    switch (storedPowerUp()) {
    case PowerUp::Bomb:
        hero->setPower(Hero::POWER_BOMB);
        break;
    case PowerUp::Energy:
        if (hero->ENERGY == 100.0) {
            // Already full: the use is not spent.
            ++storedUses();
            givenBack = true;
        } else {
            hero->addEnergy(100.0);
        }
        break;
    case PowerUp::Thunder:
        hero->setPower(Hero::POWER_THUNDER);
        break;
    case PowerUp::MegaFire:
        hero->megaFire();
        break;
    default:
        break;
    }
    if (storedUses() <= 0) {
        setButtonEnabled(false);
        Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = static_cast<int>(PowerUp::UsedUp);
    }
    if (!givenBack) {
        SoundSystem::PlaySound("bonus");
    }
    SaveManager::SaveGameVariables();
}

void Hud::destroy()
{
    if (powerUpButton) {
        powerUpButton->removeEventListener(powerUpListener_);
    }
    powerUpListener_ = 0;
    if (hudContainer) {
        if (hudSprite) hudContainer->removeChild(hudSprite.get());
        if (slotSymbol) hudContainer->removeChild(slotSymbol.get());
        hudContainer->removeFromParent();
    }
    // With no level, update and powerUpClick return at their first check, so a late call after
    // destroy does nothing.
    level = nullptr;
}

} // namespace quakemor
