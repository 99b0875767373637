#include "states/LevelSelectionState.h"

#include <algorithm>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "interfaces/panels/MenuBackgroundPanel.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"

namespace quakemor {

namespace {
constexpr double DISABLED_ALPHA = 0.5;
}

LevelSelectionState::LevelSelectionState() = default;
LevelSelectionState::~LevelSelectionState() = default;

void LevelSelectionState::enterState(Game& game)
{
    container = std::make_shared<platform::DisplayContainer>();
    container->scaleX = container->scaleY = Utils::GFX_SCALE;
    Utils::rootMovie->addChild(container);

    menuBackgroundPanel = std::make_shared<MenuBackgroundPanel>();
    menuBackgroundPanel->x = Utils::WIDTH * 0.5;
    menuBackgroundPanel->y = Utils::HEIGHT * 0.5;
    container->addChild(menuBackgroundPanel);

    levelSelectionBackground = platform::ArtCatalogue::Create("LevelSelectionBackground");
    levelSelectionBackground->gotoAndStop(1);
    levelSelectionBackground->x = static_cast<int>(Utils::WIDTH * 0.5);
    levelSelectionBackground->y = static_cast<int>(Utils::HEIGHT * 0.5);
    container->addChild(levelSelectionBackground);

    // A level out of range (a damaged store) would run the arrows and the unlock table out.
    Utils::CurrentLevel = std::clamp(Utils::CurrentLevel, 1, Utils::LAST_LEVEL);
    back_up_level = Utils::CurrentLevel;
    currentLevel = Utils::CurrentLevel;
    showCounter();
    choiceMade = false;
    choiceTaken_ = false;
    Utils::ResetGameplay();

    for (const char* name : {"sxButton", "dxButton", "playButton"}) {
        if (auto button = levelSelectionBackground->findByName(name)) {
            const int id = button->addEventListener(platform::MouseEventType::Click,
                                                    [this](platform::MouseEvent& event) { selectLevel(event); });
            buttonListeners_.push_back({button, id});
        }
    }
    enableDisableButtons();
    game.enterLevelSelectionState();
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDown(event); });
}

void LevelSelectionState::updateState(Game& game)
{
    menuBackgroundPanel->update();
    game.updateLevelSelectionState();
}

void LevelSelectionState::exitState(Game& game)
{
    Utils::rootStage->removeKeyListener(keyListener_);
    for (const Listening& listening : buttonListeners_) {
        listening.object->removeEventListener(listening.id);
    }
    buttonListeners_.clear();
    menuBackgroundPanel->destroy();
    container->removeChild(menuBackgroundPanel.get());
    menuBackgroundPanel.reset();
    container->removeChild(levelSelectionBackground.get());
    levelSelectionBackground.reset();
    container->removeFromParent();
    container.reset();
    game.exitLevelSelectionState();
}

bool LevelSelectionState::shownLevelUnlocked() const
{
    const int index = currentLevel - 1;
    return index >= 0 && index < GameSlot::LEVEL_ENTRIES &&
           Utils::Slot.levelUnlocked[static_cast<std::size_t>(index)];
}

void LevelSelectionState::showCounter()
{
    if (const auto counter = levelSelectionBackground->clip("levelCounter")) {
        counter->gotoAndStop(currentLevel + 1);
    }
}

void LevelSelectionState::selectLevel(platform::MouseEvent& event)
{
    if (event.currentTarget == nullptr) {
        return;
    }
    const std::string& name = event.currentTarget->name;
    if (name == "sxButton") {
        if (!sxEnabled_) {
            return;
        }
        SoundSystem::PlaySound("back");
        --currentLevel;
        showCounter();
        enableDisableButtons();
    } else if (name == "dxButton") {
        if (!dxEnabled_) {
            return;
        }
        SoundSystem::PlaySound("back");
        ++currentLevel;
        showCounter();
        enableDisableButtons();
    } else if (name == "playButton") {
        if (!shownLevelUnlocked() || choiceTaken_) {
            return;
        }
        choiceTaken_ = true;
        SoundSystem::PlaySound("confirm");
        choiceMade = true;
        Utils::CurrentLevel = currentLevel;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = currentLevel;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED] = currentLevel;
    }
}

void LevelSelectionState::onKeyDown(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (choiceTaken_) {
        return;
    }
    choiceTaken_ = true;
    SoundSystem::PlaySound("confirm");
    choiceMade = true;
    Utils::CurrentLevel = back_up_level;
}

void LevelSelectionState::enableDisableButtons()
{
    const auto sx = levelSelectionBackground->findByName("sxButton");
    const auto dx = levelSelectionBackground->findByName("dxButton");
    const auto play = levelSelectionBackground->findByName("playButton");
    const auto snacks = levelSelectionBackground->findByName("allSnacksCollected");
    sxEnabled_ = true;
    dxEnabled_ = true;
    if (sx) sx->alpha = 1.0;
    if (dx) dx->alpha = 1.0;
    if (snacks) snacks->visible = false;
    if (currentLevel == 1) {
        sxEnabled_ = false;
        if (sx) sx->alpha = DISABLED_ALPHA;
    } else if (currentLevel == Utils::LAST_LEVEL) {
        dxEnabled_ = false;
        if (dx) dx->alpha = DISABLED_ALPHA;
        if (snacks) {
            snacks->visible = true;
            if (const auto clip = std::dynamic_pointer_cast<platform::Clip>(snacks)) {
                clip->gotoAndStop(1);
            }
        }
    }
    if (!shownLevelUnlocked()) {
        playEnabled_ = false;
        if (play) play->alpha = DISABLED_ALPHA;
        if (const auto counter = levelSelectionBackground->clip("levelCounter")) {
            counter->gotoAndStop(1);
        }
    } else {
        playEnabled_ = true;
        if (play) play->alpha = 1.0;
    }
}

} // namespace quakemor
