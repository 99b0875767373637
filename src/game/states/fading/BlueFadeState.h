#pragma once

#include "platform/display/Clip.h"
#include "states/IState.h"

namespace quakemor {

// A plain blue cover that fades in and out; used once, from the logo to the title.
class BlueFadeState final : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "BlueFadeState"; }

    platform::ClipPtr fader;
    int delayCounter = 0;
};

} // namespace quakemor
