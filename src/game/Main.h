#pragma once

#include <memory>

#include "platform/device/DeviceFacts.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Stage.h"

namespace quakemor {

class Game;

// The root object: prepares the display, measures the screen, makes the one Game and
// runs the root tick while the app is in the foreground.
class Main {
public:
    Main(platform::Stage& stage, const platform::DeviceFacts& facts);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    void deactivate();
    void activate();
    void _onEnterFrame();

    Game& game() { return *game_; }

    bool IS_ACTIVE = false;

private:
    void init(platform::Stage& stage, const platform::DeviceFacts& facts);

    platform::DisplayContainerPtr root_;
    std::unique_ptr<Game> game_;
};

} // namespace quakemor
