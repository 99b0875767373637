#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/display/Geometry.h"

namespace quakemor {
class Level;
class Main;
}

namespace quakemor::app {

// The test bot of --autoplay: plays as a person would, by input alone. It taps through the
// menus, punches the nearest brick or enemy ahead of the monster that the fist can reach,
// spends a stored power-up now and then, and punches the punch machine's pad. Against the
// last boss it knocks the flies it launches back into its hull and blocks its shots.
// A development aid: the game's own code never calls it.
class TestBot {
public:
    explicit TestBot(std::uint64_t seed) : random_(seed) {}

    // The events to deliver at the start of this tick, in device pixels.
    std::vector<ScriptedEvent> decide(Main& main);

private:
    void tap(std::vector<ScriptedEvent>& events, double x, double y);
    void tapButton(std::vector<ScriptedEvent>& events, const char* name);
    static bool onButton(double x, double y);
    static platform::Point toDevice(const Level& level, platform::Point world);
    void playLevel(Main& main, std::vector<ScriptedEvent>& events);
    /// A tap at a world point, unless it lands off the screen or on a button.
    void tapWorld(std::vector<ScriptedEvent>& events, const Level& level, platform::Point world, bool scattered);

    std::mt19937_64 random_;
    std::string screen_;
    int screenTicks_ = 0;
    int ticksSinceTap_ = 1000;
    int ticksSincePowerUp_ = 0;
};

} // namespace quakemor::app
