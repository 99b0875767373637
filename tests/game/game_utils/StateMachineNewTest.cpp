/*
 * Drives a small rule-based state machine and checks where it lands, which callback runs and what
 * it traces. The fixture gives each test fresh rules, one logging callback per state and a trace
 * sink that collects lines in a vector. A test changes state through setState, which needs no
 * rule, or performAction, which follows a rule of the current state. It then reads the machine's
 * public fields and the two logs, often clearing them first so that only the step under test
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_utils/StateMachineNew.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace quakemor {
namespace {

// A machine with A --x--> B and B --y--> C whose callbacks log the state they see.
class StateMachineNewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        machine.setRule("A", "x", "B");
        machine.setRule("B", "y", "C");
        for (const char* state : {"A", "B", "C", "D"}) {
            // The lambda copies the pointer, not the loop variable, and string literals live as
            // long as the program, so the callback stays valid after the loop. Both fields are
            // read when the callback runs, which shows whether they were updated before the call.
            machine.setFunctionToState(state, [this, state] {
                log.push_back(std::string(state) + " from " + machine.lastState + " now " + machine.currentState);
            });
        }
    }
    // The sink captures this and appends to traces, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { platform::SetTraceSink(nullptr); }

    StateMachineNew machine;
    std::vector<std::string> log;
    std::vector<std::string> traces;
};

TEST_F(StateMachineNewTest, ActionsFollowOnlyTheRulesOfTheCurrentState)
{
    machine.setState("A");
    // Drops the entry logged by setState, so an empty log below proves that the action ran no
    // callback.
    log.clear();
    machine.performAction("y"); // a known action with no rule from A
    EXPECT_EQ(machine.currentState, "A");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(traces.empty());

    machine.performAction("x");
    EXPECT_EQ(log, std::vector<std::string>{"B from A now B"}); // callbacks see the new state
    machine.performAction("y");
    EXPECT_EQ(machine.currentState, "C");
    EXPECT_EQ(machine.lastState, "B");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StateMachineNewTest, RegistrationOrderAndReplacements)
{
    // Indices follow first mention in setRule: A and B come from the first rule, C from the
    // second, where B is already known. D has a callback but no rule yet, so it has no index.
    EXPECT_EQ(machine.statesDictionary, (std::map<std::string, int>{{"A", 0}, {"B", 1}, {"C", 2}}));
    EXPECT_EQ(machine.actionsDictionary, (std::map<std::string, int>{{"x", 0}, {"y", 1}}));

    machine.setRule("A", "x", "D"); // replaces A --x--> B
    machine.setFunctionToState("B", [this] { log.push_back("second callback of B"); });
    machine.setState("A");
    machine.performAction("x");
    EXPECT_EQ(machine.currentState, "D");
    machine.setState("B");
    EXPECT_EQ(log.back(), "B from D now B"); // the first callback of B stays
}

TEST_F(StateMachineNewTest, SetStateAndSelfRulesRunTheCallbackAgain)
{
    machine.setRule("C", "again", "C");
    machine.setState("A");
    machine.setState("A");
    EXPECT_EQ(machine.lastState, "A");
    // The first entry has an empty lastState, hence the two spaces in the expected text.
    EXPECT_EQ(log, (std::vector<std::string>{"A from  now A", "A from A now A"}));
    machine.setState("C");
    machine.performAction("again");
    EXPECT_EQ(log.back(), "C from C now C");
}

TEST_F(StateMachineNewTest, StateTimeCountsFromTheLastPerformedChange)
{
    platform::Clock::UseTicks();
    platform::Clock::Reset();
    machine.setState("A");
    // These three ticks pass before the change, so a time counted from setState would be too long
    // and fail the comparison.
    for (int i = 0; i < 3; ++i) platform::Clock::Tick();
    machine.performAction("x");
    const auto changedAt = platform::Clock::Now();
    for (int i = 0; i < 2; ++i) platform::Clock::Tick();
    EXPECT_EQ(machine.getCurrentStateTime(), platform::Clock::Now() - changedAt);
    EXPECT_GT(machine.getCurrentStateTime(), 0);
    machine.performAction("x"); // no rule from B: no change, the time runs on
    EXPECT_EQ(machine.getCurrentStateTime(), platform::Clock::Now() - changedAt);
    platform::Clock::Reset();
}

TEST_F(StateMachineNewTest, MisuseChangesNothingAndLeavesATrace)
{
    const struct {
        const char* what;
        void (*misuse)(StateMachineNew&);
    } rows[] = {
        {"an action never registered", [](StateMachineNew& m) { m.performAction("jump"); }},
        {"a current state in no rule", [](StateMachineNew& m) { m.currentState = "Z"; m.performAction("x"); }},
        {"use after destroy", [](StateMachineNew& m) { m.destroy(); m.performAction("x"); m.setState("B"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StateMachineNew m;
        m.setRule("A", "x", "B");
        int entered = 0;
        m.setFunctionToState("B", [&] { ++entered; });
        m.setFunctionToState("A", [] {});
        m.setState("A");
        traces.clear();
        row.misuse(m);
        EXPECT_EQ(entered, 0);
        // The destroy row also calls setState("B"), so this checks that neither way of changing
        // state works afterwards.
        EXPECT_NE(m.currentState, "B");
        EXPECT_FALSE(traces.empty());
    }
    traces.clear();
    machine.setState("A");
    machine.performAction("jump");
    EXPECT_EQ(traces, std::vector<std::string>{"WARNING! Wrong action typed"});
}

TEST_F(StateMachineNewTest, AFullTableDropsTheRuleThatDoesNotFit)
{
    StateMachineNew small(2, 1);
    small.setRule("A", "x", "B");
    traces.clear();
    small.setRule("B", "x", "C"); // a third state
    // Both states are already known here, so only the action table can refuse this rule.
    small.setRule("A", "y", "B"); // a second action
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_FALSE(small.statesDictionary.contains("C"));
    EXPECT_FALSE(small.actionsDictionary.contains("y"));
    bool enteredB = false;
    small.setFunctionToState("A", [] {});
    small.setFunctionToState("B", [&] { enteredB = true; });
    small.setState("A");
    small.performAction("x");
    EXPECT_TRUE(enteredB); // the rules that fitted still work
}

} // namespace
} // namespace quakemor
