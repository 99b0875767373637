#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace quakemor::platform {

// One SDL event as the game sees it, or nothing for events it does not use. Mouse events
// that SDL made up from touches are dropped, so a touch arrives once. Finger positions are
// scaled from SDL's 0..1 to the window's pixels.
std::optional<InputEvent> mapSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

// Reads SDL's event queue. The game has one touch point: while a finger is down, other
// fingers are ignored. Going to the background or coming back is reported once per change,
// however many window events SDL sends for it.
class SdlInput {
public:
    SdlInput();

    // Every event that arrived since the last call, in order.
    std::vector<InputEvent> poll(int windowWidth, int windowHeight);

private:
    std::optional<InputEvent> take(const SDL_Event& event, int windowWidth, int windowHeight);

    std::optional<std::int64_t> activeFinger_; // an SDL_FingerID
    bool inBackground_ = false;
};

} // namespace quakemor::platform
