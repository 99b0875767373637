#pragma once

#include <memory>
#include <string>

#include "states/IState.h"

namespace quakemor {

class Level;

// A bare level screen: it builds the level of CurrentLevel, runs its frame and tears it
// down on exit. It stands where the full level screen will, with the same two fields the
// screen machine reads; the back key leaves for the title.
class MinimalLevelState final : public IState {
public:
    MinimalLevelState();
    ~MinimalLevelState() override;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "MinimalLevelState"; }

    /// The running level, or null before entry, after exit or when its layout failed to load.
    Level* level() const { return level_.get(); }
    /// Why the level could not be built; "" when it was.
    const std::string& error() const { return error_; }

    bool levelEnd = false;
    int choice = 0;
    int levelNumber = 1; ///< the level this screen runs

private:
    std::unique_ptr<Level> level_;
    std::string error_;
    int keyListener_ = 0;
};

} // namespace quakemor
