// Sinks and wells that take an element's own fluid: how much of each phase, and what it carries.
#pragma once

#include <cstddef>
#include <span>

#include "flow/conditions.h"
#include "model/flow_field.h"

namespace quarzel::flow {

/// How readily each phase enters a well: by its mobility, in s/m2, or by its mass in place.
ByPhase<double> phase_weights(const FluidProperties& fluid, SourceOptions::ProducedFluid rule);

double sum(const ByPhase<double>& values);

/// PHAS: production at a rate (kg/s, negative) that the phases share by their weights.
SourceFlow production(const FluidProperties& fluid, const ByPhase<double>& weights, double rate);

/// What a production adds to the element, in kg/s of each component and in W.
ByEquation<double> produced_flows(const SourceFlow& produced, const FluidProperties& fluid);

/// PI, m3; in the module HALVAP it falls as salt precipitates.
double productivity_index(const FlowModel& model, const Source& well, const FluidProperties& fluid);

/// PHASD: what drives each phase into a well on deliverability, Pa. No phase flows back.
ByPhase<double> drawdowns(const FluidProperties& fluid, double bottomhole_pressure);

/// GCOR: carries the bottomhole pressure of a well's last layer down to the layers before it,
/// through the weight of the fluid that rises in the well. Every layer has an element.
void correct_for_gravity(const Conditions& now, std::span<const Source> layers,
                         std::span<SourceFlow> flows);

}  // namespace quarzel::flow
