/*
 * Turns the command line into options and runs the game with them; the process ends with 2 for
 * arguments that do not parse and 0 after the help text.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = quakemor::app::parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "quakemor: %s\n%s", error.c_str(), quakemor::app::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(quakemor::app::usageText(), stdout);
        return 0;
    }
    return quakemor::app::runGame(*options);
}
