/*
 * Sends each line to the installed sink, or to stderr when there is none; setting an empty sink
 * brings stderr back.
 */
#include "platform/core/Trace.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace quakemor::platform {

namespace {
std::function<void(std::string_view)>& sink()
{
    static std::function<void(std::string_view)> instance;
    return instance;
}
// The store's writer thread traces too.
std::mutex& lineLock()
{
    static std::mutex instance;
    return instance;
}
} // namespace

void Trace(std::string_view line)
{
    // Held while the sink runs, so a sink must not call Trace or SetTraceSink itself: the mutex is
    // not recursive.
    const std::lock_guard lock(lineLock());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetTraceSink(std::function<void(std::string_view)> newSink)
{
    const std::lock_guard lock(lineLock());
    sink() = std::move(newSink);
}

} // namespace quakemor::platform
