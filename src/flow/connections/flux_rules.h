#pragma once

#include <span>

#include "flow/variant.h"
#include "model/flow_state.h"
#include "model/options.h"

namespace quarzel::flow {

/// What the flux terms of all interfaces share in one assembly.
struct FluxRules {
    const FluxOptions& options;
    const Variant& variant;
    const Medium& medium;
    std::span<const double> conductivity_factors;  // by element
    double minimum_liquid_saturation = 0;          // SLMINCH
};

}  // namespace quarzel::flow
