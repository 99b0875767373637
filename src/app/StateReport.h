#pragma once

#include <string>

namespace quakemor {
class Main;
}

namespace quakemor::app {

class RunStats;

// The JSON summary written at exit by --state; keys whose subsystem is not built yet are null.
std::string stateReportJson(Main& main, int ticks, const RunStats& stats);

} // namespace quakemor::app
