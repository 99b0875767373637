// The pause and skin panels: the veil under them, their slides in and out, their buttons and
// the back key.

#include "states/LevelState.h"

#include <algorithm>
#include <string_view>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "interfaces/panels/SoundHudPanel.h"
#include "levels/Level.h"

namespace quakemor {

// Runs the pause and skin panels, each as a cycle of three flags: entering, staying, exiting.
// Opening a panel stops the sprites, freezes the level, lays the veil and then the panel on the
// root, and raises the entering flag. Each call of the matching advance method moves the slide by
// one step, and a button press counts only while the panel stays at rest. The end of the slide-out
// takes everything off the root and lets the level run again. Both panels share the slide helpers,
// differing only in the rule they pass.
double LevelState::SlideInStep(double x, double rest, const SlideRule& rule)
{
    return std::max((rest - x) / rule.inDivisor, rule.inMinimum);
}

// The distance is measured from the rest position, so the panel speeds up as it leaves. At rest
// that distance is 0, and only the minimum gets it moving.
double LevelState::SlideOutStep(double x, double rest, const SlideRule& rule)
{
    return std::max((x - rest) / rule.outDivisor, rule.outMinimum);
}

// ----------------------------------------------------------------------------- panels on the root

void LevelState::attach(const platform::DisplayObjectPtr& panel)
{
    // Without a root movie the panel is still marked visible, but has no parent.
    if (Utils::rootMovie) {
        Utils::rootMovie->addChild(panel);
    }
    panel->visible = true;
}

void LevelState::detach(const platform::DisplayObjectPtr& panel)
{
    panel->removeFromParent();
    panel->visible = false;
}

void LevelState::showVeil()
{
    // Attached before the panel itself, so that the panel added next lies above it.
    attach(whiteHudPanel);
    whiteHudPanel->setWidth(Utils::SCREEN_WIDTH);
    whiteHudPanel->setHeight(Utils::SCREEN_HEIGHT);
    whiteHudPanel->gotoAndPlay(1);
}

double LevelState::restX(const platform::Clip& panel) const { return (Utils::SCREEN_WIDTH - panel.width()) / 2.0; }

// Starts just off the left edge. The width is read here, so callers set the panel's scale first.
void LevelState::startSlideIn(platform::Clip& panel, double y)
{
    panel.x = -panel.width();
    panel.y = y;
}

// Returns true on the step that arrives. With rest 100, divisor 4 and minimum 5, a panel at 97
// moves by max(0.75, 5) to 102 and is put back to exactly 100. The minimum matters: a pure share
// of the remaining distance would keep shrinking and hardly ever arrive.
bool LevelState::slideIn(platform::Clip& panel, const SlideRule& rule) const
{
    const double rest = restX(panel);
    panel.x += SlideInStep(panel.x, rest, rule);
    if (panel.x < rest) return false;
    panel.x = rest;
    return true;
}

bool LevelState::slideOut(platform::Clip& panel, const SlideRule& rule) const
{
    panel.x += SlideOutStep(panel.x, restX(panel), rule);
    // The slide ends once the panel's left edge reaches the right side of the screen, so no part
    // of it is left in view.
    if (panel.x < Utils::SCREEN_WIDTH) return false;
    panel.x = Utils::SCREEN_WIDTH;
    return true;
}

// ----------------------------------------------------------------------------- pause panel

void LevelState::openPausePanel()
{
    setFrozen(true);
    if (level_) level_->stopAllSprites();
    showVeil();
    pausePanel->scaleX = pausePanel->scaleY = Utils::GFX_SCALE;
    attach(pausePanel);
    attach(soundHudPanel);
    soundHudPanel->x = 0;
    soundHudPanel->y = 0;
    startSlideIn(*pausePanel, (Utils::SCREEN_HEIGHT - pausePanel->height()) / 2.0);
    pausePanelEntering = true;
    pausePanelStaying = false;
    pausePanelExiting = false;
    SoundSystem::PlaySound("select");
    SoundSystem::StopMusic();
}

// Does nothing while the panel stays or is closed. The level remains frozen through the whole
// slide-out.
void LevelState::advancePausePanel()
{
    if (pausePanelEntering) {
        if (slideIn(*pausePanel, PAUSE_SLIDE)) {
            pausePanelEntering = false;
            pausePanelStaying = true;
        }
    } else if (pausePanelExiting) {
        // The sound switch does not slide, so it is hidden at once instead of hanging there until
        // the panel is gone.
        soundHudPanel->visible = false;
        if (slideOut(*pausePanel, PAUSE_SLIDE)) {
            pausePanelExiting = false;
            detach(whiteHudPanel);
            detach(pausePanel);
            detach(soundHudPanel);
            // Cleared only here, so the pause request raised by the back key holds until the panel
            // has left.
            Utils::PauseOn = false;
            setFrozen(false);
            if (level_) {
                level_->playAllSprites();
                level_->resetFocus();
            }
        }
    }
}

// Shared by the continue button and the back key. It only starts the slide-out; advancePausePanel
// does the unfreezing. Music starts again here because openPausePanel stopped it.
void LevelState::continueLevel()
{
    SoundSystem::PlayMusic(Game::LevelTrack(Utils::CurrentLevel));
    pausePanelStaying = false;
    pausePanelExiting = true;
    whiteHudPanel->play();
    SoundSystem::PlaySound("confirm");
}

void LevelState::pausePanelClickHandler(const std::string& button)
{
    // Presses during either slide are dropped, so a second tap on continue cannot restart the
    // music.
    if (!pausePanelStaying) {
        return;
    }
    if (button == "continueButton") {
        continueLevel();
    } else if (button == "backToTitleButton") {
        SoundSystem::PlaySound("back");
        // Leaving for another screen skips the slide-out: the panel stays up and the level frozen
        // while levelEnd and choice carry the request.
        levelEnd = true;
        choice = Game::CHOICE_TITLE;
    } else if (button == "levelSelectionButton") {
        SoundSystem::PlaySound("back");
        levelEnd = true;
        choice = Game::CHOICE_LEVEL_PICKER;
    }
}

void LevelState::onKeyDown(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    // The back key never leaves the app from a level.
    event.preventDefault();
    // An error text comes before any panel: the back key then leaves the error.
    if (errorText_) {
        leaveError();
        return;
    }
    if (levelCompletePanelEntering) {
        return;
    }
    if (pausePanelStaying) {
        continueLevel();
    } else {
        // Only raises the request; the panel is not opened from the key handler.
        Utils::PauseOn = true;
    }
}

// ----------------------------------------------------------------------------- skin panel

void LevelState::openKaijuPanel()
{
    if (level_) level_->stopAllSprites();
    setFrozen(true);
    showVeil();
    kaijuPanel->scaleX = kaijuPanel->scaleY = Utils::GFX_SCALE;
    attach(kaijuPanel);
    startSlideIn(*kaijuPanel, (Utils::SCREEN_HEIGHT - kaijuPanel->height()) / 2.0);
    kaijuPanelEntering = true;
    kaijuPanelStaying = false;
    kaijuPanelExiting = false;
    SoundSystem::PlaySound("select");
    // Buttons count from 1 and skins from 0, so kaijuButton1 stands for skin 0. Buttons of locked
    // skins are hidden, and a name the artwork lacks is skipped.
    for (int k = 1; k <= SKINS; ++k) {
        if (const auto button = kaijuPanel->findByName("kaijuButton" + std::to_string(k))) {
            button->visible = skinUnlocked(k - 1);
        }
    }
}

void LevelState::advanceKaijuPanel()
{
    if (kaijuPanelEntering) {
        if (slideIn(*kaijuPanel, SKIN_SLIDE)) {
            kaijuPanelEntering = false;
            kaijuPanelStaying = true;
        }
    } else if (kaijuPanelExiting) {
        if (slideOut(*kaijuPanel, SKIN_SLIDE)) {
            kaijuPanelExiting = false;
            if (level_) level_->playAllSprites();
            whiteHudPanel->gotoAndStop(1);
            detach(whiteHudPanel);
            detach(kaijuPanel);
            setFrozen(false);
            // Comes after the unfreeze, in the same order as when the pause panel closes.
            if (level_) level_->resetFocus();
        }
    }
}

// Picking an unlocked skin is what starts the slide-out. The name must be the prefix plus one
// character: "kaijuButton3" gives number 3 and so skin 2. With a single digit read, no skin past
// the ninth could be picked.
void LevelState::kaijuPanelClickHandler(const std::string& button)
{
    constexpr std::string_view prefix = "kaijuButton";
    if (!kaijuPanelStaying || button.size() != prefix.size() + 1 || button.compare(0, prefix.size(), prefix) != 0) {
        return;
    }
    const int number = button.back() - '0';
    // Rejects a last character that is no valid number, and checks the lock again even though
    // locked buttons are hidden.
    if (number < 1 || number > SKINS || !skinUnlocked(number - 1)) {
        return;
    }
    kaijuPanelStaying = false;
    kaijuPanelExiting = true;
    whiteHudPanel->play();
    SoundSystem::PlaySound("select");
    // The level runs again during the slide-out, still frozen.
    Utils::KaijuOn = false;
    if (level_) level_->changeKaiju(number - 1);
}

// A panel counts as shown during its slides too. If flags of several are up, pause wins over skin
// and skin over complete; null means none.
const char* LevelState::panelShown() const
{
    if (pausePanelEntering || pausePanelStaying || pausePanelExiting) return "pause";
    if (kaijuPanelEntering || kaijuPanelStaying || kaijuPanelExiting) return "skin";
    if (levelCompletePanelEntering || levelCompletePanelStaying) return "complete";
    return nullptr;
}

} // namespace quakemor
