#pragma once

#include "states/IState.h"

namespace quakemor {

// The first screen: shows nothing and hands over on the game's second update.
class GameEntryState final : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "GameEntryState"; }
};

} // namespace quakemor
