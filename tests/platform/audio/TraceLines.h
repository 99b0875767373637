/*
 * Collects trace lines for a test: the constructor installs a sink that copies each line into a
 * vector, and the destructor takes the sink away.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Trace.h"

namespace quakemor::platform {

// The trace lines written while it lives.
class TraceLines {
public:
    TraceLines()
    {
        SetTraceSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceLines() { SetTraceSink(nullptr); }
    // The sink holds this object's address, so a copy would not receive lines, and its destructor
    // would remove the sink early.
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    std::vector<std::string> lines;
};

} // namespace quakemor::platform
