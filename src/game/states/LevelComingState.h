#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"
#include "states/IState.h"

namespace quakemor {

// Stands where the level screen will be: a card saying which level is coming. It has the
// level screen's two public fields, so every row of the screen machine for the level
// screen already runs (tests raise them; nothing on this card does).
class LevelComingState final : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "LevelComingState"; }

    bool levelEnd = false;
    int choice = 0;
    int level = 1; ///< the level this card stands for

private:
    platform::DisplayContainerPtr container_;
};

} // namespace quakemor
