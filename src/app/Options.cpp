/*
 * Turns the command-line arguments into an Options value, or into one printable line saying what
 * is wrong. parseOptions wraps readOptions, which walks the arguments from left to right and stops
 * at the first one it can't take, so a half-filled result is not returned. Syntax and ranges are
 * checked here, but no path is opened.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>

#include "platform/core/Printable.h"

namespace quakemor::app {

namespace {

// Succeeds only when the number fills the whole text: "12" passes, while "12x", " 12" and "+12"
// fail, as does a value too large for Number. A minus sign is accepted only for signed types. For
// "12x" out has already become 12 when false is returned, so use out only after true.
template <typename Number>
bool parseWhole(const std::string& text, Number& out)
{
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

const char* usageText()
{
    return "usage: quakemor [--window WxH] [--data-dir DIR] [--headless] [--frames N] [--seed S]\n"
           "                [--input FILE] [--screenshot F:PATH]... [--state PATH]\n"
           "                [--start-level L] [--levels-dir DIR] [--autoplay]\n";
}

namespace {

std::optional<Options> readOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    // A repeated option overwrites its earlier value, except that screenshots add up.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument and moves i onto it, so the loop's own step then passes it. The
        // argument is taken whatever it looks like: after "--state", "--headless" becomes the path
        // and not an option.
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Reading goes on after a help request, so a bad argument later in the list still makes
        // the parse fail.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--window") {
            if (!value(text)) return std::nullopt;
            // "800x480" splits at index 3 into "800" and "480". The npos test has to come first,
            // since npos + 1 wraps to 0. A second 'x' stays in the height part and makes it fail.
            const auto cross = text.find('x');
            int w = 0, h = 0;
            if (cross == std::string::npos || !parseWhole(text.substr(0, cross), w) ||
                !parseWhole(text.substr(cross + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window wants WxH with each side 64 to 8192, got \"" + text + "\"";
                return std::nullopt;
            }
            options.windowWidth = w;
            options.windowHeight = h;
        } else if (option == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
            if (options.dataDir.empty()) {
                error = "--data-dir wants a folder";
                return std::nullopt;
            }
        } else if (option == "--levels-dir") {
            if (!value(options.levelsDir)) return std::nullopt;
            if (options.levelsDir.empty()) {
                error = "--levels-dir wants a folder";
                return std::nullopt;
            }
        } else if (option == "--frames") {
            int frames = 0;
            if (!value(text)) return std::nullopt;
            if (!parseWhole(text, frames) || frames < 0) {
                error = "--frames wants a whole number of ticks, got \"" + text + "\"";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (option == "--seed") {
            if (!value(text)) return std::nullopt;
            // The seed is unsigned, so a negative number is refused.
            if (!parseWhole(text, options.seed)) {
                error = "--seed wants a whole number, got \"" + text + "\"";
                return std::nullopt;
            }
            // Tells an explicit seed of 0 from the default 0.
            options.seedGiven = true;
        } else if (option == "--input") {
            if (!value(options.inputPath)) return std::nullopt;
            if (options.inputPath.empty()) {
                error = "--input wants the path of an input script, got an empty one";
                return std::nullopt;
            }
        } else if (option == "--screenshot") {
            if (!value(text)) return std::nullopt;
            // Only the first colon splits, so the path may hold more: "30:a:b.png" gives tick 30
            // and path "a:b.png". "30:" is refused for its empty path.
            const auto colon = text.find(':');
            ScreenshotRequest request;
            if (colon == std::string::npos || !parseWhole(text.substr(0, colon), request.tick) || request.tick < 1 ||
                colon + 1 >= text.size()) {
                error = "--screenshot wants F:PATH with F a tick from 1, got \"" + text + "\"";
                return std::nullopt;
            }
            request.path = text.substr(colon + 1);
            options.screenshots.push_back(request);
        } else if (option == "--state") {
            if (!value(options.statePath)) return std::nullopt;
        } else if (option == "--start-level") {
            int level = 0;
            if (!value(text)) return std::nullopt;
            if (!parseWhole(text, level) || level < 1 || level > 15) {
                error = "--start-level wants a level from 1 to 15, got \"" + text + "\"";
                return std::nullopt;
            }
            options.startLevel = level;
        } else {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

// Options are echoed in the message: it is made printable.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    std::optional<Options> options = readOptions(arguments, error);
    if (!options) {
        error = platform::Printable(error);
    }
    return options;
}

} // namespace quakemor::app
