#pragma once

#include <memory>

#include "interfaces/panels/ArtworkScripts.h"
#include "platform/display/Clip.h"
#include "platform/display/Events.h"
#include "states/MenuScreen.h"

namespace quakemor {

class SoundHud;

// The ending after the last level: the ending artwork over the backdrop and the last
// achievement; continue (the button or the space key) returns to the title, once.
class GameEndState final : public MenuScreen {
public:
    GameEndState();
    ~GameEndState() override;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "GameEndState"; }

    bool readyToGetOut = false;

    platform::ClipPtr endingBackground; ///< registration at its top left; child continueButton
    std::unique_ptr<SoundHud> soundHud; ///< the in-level button bar, built without a level

private:
    void endGameHandler();
    void endGameKeyHandler(platform::KeyEvent& event);
    void stopListening();

    ArtworkScripts scripts_;
    int keyListener_ = 0;
    bool continued_ = false;
};

} // namespace quakemor
