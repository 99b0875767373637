#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quakemor::platform {

// SDL started for as long as the game runs, and shut down when this goes. Headless it uses
// SDL's dummy video and audio drivers and opens no audio device, so no display is needed.
class SdlSession {
public:
    // nullptr and the reason when SDL cannot start.
    [[nodiscard]] static std::unique_ptr<SdlSession> Start(bool headless, std::string& error);
    // The folder of the running executable, or empty when SDL cannot tell.
    static std::filesystem::path ExecutableDir();

    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    SdlSession() = default;
};

} // namespace quakemor::platform
