#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quakemor::app {

struct ScreenshotRequest {
    int tick = 0;
    std::string path;
};

// The executable's development options; the game itself needs none of them.
struct Options {
    int windowWidth = 800;
    int windowHeight = 480;
    std::string dataDir; // empty: the user's data folder
    bool headless = false;
    std::optional<int> frames;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string inputPath;
    std::vector<ScreenshotRequest> screenshots;
    std::string statePath;
    std::optional<int> startLevel;
    std::string levelsDir; // empty: assets/levels
    bool autoplay = false;
    bool help = false;
};

// Parses the arguments; on a bad one returns nullopt and sets error to one line.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

const char* usageText();

} // namespace quakemor::app
