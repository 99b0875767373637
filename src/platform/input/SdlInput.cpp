/*
 * Turns SDL's queue into the game's events in two stages. The mapping judges a single SDL event by
 * itself and holds no state; take then filters the result against what earlier events left behind,
 * namely which finger is down and whether the game is in the background. poll drains the queue
 * through both and keeps what survives in arrival order.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

namespace quakemor::platform {

std::optional<InputEvent> mapSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight)
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button counts. A mouse event made from a touch is dropped because the
        // finger event for the same touch is mapped further down.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Type::Press : Type::Release, double(event.button.x),
                          double(event.button.y)};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
        // Touches SDL made from the mouse would repeat the mouse's own events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return std::nullopt;
        }
        // In a 1280 x 720 window a finger at 0.25, 0.5 lands at 320, 360, the same scale the mouse
        // positions use.
        return InputEvent{event.type == SDL_FINGERDOWN ? Type::Press : Type::Release,
                          double(event.tfinger.x) * windowWidth, double(event.tfinger.y) * windowHeight};
    case SDL_KEYDOWN:
        // A held key makes SDL send further key-down events marked as repeats; only the first one
        // counts as a press.
        if (event.key.repeat != 0) {
            return std::nullopt;
        }
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return InputEvent{Type::Back};
        case SDLK_SPACE:
            return InputEvent{Type::Space};
        default:
            return std::nullopt;
        }
    case SDL_QUIT:
        return InputEvent{Type::Quit};
    // The earlier of SDL's two leaving events and the later of its two returning ones are used, so
    // Background arrives before the app is suspended and Foreground once it is really back.
    case SDL_APP_WILLENTERBACKGROUND:
        return InputEvent{Type::Background};
    case SDL_APP_DIDENTERFOREGROUND:
        return InputEvent{Type::Foreground};
    case SDL_WINDOWEVENT:
        // On a desktop the window's state stands in for the app events. One change can bring
        // several of these, which take folds into one.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return InputEvent{Type::Background};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return InputEvent{Type::Foreground};
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

SdlInput::SdlInput()
{
    // A touch reaches the game as a finger event only, not also as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

std::vector<InputEvent> SdlInput::poll(int windowWidth, int windowHeight)
{
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (std::optional<InputEvent> mapped = take(event, windowWidth, windowHeight)) {
            events.push_back(*mapped);
        }
    }
    return events;
}

std::optional<InputEvent> SdlInput::take(const SDL_Event& event, int windowWidth, int windowHeight)
{
    std::optional<InputEvent> mapped = mapSdlEvent(event, windowWidth, windowHeight);
    if (!mapped) {
        return std::nullopt;
    }
    switch (mapped->type) {
    case InputEvent::Type::Press:
        if (event.type == SDL_FINGERDOWN) {
            // With finger 7 down, finger 9's press and later its release are both dropped, and 7's
            // release then frees the slot for the next finger. Mouse events pass without touching
            // the slot.
            if (activeFinger_ && *activeFinger_ != event.tfinger.fingerId) {
                return std::nullopt;
            }
            activeFinger_ = event.tfinger.fingerId;
        }
        break;
    case InputEvent::Type::Release:
        if (event.type == SDL_FINGERUP) {
            // This also drops a late release from a finger that was forgotten on going to the
            // background, so no Release follows a finger press cut short that way.
            if (!activeFinger_ || *activeFinger_ != event.tfinger.fingerId) {
                return std::nullopt;
            }
            activeFinger_.reset();
        }
        break;
    case InputEvent::Type::Background:
        if (inBackground_) {
            return std::nullopt;
        }
        inBackground_ = true;
        // A finger lifted while away never reports its release.
        activeFinger_.reset();
        break;
    case InputEvent::Type::Foreground:
        // The game starts in the foreground, so the event for the window first being shown reports
        // nothing.
        if (!inBackground_) {
            return std::nullopt;
        }
        inBackground_ = false;
        break;
    default:
        break;
    }
    return mapped;
}

} // namespace quakemor::platform
