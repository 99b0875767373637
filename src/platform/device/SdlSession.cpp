#include "platform/device/SdlSession.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quakemor::platform {

std::unique_ptr<SdlSession> SdlSession::Start(bool headless, std::string& error)
{
#if defined(__GLIBC__)
    // Rasters are made on worker threads and freed on the game thread; with an arena per
    // thread and the default trim threshold the freed space stays resident (about 27 MB at
    // 1920x1080), so keep one arena and hand large free tops back to the system.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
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
