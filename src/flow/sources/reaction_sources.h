// The CO2 and water that the minerals release or take up, as terms of the flow equations.
#pragma once

#include <cstddef>
#include <optional>

#include "flow/accumulation.h"
#include "flow/assembly_result.h"
#include "flow/conditions.h"
#include "flow/linear_system.h"

namespace quarzel::flow {

/// Whether the run takes up the CO2 and water that the minerals release.
bool takes_reaction_sources(const FlowModel& model, const Reactions& reactions);

/// QLOSS_RCO2: adds those sources to the residuals, whole, whatever the length of the step. They do
/// not depend on the working state.
void add_reaction_sources(LinearSystem& system, const Conditions& now, const Reactions& reactions);

/// The chemistry keeps its own account of dissolved carbon, so minerals can ask for CO2 that the
/// flow does not have, and no step could meet that balance. In the finished system, an element that
/// has run out is held there, and so gives only what it had and receives. Returns one such element.
std::optional<std::size_t> limit_uptake_to_supply(LinearSystem& system, const Conditions& now,
                                                  const Reactions& reactions,
                                                  const Accumulation& accumulation);

}  // namespace quarzel::flow
