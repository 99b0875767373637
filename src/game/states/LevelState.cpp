#include "states/LevelState.h"

#include <algorithm>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/AchievementsManager.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "interfaces/SoundHud.h"
#include "interfaces/panels/SoundHudPanel.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

namespace quakemor {

namespace {

int& gameVariable(int index) { return Utils::Slot.gameVariables[static_cast<std::size_t>(index)]; }

bool skinUnlocked(int skin)
{
    return skin >= 0 && skin < GameSlot::LEVEL_ENTRIES && Utils::Slot.skinUnlocked[static_cast<std::size_t>(skin)];
}

// Breaks text into lines of at most width characters, at spaces where it can (a text field
// does not wrap by itself).
std::string wrapped(const std::string& text, std::size_t width)
{
    std::string out;
    std::size_t begin = 0;
    while (text.size() - begin > width) {
        std::size_t cut = text.rfind(' ', begin + width);
        if (cut == std::string::npos || cut <= begin) cut = begin + width;
        out += text.substr(begin, cut - begin) + "\n";
        begin = text[cut] == ' ' ? cut + 1 : cut;
    }
    return out + text.substr(begin);
}

} // namespace

LevelState::LevelState() = default;

LevelState::~LevelState() = default;

LevelState::Overlay LevelState::PickOverlay(bool pauseOn, bool kaijuOn, bool gameOver, bool won, bool isFrozen)
{
    if (isFrozen) return Overlay::None;
    if (pauseOn) return Overlay::Pause;
    if (kaijuOn) return Overlay::Skin;
    if (gameOver) return Overlay::GameOver;
    if (won) return Overlay::Won;
    return Overlay::None;
}

double LevelState::SlideInStep(double x, double rest, const SlideRule& rule)
{
    return std::max((rest - x) / rule.inDivisor, rule.inMinimum);
}

double LevelState::SlideOutStep(double x, double rest, const SlideRule& rule)
{
    return std::max((x - rest) / rule.outDivisor, rule.outMinimum);
}

// ----------------------------------------------------------------------------- entering and leaving

std::vector<std::string> LevelState::classesShownLater() const
{
    std::vector<std::string> classes = level_ ? level_->classesShownLater() : std::vector<std::string>{};
    // The panels are made hidden now and slide in later.
    classes.insert(classes.end(), {"PausePanel", "KaijuPanel", "LevelCompletePanel", "WhiteHudPanel"});
    return classes;
}

void LevelState::enterState(Game& game)
{
    // An unexpected level number plays level 1.
    if (Utils::CurrentLevel < 1 || Utils::CurrentLevel > Utils::LAST_LEVEL) {
        Utils::CurrentLevel = 1;
    }
    levelNumber = Utils::CurrentLevel;
    level_ = Level::Create(levelNumber, error_);
    if (!level_) {
        platform::Trace("WARNING! Level " + std::to_string(levelNumber) + " not built: " + error_);
    }

    choice = -1;
    levelEnd = false;
    pausePanelEntering = pausePanelStaying = pausePanelExiting = false;
    kaijuPanelEntering = kaijuPanelStaying = kaijuPanelExiting = false;
    levelCompletePanelEntering = levelCompletePanelStaying = false;
    exit_level_counter = -1;
    wait_longer_counter = -1;

    pausePanel = platform::ArtCatalogue::Create("PausePanel");
    soundHudPanel = std::make_shared<SoundHudPanel>(level_.get());
    soundHudPanel->scaleX = soundHudPanel->scaleY = Utils::GFX_SCALE;
    kaijuPanel = platform::ArtCatalogue::Create("KaijuPanel");
    levelCompletePanel = platform::ArtCatalogue::Create("LevelCompletePanel");
    whiteHudPanel = platform::ArtCatalogue::Create("WhiteHudPanel");
    for (const platform::DisplayObjectPtr& panel :
         {platform::DisplayObjectPtr(pausePanel), platform::DisplayObjectPtr(soundHudPanel),
          platform::DisplayObjectPtr(kaijuPanel), platform::DisplayObjectPtr(levelCompletePanel),
          platform::DisplayObjectPtr(whiteHudPanel)}) {
        panel->visible = false;
    }
    whiteHudPanel->gotoAndStop(1);

    const auto listen = [this](const platform::ClipPtr& panel, const std::string& name, bool pause) {
        const platform::DisplayObjectPtr button = panel->findByName(name);
        if (!button) return;
        const int id = button->addEventListener(platform::MouseEventType::Click, [this, name, pause](platform::MouseEvent&) {
            if (pause) {
                pausePanelClickHandler(name);
            } else {
                kaijuPanelClickHandler(name);
            }
        });
        buttonListeners_.emplace_back(button, id);
    };
    for (const char* name : {"continueButton", "backToTitleButton", "levelSelectionButton"}) {
        listen(pausePanel, name, true);
    }
    for (int k = 1; k <= SKINS; ++k) {
        listen(kaijuPanel, "kaijuButton" + std::to_string(k), false);
    }

    game.enterLevelState();
    if (!level_) showError();
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDown(event); });
}

void LevelState::exitState(Game& game)
{
    if (level_) {
        level_->exitLevel();
    }
    Utils::rootStage->removeKeyListener(keyListener_);
    keyListener_ = 0;
    if (errorTapListener_ != 0) {
        Utils::rootStage->removeEventListener(errorTapListener_);
        errorTapListener_ = 0;
    }
    if (errorText_) {
        errorText_->removeFromParent();
        errorText_.reset();
    }
    for (const platform::DisplayObjectPtr& panel :
         {platform::DisplayObjectPtr(whiteHudPanel), platform::DisplayObjectPtr(kaijuPanel),
          platform::DisplayObjectPtr(pausePanel), platform::DisplayObjectPtr(soundHudPanel),
          platform::DisplayObjectPtr(levelCompletePanel)}) {
        if (panel && panel->parent() != nullptr) {
            panel->removeFromParent();
        }
    }
    for (const auto& [button, id] : buttonListeners_) {
        button->removeEventListener(id);
    }
    buttonListeners_.clear();
    if (soundHudPanel) {
        soundHudPanel->destroy();
    }
    pausePanel.reset();
    soundHudPanel.reset();
    kaijuPanel.reset();
    levelCompletePanel.reset();
    whiteHudPanel.reset();
    level_.reset();
    game.exitLevelState();
}

// ----------------------------------------------------------------------------- the frame

void LevelState::updateState(Game& game)
{
    if (level_ && !Utils::PauseOn && !Utils::KaijuOn) {
        level_->update();
    }
    openOverlay();
    advancePausePanel();
    advanceKaijuPanel();
    advanceLevelCompletePanel();
    game.updateLevelState();
}

bool LevelState::frozen() const { return level_ ? level_->FREEZE_FLAG : frozenWithoutLevel_; }

void LevelState::setFrozen(bool isFrozen)
{
    if (level_) {
        level_->FREEZE_FLAG = isFrozen;
        // Whenever the level freezes its walk switch goes too; the next frame recomputes it.
        if (isFrozen) level_->deactive();
    } else {
        frozenWithoutLevel_ = isFrozen;
    }
}

void LevelState::openOverlay()
{
    const bool lost = level_ && level_->GAME_OVER_FLAG;
    const bool won = level_ && level_->LEVEL_WON_FLAG;
    switch (PickOverlay(Utils::PauseOn, Utils::KaijuOn, lost, won, frozen())) {
    case Overlay::Pause:
        openPausePanel();
        break;
    case Overlay::Skin:
        openKaijuPanel();
        break;
    case Overlay::GameOver:
        gameOver();
        break;
    case Overlay::Won:
        levelWon();
        break;
    case Overlay::None:
        break;
    }
}

// ----------------------------------------------------------------------------- panels on the root

void LevelState::attach(const platform::DisplayObjectPtr& panel)
{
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
    attach(whiteHudPanel);
    whiteHudPanel->setWidth(Utils::SCREEN_WIDTH);
    whiteHudPanel->setHeight(Utils::SCREEN_HEIGHT);
    whiteHudPanel->gotoAndPlay(1);
}

double LevelState::restX(const platform::Clip& panel) const { return (Utils::SCREEN_WIDTH - panel.width()) / 2.0; }

void LevelState::startSlideIn(platform::Clip& panel, double y)
{
    panel.x = -panel.width();
    panel.y = y;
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

void LevelState::advancePausePanel()
{
    const double rest = restX(*pausePanel);
    if (pausePanelEntering) {
        pausePanel->x += SlideInStep(pausePanel->x, rest, PAUSE_SLIDE);
        if (pausePanel->x >= rest) {
            pausePanel->x = rest;
            pausePanelEntering = false;
            pausePanelStaying = true;
        }
    } else if (pausePanelExiting) {
        soundHudPanel->visible = false;
        pausePanel->x += SlideOutStep(pausePanel->x, rest, PAUSE_SLIDE);
        if (pausePanel->x >= Utils::SCREEN_WIDTH) {
            pausePanel->x = Utils::SCREEN_WIDTH;
            pausePanelExiting = false;
            detach(whiteHudPanel);
            detach(pausePanel);
            detach(soundHudPanel);
            Utils::PauseOn = false;
            setFrozen(false);
            if (level_) {
                level_->playAllSprites();
                level_->resetFocus();
            }
        }
    }
}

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
    if (!pausePanelStaying) {
        return;
    }
    if (button == "continueButton") {
        continueLevel();
    } else if (button == "backToTitleButton") {
        SoundSystem::PlaySound("back");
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
        Utils::PauseOn = true;
    }
}

// ----------------------------------------------------------------------------- a level that cannot be built

// The screen would stay black: it says why instead, and the back key or a tap leaves to the title.
void LevelState::showError()
{
    errorText_ = std::make_shared<platform::TextField>();
    errorText_->text = "This level could not be loaded.\n\n" + wrapped(error_, 56) + "\n\nTap or press back to return to the title.";
    errorText_->font = platform::TextFont::Body;
    errorText_->size = 10.0;
    errorText_->color = 0xFFFFFF;
    errorText_->outline = 1.0;
    errorText_->align = platform::TextAlign::Center;
    errorText_->fieldWidth = Utils::SCREEN_WIDTH / Utils::GFX_SCALE - 40.0;
    errorText_->fieldHeight = Utils::SCREEN_HEIGHT / Utils::GFX_SCALE - 40.0;
    errorText_->scaleX = errorText_->scaleY = Utils::GFX_SCALE;
    errorText_->x = 20.0 * Utils::GFX_SCALE;
    errorText_->y = 40.0 * Utils::GFX_SCALE;
    if (Utils::rootMovie) Utils::rootMovie->addChild(errorText_);
    errorTapListener_ = Utils::rootStage->addEventListener(platform::MouseEventType::MouseUp,
                                                           [this](platform::MouseEvent&) { leaveError(); });
}

void LevelState::leaveError()
{
    if (levelEnd) return;
    SoundSystem::PlaySound("back");
    levelEnd = true;
    choice = Game::CHOICE_TITLE;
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
    for (int k = 1; k <= SKINS; ++k) {
        if (const auto button = kaijuPanel->findByName("kaijuButton" + std::to_string(k))) {
            button->visible = skinUnlocked(k - 1);
        }
    }
}

void LevelState::advanceKaijuPanel()
{
    const double rest = restX(*kaijuPanel);
    if (kaijuPanelEntering) {
        kaijuPanel->x += SlideInStep(kaijuPanel->x, rest, SKIN_SLIDE);
        if (kaijuPanel->x >= rest) {
            kaijuPanel->x = rest;
            kaijuPanelEntering = false;
            kaijuPanelStaying = true;
        }
    } else if (kaijuPanelExiting) {
        kaijuPanel->x += SlideOutStep(kaijuPanel->x, rest, SKIN_SLIDE);
        if (kaijuPanel->x >= Utils::SCREEN_WIDTH) {
            kaijuPanel->x = Utils::SCREEN_WIDTH;
            kaijuPanelExiting = false;
            if (level_) level_->playAllSprites();
            whiteHudPanel->gotoAndStop(1);
            detach(whiteHudPanel);
            detach(kaijuPanel);
            setFrozen(false);
            if (level_) level_->resetFocus();
        }
    }
}

void LevelState::kaijuPanelClickHandler(const std::string& button)
{
    constexpr std::string_view prefix = "kaijuButton";
    if (!kaijuPanelStaying || button.size() != prefix.size() + 1 || button.compare(0, prefix.size(), prefix) != 0) {
        return;
    }
    const int number = button.back() - '0';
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

// ----------------------------------------------------------------------------- game over and win

void LevelState::gameOver()
{
    setFrozen(true);
    levelEnd = true;
    choice = Game::CHOICE_RETRY;
}

int LevelState::streak() const
{
    // A damaged store could hold anything here.
    const int stored = Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK];
    return stored >= 0 && stored < STREAK_STEPS ? stored : 0;
}

void LevelState::levelWon()
{
    setFrozen(true);
    if (Utils::CurrentLevel >= Utils::LAST_LEVEL) {
        levelEnd = true;
        choice = Game::CHOICE_ENDING;
        SoundSystem::PlaySound("confirm");
        // After the ending the next game starts from level 1, in memory as in the store.
        Utils::CurrentLevel = 1;
        gameVariable(GameSlot::VARIABLE_LAST_LEVEL) = 1;
        SaveManager::SaveSlot();
        return;
    }
    winStreak_ = streak();
    setBarWidth(BAR_START[static_cast<std::size_t>(winStreak_)]);
    showVeil();
    levelCompletePanel->scaleX = levelCompletePanel->scaleY = Utils::GFX_SCALE;
    attach(levelCompletePanel);
    if (const auto badge = levelCompletePanel->findByName("skinUnlocked")) {
        badge->visible = false;
    }
    startSlideIn(*levelCompletePanel,
                 COMPLETE_PANEL_DROP + (Utils::SCREEN_HEIGHT - levelCompletePanel->height()) / 2.0);
    levelCompletePanelEntering = true;
    if (level_ && level_->soundHud) {
        level_->soundHud->disablePause();
    }
    timeToSave();
}

void LevelState::timeToSave()
{
    Utils::CurrentLevel += 1;
    gameVariable(GameSlot::VARIABLE_LAST_LEVEL) = Utils::CurrentLevel;
    const int index = Utils::CurrentLevel - 1;
    if (index >= 0 && index < GameSlot::LEVEL_ENTRIES) {
        Utils::Slot.levelUnlocked[static_cast<std::size_t>(index)] = true;
    }
    SaveManager::SaveSlot();
}

void LevelState::setBarWidth(double width)
{
    barWidth = width;
    if (const auto bar = levelCompletePanel->findByName("bar")) {
        bar->setWidth(width);
    }
}

void LevelState::advanceLevelCompletePanel()
{
    if (levelCompletePanelEntering) {
        const double rest = restX(*levelCompletePanel);
        levelCompletePanel->x += SlideInStep(levelCompletePanel->x, rest, COMPLETE_SLIDE);
        if (levelCompletePanel->x >= rest) {
            levelCompletePanel->x = rest;
            levelCompletePanelEntering = false;
            levelCompletePanelStaying = true;
        }
    } else if (levelCompletePanelStaying) {
        restLevelCompletePanel();
    }
}

void LevelState::restLevelCompletePanel()
{
    const int step = winStreak_;
    // 1. The bar fills by one step.
    if (exit_level_counter == -1) {
        const double target = BAR_TARGET[static_cast<std::size_t>(step)];
        double width = barWidth + BAR_GROWTH;
        if (width >= target) {
            width = target;
            exit_level_counter = 0;
        }
        setBarWidth(width);
    }
    // 2. It holds, then the streak moves on, with a skin at its fourth step.
    if (wait_longer_counter == -1 && exit_level_counter >= 0) {
        ++exit_level_counter;
        if (exit_level_counter == HoldFrames(step)) {
            int next = step + 1;
            if (next >= STREAK_STEPS) {
                next = 0;
            }
            gameVariable(GameSlot::VARIABLE_STREAK) = next;
            if (next == 0 && areSkinsAvailable()) {
                unlockSkin();
                wait_longer_counter = 0;
            }
            SaveManager::SaveSlot();
            if (wait_longer_counter == -1) {
                levelEnd = true;
                choice = Game::CHOICE_NEXT_LEVEL;
            }
        }
    }
    // 3. A new skin shows a little longer.
    if (wait_longer_counter >= 0) {
        ++wait_longer_counter;
        if (wait_longer_counter == UNLOCK_WAIT_FRAMES) {
            levelEnd = true;
            choice = Game::CHOICE_NEXT_LEVEL;
        }
    }
}

bool LevelState::areSkinsAvailable() const
{
    // Skin 0 is every player's from the start; only the others are ever handed out.
    for (int skin = 1; skin < SKINS; ++skin) {
        if (!skinUnlocked(skin)) return true;
    }
    return false;
}

int LevelState::unlockSkin()
{
    std::vector<int> locked;
    for (int skin = 1; skin < SKINS; ++skin) {
        if (!skinUnlocked(skin)) locked.push_back(skin);
    }
    if (locked.empty()) {
        return -1;
    }
    const auto position = std::min(static_cast<std::size_t>(platform::Random::Next() * static_cast<double>(locked.size())),
                                   locked.size() - 1);
    const int pick = locked[position];
    gameVariable(GameSlot::VARIABLE_CURRENT_SKIN) = pick;
    Utils::Slot.skinUnlocked[static_cast<std::size_t>(pick)] = true;
    if (level_) level_->changeKaiju(pick);
    if (const auto badge = std::dynamic_pointer_cast<platform::Clip>(levelCompletePanel->findByName("skinUnlocked"))) {
        badge->visible = true;
        badge->gotoAndStop(pick);
    }
    AchievementsManager::SubmitAchievement("quakemor_" + std::to_string(pick));
    SaveManager::SaveSlot();
    return pick;
}

const char* LevelState::panelShown() const
{
    if (pausePanelEntering || pausePanelStaying || pausePanelExiting) return "pause";
    if (kaijuPanelEntering || kaijuPanelStaying || kaijuPanelExiting) return "skin";
    if (levelCompletePanelEntering || levelCompletePanelStaying) return "complete";
    return nullptr;
}

} // namespace quakemor
