/*
 * Turns the text of an input script into events keyed by tick, refusing the whole script at its
 * first bad line. readInputScript checks and loads a file, then hands its text to
 * parseInputScript, which runs the line reader and makes a refusal printable. Failure is an empty
 * optional with the reason in error; on success error is left as it was.
 */
#include "app/InputScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Printable.h"

namespace quakemor::app {

namespace {

std::optional<InputScript> readLines(const std::string& text, const std::string& label, std::string& error)
{
    InputScript events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        // A carriage return counts as blank, so files with Windows line ends read the same.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Sets error and yields nullopt in one go, so a caller can simply return its result.
        const auto bad = [&](const std::string& what) {
            error = label + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::istringstream words(line);
        long long tick = 0;
        std::string verb;
        // The upper bound also keeps the later narrowing to int lossless.
        if (!(words >> tick) || tick < 1 || tick > 100000000) {
            return bad("expected a tick number from 1");
        }
        if (!(words >> verb)) {
            return bad("expected press, release, tap or key");
        }
        const int frame = static_cast<int>(tick);
        if (verb == "press" || verb == "release" || verb == "tap") {
            double x = 0, y = 0;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
                return bad("expected X Y after " + verb);
            }
            if (std::abs(x) > MAX_COORDINATE || std::abs(y) > MAX_COORDINATE) {
                return bad("X Y lie farther than 100000 px from the window");
            }
            // A tap passes both tests: "5 tap 10 20" adds a Press and then a Release at tick 5.
            // The multimap keeps equal keys in insertion order, so the press stays first.
            if (verb != "release") events.insert({frame, {ScriptedEvent::Type::Press, x, y}});
            if (verb != "press") events.insert({frame, {ScriptedEvent::Type::Release, x, y}});
        } else if (verb == "key") {
            std::string key;
            words >> key;
            if (key == "back") events.insert({frame, {ScriptedEvent::Type::Back, 0, 0}});
            else if (key == "space") events.insert({frame, {ScriptedEvent::Type::Space, 0, 0}});
            else return bad("expected key back or key space");
        } else {
            return bad("unknown event \"" + verb + "\"");
        }
        std::string extra;
        if (words >> extra) {
            return bad("unexpected \"" + extra + "\" at the end of the line");
        }
    }
    return events;
}

} // namespace

// The script's words, and its path, are echoed in the message: it is made printable.
std::optional<InputScript> parseInputScript(const std::string& text, const std::string& label, std::string& error)
{
    std::optional<InputScript> events = readLines(text, label, error);
    if (!events) {
        error = platform::Printable(error);
    }
    return events;
}

std::optional<InputScript> readInputScript(const std::string& path, std::string& error)
{
    // With an error code the query returns false instead of throwing, so a missing path and a
    // folder both end in this message.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = platform::Printable(path + ": cannot read the input script (not a file)");
        return std::nullopt;
    }
    if (const auto size = std::filesystem::file_size(path, ec); ec || size > MAX_SCRIPT_BYTES) {
        error = platform::Printable(path + ": the input script is larger than 16 MiB");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = platform::Printable(path + ": cannot read the input script");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseInputScript(buffer.str(), path, error);
}

} // namespace quakemor::app
