#pragma once

#include <stdexcept>
#include <string>

namespace quakemor::platform {

// A sound data file that cannot be used; the message names the file, the place in it and the fault.
class SoundDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quakemor::platform
