#pragma once

#include <string>

namespace quakemor {
class Main;
}

namespace quakemor::app {

// The JSON summary written at exit by --state; keys whose subsystem is not built yet are null.
std::string stateReportJson(Main& main, int ticks, int levelsWon);

} // namespace quakemor::app
