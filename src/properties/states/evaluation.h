// The secondary parameters of each phase state. Each of these rewrites the whole fluid: its base,
// its perturbed sets and their perturbations.
#pragma once

#include <optional>

#include "properties/element_fluid.h"
#include "properties/states/phase_state.h"

namespace quarzel::properties {

std::optional<Fault> evaluate_aqueous(const Setting& setting, const WorkingState& state,
                                      ElementFluid& fluid);
std::optional<Fault> evaluate_two_phase(const Setting& setting, const WorkingState& state,
                                        ElementFluid& fluid);
std::optional<Fault> evaluate_gas(const Setting& setting, const WorkingState& state,
                                  ElementFluid& fluid);

}  // namespace quarzel::properties
