#pragma once

#include "flow/assembly_result.h"
#include "flow/conditions.h"
#include "flow/linear_system.h"

namespace quarzel::flow {

/// Whether the run takes up the CO2 and water that the minerals release.
bool takes_reaction_sources(const FlowModel& model, const Reactions& reactions);

/// QLOSS_RCO2: adds those sources to the residuals. They do not depend on the working state.
void add_reaction_sources(LinearSystem& system, const Conditions& now, const Reactions& reactions);

}  // namespace quarzel::flow
