#pragma once

#include "platform/display/Clip.h"
#include "states/IState.h"

namespace quakemor {

// White cover in two frames, then white stripes opening over the new screen.
class FastWhiteFadeState final : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "FastWhiteFadeState"; }

    platform::ClipPtr fader;
};

} // namespace quakemor
