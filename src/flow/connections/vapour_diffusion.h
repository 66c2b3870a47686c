// The diffusion of MULTI_KVP: water vapour against a gas, which is the second component.
#pragma once

#include "flow/conditions.h"
#include "flow/connections/flux_rules.h"
#include "flow/connections/interface.h"

namespace quarzel::flow {

/// Whether there is a path of gas through the interface, at the working states of its elements.
bool vapour_can_diffuse(const FluxRules& rules, const Interface& face, const FluidProperties& first,
                        const FluidProperties& second);

/// The flows of vapour, gas and their heat into the first element.
ByEquation<double> vapour_diffusion(const FluxRules& rules, const Interface& face,
                                    const FluidProperties& first, const FluidProperties& second);

}  // namespace quarzel::flow
