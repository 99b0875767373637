/*
 * Runs one level from entry to exit. Entry builds the level, then the hidden panels with their
 * button listeners; each frame updates the level, opens at most one overlay, moves the panels and
 * then gives Game its turn. The pause and skin requests are shared through Utils and stop the
 * level while they stand, but not the panels. If the level cannot be built, level_ stays null and
 * the screen still works: an error text takes the level's place, and a flag of the screen's own
 * replaces the level's freeze flag.
 */
#include "states/LevelState.h"

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "interfaces/panels/SoundHudPanel.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

namespace quakemor {

namespace {

// Breaks text into lines of at most width characters, at spaces where it can (a text field
// does not wrap by itself).
std::string wrapped(const std::string& text, std::size_t width)
{
    // With width 5, "ab cdefgh" first breaks at the space at index 2 and drops it. The next five
    // characters hold no space, so "cdefg" is cut hard and "h" is left as the last line.
    std::string out;
    std::size_t begin = 0;
    while (text.size() - begin > width) {
        // The search may hit the space just past the limit, so a word that ends exactly at the
        // width keeps its line.
        std::size_t cut = text.rfind(' ', begin + width);
        // A space at or before the line's start would give an empty line or step backwards; the
        // hard cut makes each round advance.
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
    // The freeze is tested first, so a request or result flag that still stands opens nothing
    // while the level is frozen. Otherwise the order decides: pause and won together open the
    // pause panel.
    if (isFrozen) return Overlay::None;
    if (pauseOn) return Overlay::Pause;
    if (kaijuOn) return Overlay::Skin;
    if (gameOver) return Overlay::GameOver;
    if (won) return Overlay::Won;
    return Overlay::None;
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
    // The panel receives a bare pointer to the level, null after a failed build, so exitState
    // destroys the panel before the level.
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
        // The name and the pause flag are captured by value because the handler outlives this
        // call.
        const int id = button->addEventListener(platform::MouseEventType::Click, [this, name, pause](platform::MouseEvent&) {
            if (pause) {
                pausePanelClickHandler(name);
            } else {
                kaijuPanelClickHandler(name);
            }
        });
        // Kept with its id so that exitState can take the handler off; it captures this screen and
        // must not outlive it.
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
        // The level ends first, but its object stays alive until the panels are gone.
        level_->exitLevel();
    }
    Utils::rootStage->removeKeyListener(keyListener_);
    keyListener_ = 0;
    // Zero means no tap listener was added, which is the case whenever the level was built.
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
        // A panel that is not on screen has no parent and needs no removal.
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
    // The level goes first, so a win or loss flag raised in this update can open its overlay in
    // the same frame. The panels below advance even during a pause, or the pause panel could never
    // slide.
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
    // Without a level neither result can occur, so only the pause and skin panels can open.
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
    // Sizes are in unscaled units because the field is scaled up below. With x at 20 units, taking
    // 40 off the width leaves equal side margins; with y at 40, the field ends at the screen's
    // bottom edge.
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
    // A further tap after the choice is made neither repeats the sound nor changes the choice.
    if (levelEnd) return;
    SoundSystem::PlaySound("back");
    levelEnd = true;
    choice = Game::CHOICE_TITLE;
}

} // namespace quakemor
