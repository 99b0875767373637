#pragma once

#include <string>
#include <vector>

namespace quakemor::platform {

// Requests the game makes of the application around it: quitting, opening a web page.
class App {
public:
    // Quit at once: the loop ends after the current tick.
    static void Quit();
    static bool QuitRequested();
    // Opens the address in the system browser through the platform's URL call, never a shell.
    // Only http and https addresses are opened. Headless runs only record the address.
    static void OpenUrl(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetHeadless(bool headless);
    static void Reset();
};

} // namespace quakemor::platform
