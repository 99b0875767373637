#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Printable.h"

namespace quakemor::platform {

// A sound data file that cannot be used; the message names the file, the place in it and the
// fault. It echoes the file's own keys and text, so it is kept printable.
class SoundDataError : public std::runtime_error {
public:
    explicit SoundDataError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

} // namespace quakemor::platform
