#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quakemor {

// A small state machine whose states and actions are strings: rules (from, action, to) in a
// fixed-size table, one entry callback per state. Misuse (a table too small, an unknown state
// or action, use after destroy) changes nothing and leaves a trace line.
class StateMachineNew {
public:
    using Callback = std::function<void()>;

    // The cell of a missing rule, so it cannot name a to-state.
    static inline const std::string NONE = "NONE";

    explicit StateMachineNew(int rows = 20, int columns = 20);

    void setRule(const std::string& from, const std::string& action, const std::string& to);
    // The first callback recorded for a state stays.
    void setFunctionToState(const std::string& state, Callback callback);
    // Enters a state without a rule; the owner sets the initial state with it.
    void setState(const std::string& state);
    void performAction(const std::string& action);
    // Milliseconds since the last change made by performAction.
    std::int32_t getCurrentStateTime() const;
    void destroy();

    std::map<std::string, int> statesDictionary;
    std::map<std::string, int> actionsDictionary;
    std::map<std::string, Callback> functionsDictionary;
    std::vector<std::vector<std::string>> states; // [state row][action column] = to-state
    std::string currentState;
    std::string lastState;
    std::int32_t statesCounter = 0;
    std::int32_t actionsCounter = 0;
    std::uint32_t stateTimeCounter = 0;

private:
    void enter(const std::string& state);

    int rows_;
    int columns_;
    bool destroyed_ = false;
};

} // namespace quakemor
