#include "platform/core/Trace.h"

#include <cstdio>
#include <string>

namespace quakemor::platform {

namespace {
std::function<void(std::string_view)>& sink()
{
    static std::function<void(std::string_view)> instance;
    return instance;
}
} // namespace

void Trace(std::string_view line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetTraceSink(std::function<void(std::string_view)> newSink) { sink() = std::move(newSink); }

} // namespace quakemor::platform
