#pragma once

namespace quakemor::platform {

// One thing the player or the system did, as the game loop delivers it between ticks.
struct InputEvent {
    enum class Type { Press, Release, Back, Space, Quit, Background, Foreground } type = Type::Press;
    double x = 0.0; // device pixels, for Press and Release
    double y = 0.0;
};

} // namespace quakemor::platform
