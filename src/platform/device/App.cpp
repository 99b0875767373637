/*
 * Keeps the quit flag, the headless flag and the list of requested addresses in one shared state.
 * It starts out headless, so no browser is opened until SetHeadless(false) is called.
 */
#include "platform/device/App.h"

#include <SDL.h>

#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {
struct AppState {
    bool quit = false;
    bool headless = true;
    std::vector<std::string> opened;
};
AppState& state()
{
    static AppState instance;
    return instance;
}
} // namespace

void App::Quit() { state().quit = true; }

bool App::QuitRequested() { return state().quit; }

void App::OpenUrl(const std::string& url)
{
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        Trace("Refused to open a non-web address");
        return;
    }
    // Recorded before the browser is tried, so the list holds each accepted address in both modes,
    // even when opening fails.
    state().opened.push_back(url);
    if (!state().headless && SDL_OpenURL(url.c_str()) != 0) {
        Trace(std::string("Could not open the browser: ") + SDL_GetError());
    }
}

const std::vector<std::string>& App::OpenedUrls() { return state().opened; }

void App::SetHeadless(bool headless) { state().headless = headless; }

void App::Reset() { state() = AppState{}; }

} // namespace quakemor::platform
