/*
 * Feeds the command line parser and the input script parser directly, without starting a game.
 * Both return an empty result on bad input and put a message into the caller's error string, so
 * the failure tests are tables of input and expected message. The last test covers messages that
 * quote their input: odd bytes must come out escaped and the length must stay bounded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/InputScript.h"
#include "app/Options.h"

namespace quakemor::app {
namespace {

// Expects the parse to fail and hands back its message. EXPECT is used because the ASSERT macros
// return without a value, which a function returning a string can't do.
std::string errorOf(const std::vector<std::string>& arguments)
{
    std::string error;
    EXPECT_FALSE(parseOptions(arguments, error).has_value());
    return error;
}

TEST(OptionsTest, ReadsEveryOption)
{
    std::string error;
    const auto options = parseOptions({"--window", "960x540", "--data-dir", "/tmp/d", "--headless", "--frames", "60",
                                       "--seed", "7", "--input", "in.txt", "--screenshot", "30:a.png", "--screenshot",
                                       "45:b:c.png", "--state", "s.json", "--levels-dir", "/tmp/levels"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, 960);
    EXPECT_EQ(options->windowHeight, 540);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 60);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->inputPath, "in.txt");
    ASSERT_EQ(options->screenshots.size(), 2u);
    EXPECT_EQ(options->screenshots[1].tick, 45);
    // The value parts at its first colon: "45:b:c.png" is tick 45 and the path "b:c.png", so a
    // path may hold colons itself. Repeated options add up in the order given.
    EXPECT_EQ(options->screenshots[1].path, "b:c.png");
    EXPECT_EQ(options->statePath, "s.json");
    EXPECT_EQ(options->levelsDir, "/tmp/levels");
}

// Well-formed values can still be out of range: 10x10 has the right shape but is refused, tick 0
// is refused because counting starts at 1, and level 16 lies one past the last.
TEST(OptionsTest, BadOptionsGiveOneLine)
{
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } rows[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames wants a whole number"},
        {{"--frames", "12x"}, "--frames wants a whole number"},
        {{"--window", "800"}, "--window wants WxH"},
        {{"--window", "10x10"}, "--window wants WxH"},
        {{"--screenshot", "a.png"}, "--screenshot wants F:PATH"},
        {{"--screenshot", "0:a.png"}, "--screenshot wants F:PATH"},
        {{"--screenshot", "5:"}, "--screenshot wants F:PATH"},
        {{"--seed", "x"}, "--seed wants a whole number"},
        {{"--levels-dir", ""}, "--levels-dir wants a folder"},
        {{"--start-level", "16"}, "--start-level wants a level from 1 to 15"},
        {{"--input", ""}, "--input wants the path of an input script"},
    };
    for (const auto& row : rows) {
        const std::string error = errorOf(row.arguments);
        // The table holds the start of each message, so wording after it may change without
        // breaking the test.
        EXPECT_EQ(error.find(row.message), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(InputScriptTest, ReadsEventsByTick)
{
    std::string error;
    const auto events = parseInputScript("# menu taps\n\n10 tap 400 240 # the middle\n12 press 1 2\n13 release 3 4\n"
                                         "20 key back#quit\n21 key space\n",
                                         "in.txt", error);
    ASSERT_TRUE(events) << error;
    // One tap counts as two events, so the five script lines that aren't blank or comments give 2
    // + 1 + 1 + 1 + 1 = 6. A # ends a line's content even right after a word, as in "back#quit".
    EXPECT_EQ(events->size(), 6u);
    const auto [first, last] = events->equal_range(10);
    ASSERT_EQ(std::distance(first, last), 2);
    // Both halves of the tap share tick 10, so their order matters: a release before its press
    // would not be a tap.
    EXPECT_EQ(first->second.type, ScriptedEvent::Type::Press);
    EXPECT_EQ(std::next(first)->second.type, ScriptedEvent::Type::Release);
    EXPECT_EQ(events->find(20)->second.type, ScriptedEvent::Type::Back);
    EXPECT_EQ(events->find(21)->second.type, ScriptedEvent::Type::Space);
}

TEST(InputScriptTest, BadLinesNameTheLine)
{
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"x tap 1 2", "in.txt:1: expected a tick number"},
        {"\n0 tap 1 2", "in.txt:2: expected a tick number"},
        {"5 tap 1", "in.txt:1: expected X Y after tap"},
        {"5 key enter", "in.txt:1: expected key back or key space"},
        {"5 jump", "in.txt:1: unknown event \"jump\""},
        {"5 tap 1 2 3", "in.txt:1: unexpected \"3\""},
        {"5", "in.txt:1: expected press, release, tap or key"},
        {"5 tap 1e39 2", "in.txt:1: X Y lie farther than 100000 px"},
        {"5 press 0 -100001", "in.txt:1: X Y lie farther than 100000 px"},
        {"5 tap nan 2", "in.txt:1: expected X Y after tap"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(parseInputScript(row.text, "in.txt", error).has_value());
        EXPECT_EQ(error.find(row.message), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(readInputScript("/nonexistent/in.txt", error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_FALSE(readInputScript(std::filesystem::temp_directory_path().string(), error).has_value())
        << "a folder is no script";
    EXPECT_NE(error.find("not a file"), std::string::npos);
}

// Every byte outside printable ASCII, as a hostile script or command line could hold it.
bool printable(const std::string& message)
{
    for (const char c : message) {
        // Bytes from 0x80 up are negative where char is signed and fail the first comparison;
        // where it is unsigned they fail the second. A line break fails as well, so a printable
        // message is also a single line.
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

TEST(InputScriptTest, MessagesThatEchoTheScriptOrTheCommandLineShowControlBytesEscaped)
{
    // Each odd byte is expected as a backslash, an x and two capital hex digits. A character of
    // two bytes gives two escapes, as \xC3\xA9 shows.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } scripts[] = {
        {"an unknown event", "5 \x1b[2J\x07", "in.txt:1: unknown event \"\\x1B[2J\\x07\""},
        {"an unexpected word", "5 tap 1 2 \x1b]0;owned\x07", "in.txt:1: unexpected \"\\x1B]0;owned\\x07\" at the end"},
        {"a high byte", "5 \xc3\xa9", "in.txt:1: unknown event \"\\xC3\\xA9\""},
        {"a very long word", "5 " + std::string(100000, 'x'), "in.txt:1: unknown event \"xxx"},
    };
    for (const auto& row : scripts) {
        std::string error;
        EXPECT_FALSE(parseInputScript(row.text, "in.txt", error).has_value()) << row.what;
        EXPECT_EQ(error.find(row.message), 0u) << row.what << ": " << error;
        EXPECT_TRUE(printable(error)) << row.what;
        // The word of 100000 letters would break this limit if it were quoted whole.
        EXPECT_LE(error.size(), 300u) << row.what;
    }
    std::string error;
    EXPECT_FALSE(readInputScript("/nonexistent/\x1b[31mred", error).has_value());
    EXPECT_EQ(error, "/nonexistent/\\x1B[31mred: cannot read the input script (not a file)");

    // Written out, 5000 escape bytes would take 20000 characters, so the cut has to hold for the
    // escaped text and not just for the raw input.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--\x1b[2J"}, {"--frames", "\x07\x07"}, {"--window", "\x1b[8m"}, {"--screenshot", std::string(5000, '\x1b')}};
    for (const auto& arguments : commandLines) {
        const std::string message = errorOf(arguments);
        EXPECT_TRUE(printable(message)) << message;
        // Dropping the odd bytes would also leave a printable message; this makes sure they are
        // shown.
        EXPECT_NE(message.find("\\x"), std::string::npos) << message;
        EXPECT_LE(message.size(), 300u);
    }
}

} // namespace
} // namespace quakemor::app
