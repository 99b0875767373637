/*
 * Runs string-named states from a lookup table. Each new state name gets the next row and each new
 * action name the next column, and the cell where they meet holds the state to go to. An action is
 * resolved through those two numbers; the machine then moves first and calls the new state's
 * callback second, so the callback already sees the new currentState. Rules and callbacks
 * therefore have to be registered before the actions that rely on them. Once destroyed, the
 * machine refuses every further change.
 */
#include "game_utils/StateMachineNew.h"

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace quakemor {

// A negative size becomes 0; with no rows or no columns the room check in setRule drops every
// rule.
StateMachineNew::StateMachineNew(int rows, int columns)
    : states(static_cast<std::size_t>(rows > 0 ? rows : 0),
             std::vector<std::string>(static_cast<std::size_t>(columns > 0 ? columns : 0), NONE)),
      rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0)
{
}

void StateMachineNew::setRule(const std::string& from, const std::string& action, const std::string& to)
{
    if (destroyed_) {
        platform::Trace("StateMachineNew: rule set after destroy");
        return;
    }
    // Stored in a cell, this name would read as "no rule" in performAction.
    if (to == NONE) {
        platform::Trace("StateMachineNew: \"NONE\" cannot be a to-state");
        return;
    }
    // Check the room first so that a rule that does not fit registers nothing.
    const int newStates = (statesDictionary.contains(from) ? 0 : 1) +
                          (to != from && !statesDictionary.contains(to) ? 1 : 0);
    // In an empty machine a rule from A to B needs two rows and one column, while a rule from A to
    // A needs one of each.
    const int newActions = actionsDictionary.contains(action) ? 0 : 1;
    if (statesCounter + newStates > rows_ || actionsCounter + newActions > columns_) {
        platform::Trace("StateMachineNew: table full, rule " + from + " --" + action + "--> " + to + " dropped");
        return;
    }
    if (!statesDictionary.contains(from)) {
        statesDictionary[from] = statesCounter++;
    }
    // The target gets a row even if no rule leaves it, so an action performed there finds a NONE
    // cell and is ignored without a trace.
    if (!statesDictionary.contains(to)) {
        statesDictionary[to] = statesCounter++;
    }
    if (!actionsDictionary.contains(action)) {
        actionsDictionary[action] = actionsCounter++;
    }
    states[static_cast<std::size_t>(statesDictionary[from])][static_cast<std::size_t>(actionsDictionary[action])] = to;
}

void StateMachineNew::setFunctionToState(const std::string& state, Callback callback)
{
    if (destroyed_) {
        platform::Trace("StateMachineNew: callback set after destroy");
        return;
    }
    functionsDictionary.try_emplace(state, std::move(callback));
}

void StateMachineNew::setState(const std::string& state)
{
    if (destroyed_) {
        platform::Trace("StateMachineNew: state set after destroy");
        return;
    }
    lastState = currentState;
    currentState = state;
    enter(state);
}

void StateMachineNew::performAction(const std::string& action)
{
    if (destroyed_) {
        platform::Trace("StateMachineNew: action performed after destroy");
        return;
    }
    const auto column = actionsDictionary.find(action);
    if (column == actionsDictionary.end()) {
        platform::Trace("WARNING! Wrong action typed");
        return;
    }
    const auto row = statesDictionary.find(currentState);
    if (row == statesDictionary.end()) {
        platform::Trace("StateMachineNew: current state \"" + currentState + "\" is in no rule");
        return;
    }
    // Taken as a copy because the callback run by enter may call destroy, which clears the table.
    const std::string to = states[static_cast<std::size_t>(row->second)][static_cast<std::size_t>(column->second)];
    if (to == NONE) {
        return;
    }
    lastState = currentState;
    currentState = to;
    enter(to);
    // Stamped after the callback returns, so getCurrentStateTime called inside it still counts
    // from the previous change.
    stateTimeCounter = static_cast<std::uint32_t>(platform::Clock::Now());
}

std::int32_t StateMachineNew::getCurrentStateTime() const
{
    // Unsigned subtraction stays right across a 32-bit wrap: a stamp of 4294967290 and a clock
    // reading of 4 give 10.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::Clock::Now()) - stateTimeCounter);
}

void StateMachineNew::destroy()
{
    states.clear();
    statesDictionary.clear();
    actionsDictionary.clear();
    functionsDictionary.clear();
    currentState.clear();
    lastState.clear();
    destroyed_ = true;
}

void StateMachineNew::enter(const std::string& state)
{
    const auto callback = functionsDictionary.find(state);
    if (callback == functionsDictionary.end() || !callback->second) {
        platform::Trace("StateMachineNew: state \"" + state + "\" has no callback");
        return;
    }
    // A copy: the callback may destroy the machine that runs it.
    const Callback run = callback->second;
    run();
}

} // namespace quakemor
