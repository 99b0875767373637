#pragma once

#include <set>
#include <string>

namespace quakemor::platform {

// One trace line for each asset name the game asks for that the sound data does not define,
// the first time it is asked for: a misspelt or missing effect shows up instead of playing
// silence unnoticed.
class UnknownAssetLog {
public:
    UnknownAssetLog(std::string effectsFile, std::string musicFolder);

    void effect(const std::string& name);
    void track(const std::string& name);

private:
    std::string effectsFile_;
    std::string musicFolder_;
    std::set<std::string> reported_;
};

} // namespace quakemor::platform
