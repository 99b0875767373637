#pragma once

#include <string>
#include <vector>

namespace quakemor {

class Game;

// A screen or a fade of the screen machine.
class IState {
public:
    virtual ~IState() = default;
    virtual void enterState(Game& game) = 0;
    virtual void updateState(Game& game) = 0;
    virtual void exitState(Game& game) = 0;
    // The class name, as the executable's state report gives it.
    virtual const char* className() const = 0;
    // Clip classes the screen creates later in play, rasterised ahead with what it shows.
    virtual std::vector<std::string> classesShownLater() const { return {}; }
};

} // namespace quakemor
