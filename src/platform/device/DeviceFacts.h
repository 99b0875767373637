#pragma once

#include <string>

namespace quakemor::platform {

// What the device tells about itself. On this desktop build the window stands for the
// device's screen: it is measured once at start and never resized.
struct DeviceFacts {
    std::string operatingSystem = "linux";
    int screenWidth = 800;       // the display's width in pixels
    int fullScreenHeight = 480;  // the stage's height in full-screen mode
    int stageWidth = 800;        // the stage's current size (the window)
    int stageHeight = 480;
};

} // namespace quakemor::platform
