#pragma once

namespace quakemor::platform {

/// A feedback echo on an effect or an instrument's bus.
struct DelaySpec {
    double time = 0.0;      ///< seconds between echoes; 0 = no echo
    double feedback = 0.0;  ///< 0..0.95, share of each echo fed back
    double mix = 0.0;       ///< level of the echoes against the dry sound
    double damping = 5000.0; ///< Hz: echoes lose their highs above this
    bool pingPong = false;  ///< echoes alternate left and right

    bool enabled() const { return time > 0.0 && mix > 0.0; }
};

} // namespace quakemor::platform
