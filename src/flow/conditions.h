// What every term of the flow equations reads.
#pragma once

#include <cstddef>
#include <span>

#include "model/flow_model.h"
#include "model/flow_state.h"
#include "properties/element_fluid.h"

namespace quarzel::flow {

using properties::ElementFluid;
using properties::FluidProperties;
using properties::PhaseProperties;

/// What the terms of one Newton iteration are computed from.
struct Conditions {
    const FlowModel& model;
    const FlowState& state;                // the last converged one
    std::span<const ElementFluid> fluids;  // at that state plus the increments
    Moment moment;

    double time_factor() const {  // DELTFOR, s
        return model.options.newton.time_weight * moment.step_length;
    }
    double end_time() const { return moment.time + moment.step_length; }
};

/// Parameter set 0 is the working state; set j + 1 has primary variable j perturbed.
inline const FluidProperties& parameter_set(const ElementFluid& fluid, std::size_t set) {
    return set == 0 ? fluid.base : fluid.perturbed[set - 1];
}

}  // namespace quarzel::flow
