#include "platform/device/SdlSession.h"

#include <SDL.h>

#include <cstdlib>

namespace quakemor::platform {

std::unique_ptr<SdlSession> SdlSession::Start(bool headless, std::string& error)
{
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Touch and mouse arrive as one touch point: no touch events made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (headless ? 0u : SDL_INIT_AUDIO)) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlSession>(new SdlSession());
}

std::filesystem::path SdlSession::ExecutableDir()
{
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    std::filesystem::path dir = base;
    SDL_free(base);
    return dir;
}

SdlSession::~SdlSession() { SDL_Quit(); }

} // namespace quakemor::platform
