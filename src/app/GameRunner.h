#pragma once

#include "app/Options.h"

namespace quakemor::app {

// Sets up the platform, runs the 30 Hz loop until the frame limit or a quit, and
// writes the requested screenshots and state report. Returns the exit code.
int runGame(const Options& options);

} // namespace quakemor::app
