#include "Game.h"

#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/AppSettings.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/render/PicturePreparer.h"
#include "platform/services/GameServices.h"
#include "states/GameEndState.h"
#include "states/GameEntryState.h"
#include "states/LevelSelectionState.h"
#include "states/LevelState.h"
#include "states/LogoState.h"
#include "states/SettingsState.h"
#include "states/SplashState.h"
#include "states/fading/BlueFadeState.h"
#include "states/fading/FastWhiteFadeState.h"

namespace quakemor {

namespace {
int initialisedListener = 0;
}

Game::Game()
{
    SaveManager::Init();
    Utils::Init();
    SaveManager::LoadSlot();
    Utils::CurrentLevel = Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL];
    SoundSystem::InitSounds();
    Utils::QUALITY = Utils::LOW;
    // The settings file sits beside the art folder.
    AppSettings::Load(platform::ArtCatalogue::ArtDir().parent_path() / "settings.json");
    auto entry = std::make_unique<GameEntryState>();
    gameEntryState = entry.get();
    changeState(std::move(entry));
    // The platform services of this build are always there: nothing to recover.
    platform::Trace("Platform services available");
    platform::GameService& service = platform::GameServices::Get();
    if (service.isSupported()) {
        initialisedListener = service.addListener(platform::GameServiceEvent::Initialised, [] {});
        service.initialise();
    }
    if (Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] == 1) {
        service.signIn();
    }
}

Game::~Game()
{
    if (currentFadeState_) {
        currentFadeState_->exitState(*this);
    }
    if (currentState_) {
        currentState_->exitState(*this);
    }
    platform::GameServices::Get().removeListener(initialisedListener);
    initialisedListener = 0;
}

std::string Game::LevelTrack(int level)
{
    if (level < 5) return "level1";
    if (level <= 6) return "level4";
    if (level <= 10) return "level2";
    return "level3";
}

void Game::update()
{
    // Game-service results arrive between frames, before the screens look at anything.
    platform::GameServices::Get().deliverEvents();
    currentState_->updateState(*this);
    if (currentFadeState_) {
        const std::shared_ptr<IState> fade = currentFadeState_;
        fade->updateState(*this);
    }
    retiredScreens_.clear();
    retiredFades_.clear();
}

void Game::changeState(std::unique_ptr<IState> screen)
{
    if (currentState_) {
        currentState_->exitState(*this);
        retiredScreens_.push_back(std::move(currentState_));
    }
    currentState_ = std::move(screen);
    currentState_->enterState(*this);
    // Rasterised now, off the game thread, so that no tick in play waits on a picture.
    if (Utils::rootStage != nullptr) {
        platform::PicturePreparer::Prepare(*Utils::rootStage, currentState_->classesShownLater(), Utils::GFX_SCALE);
    }
}

void Game::setFadeOut(FadeKind kind)
{
    if (justOnce) {
        return;
    }
    std::shared_ptr<IState> fade;
    if (kind == FadeKind::Blue) {
        fade = std::make_shared<BlueFadeState>();
    } else {
        fade = std::make_shared<FastWhiteFadeState>();
    }
    justOnce = true;
    // A fade-in still running ends here so that its overlay goes.
    if (currentFadeState_) {
        removeFader();
    }
    if (fadeState_) {
        retiredFades_.push_back(std::move(fadeState_));
    }
    fadeState_ = std::move(fade);
    fadingOut = true;
    currentFadeState_ = fadeState_;
    currentFadeState_->enterState(*this);
}

void Game::setFadeIn()
{
    // The entry screen's hand-over runs without a fade.
    if (!currentFadeState_) {
        return;
    }
    fadingOut = false;
    currentFadeState_->enterState(*this);
}

void Game::removeFader()
{
    if (!currentFadeState_) {
        return;
    }
    currentFadeState_->exitState(*this);
    retiredFades_.push_back(std::move(currentFadeState_));
}

bool Game::takeFullCover()
{
    if (!FADE_OUT_FLAG) {
        return false;
    }
    FADE_OUT_FLAG = false;
    justOnce = false;
    return true;
}

// Building the screens. The reference is set before the old screen exits, so an exit
// callback clears its reference only when it still names the screen that is leaving.

void Game::makeLogoScreen()
{
    auto next = std::make_unique<LogoState>();
    logoState = next.get();
    changeState(std::move(next));
}

void Game::makeTitleScreen()
{
    auto next = std::make_unique<SplashState>();
    splashState = next.get();
    changeState(std::move(next));
}

void Game::makeSettingsScreen()
{
    auto next = std::make_unique<SettingsState>();
    settingsState = next.get();
    changeState(std::move(next));
}

void Game::makeLevelSelectionScreen()
{
    auto next = std::make_unique<LevelSelectionState>();
    levelSelectionState = next.get();
    changeState(std::move(next));
}

void Game::makeEndingScreen()
{
    auto next = std::make_unique<GameEndState>();
    gameEndState = next.get();
    changeState(std::move(next));
}

void Game::startLevel(int level)
{
    Utils::CurrentLevel = level;
    makeLevelScreen();
}

void Game::makeLevelScreen()
{
    auto next = std::make_unique<LevelState>();
    levelState = next.get();
    changeState(std::move(next));
}

// Entry screen: hands over to the logo on its second update, without a fade.

void Game::enterGameEntryState() {}

void Game::updateGameEntryState()
{
    ++counter;
    if (counter >= 2) {
        makeLogoScreen();
    }
}

void Game::exitGameEntryState()
{
    if (gameEntryState == currentState_.get()) {
        gameEntryState = nullptr;
    }
}

// Logo: leaves on a press or by itself on its 90th update, behind the blue fade.

void Game::enterLogoState()
{
    counter = 0;
    setFadeIn();
}

void Game::updateLogoState()
{
    if (counter >= 0) {
        ++counter;
    }
    if (logoState->GET_OUT_FLAG || counter >= LOGO_FRAMES) {
        logoState->GET_OUT_FLAG = false;
        counter = -1;
        setFadeOut(FadeKind::Blue);
    }
    if (takeFullCover()) {
        makeTitleScreen();
    }
}

void Game::exitLogoState()
{
    if (logoState == currentState_.get()) {
        logoState = nullptr;
    }
}

// Title: play or settings.

void Game::enterSplashState() { setFadeIn(); }

void Game::updateSplashState()
{
    if (splashState->GET_OUT_FLAG) {
        splashState->GET_OUT_FLAG = false;
        setFadeOut(FadeKind::White);
    }
    if (takeFullCover()) {
        if (splashState->choice == SplashState::CHOICE_SETTINGS) {
            makeSettingsScreen();
        } else {
            makeLevelScreen();
        }
    }
}

void Game::exitSplashState()
{
    if (splashState == currentState_.get()) {
        splashState = nullptr;
    }
}

// Settings and credits: back to the title.

void Game::enterSettingsState() { setFadeIn(); }

void Game::updateSettingsState()
{
    if (settingsState->readyToGetOut) {
        settingsState->readyToGetOut = false;
        setFadeOut(FadeKind::White);
    }
    if (takeFullCover()) {
        makeTitleScreen();
    }
}

void Game::exitSettingsState()
{
    if (settingsState == currentState_.get()) {
        settingsState = nullptr;
    }
}

// Level picker: the chosen level, with the music faded out.

void Game::enterLevelSelectionState()
{
    setFadeIn();
    SoundSystem::PlayMusic("menu");
}

void Game::updateLevelSelectionState()
{
    if (levelSelectionState->choiceMade) {
        levelSelectionState->choiceMade = false;
        SoundSystem::StopMusic();
        setFadeOut(FadeKind::White);
    }
    if (takeFullCover()) {
        makeLevelScreen();
    }
}

void Game::exitLevelSelectionState()
{
    if (levelSelectionState == currentState_.get()) {
        levelSelectionState = nullptr;
    }
}

// Level screen: its choice picks the next screen. Its levelEnd stays raised, so the start
// of the fade-out is guarded by justOnce.

void Game::enterLevelState()
{
    setFadeIn();
    SoundSystem::PlayMusic(LevelTrack(Utils::CurrentLevel));
}

void Game::updateLevelState()
{
    if (levelState->levelEnd && !justOnce) {
        switch (levelState->choice) {
        case CHOICE_TITLE:
        case CHOICE_ENDING:
            SoundSystem::StopMusic();
            break;
        case CHOICE_NEXT_LEVEL:
            // CurrentLevel already names the next level: stop where a new band begins.
            if (Utils::CurrentLevel == 5 || Utils::CurrentLevel == 7 || Utils::CurrentLevel == 11) {
                SoundSystem::StopMusic();
            }
            break;
        default:
            break;
        }
        setFadeOut(FadeKind::White);
    }
    if (takeFullCover()) {
        // Read again: a choice changed under the fade picks the screen.
        switch (levelState->choice) {
        case CHOICE_RETRY:
            Utils::ResetGameplay();
            notNull = true;
            makeLevelScreen();
            break;
        case CHOICE_NEXT_LEVEL:
            notNull = true;
            makeLevelScreen();
            break;
        case CHOICE_ENDING:
            makeEndingScreen();
            break;
        case CHOICE_LEVEL_PICKER:
            makeLevelSelectionScreen();
            break;
        case CHOICE_TITLE:
            makeTitleScreen();
            break;
        default:
            // An unknown choice would leave the screen covered for good.
            platform::Trace("Game: unknown level choice, back to the title");
            makeTitleScreen();
            break;
        }
    }
}

void Game::exitLevelState()
{
    if (levelState == currentState_.get()) {
        levelState = nullptr;
    }
}

// Ending: back to the title.

void Game::enterGameEndState()
{
    setFadeIn();
    SoundSystem::PlayMusic("menu");
}

void Game::updateGameEndState()
{
    if (gameEndState->readyToGetOut) {
        gameEndState->readyToGetOut = false;
        setFadeOut(FadeKind::White);
    }
    if (takeFullCover()) {
        makeTitleScreen();
    }
}

void Game::exitGameEndState()
{
    if (gameEndState == currentState_.get()) {
        gameEndState = nullptr;
    }
}

} // namespace quakemor
