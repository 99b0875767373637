#pragma once

#include "platform/audio/VoiceSpec.h"

namespace quakemor::platform {

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps fast,
// which the explosions and the roar do all the time.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, double sampleRate);

    void setCutoff(double hz, double resonance);
    float process(float input);

private:
    FilterType type_;
    double sampleRate_;
    double k_ = 1.414;
    double a1_ = 1.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

} // namespace quakemor::platform
