// The time loop, from the initial state to the last SAVE.
#pragma once

#include <optional>

#include "control/clock.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/run_files.h"
#include "solvers/context.h"

namespace quarzel::control {

/// Advances the flow, and the chemistry if there is any, until the clock is finished (CYCIT).
/// Throws Error when a step cannot be made to converge, after saving the last good state.
/// A run that stalls ends like any other, and returns the reason.
[[nodiscard]] std::optional<Error> march_in_time(const FlowModel& model, FlowState initial,
                                                 const Clock& clock,
                                                 solvers::SolverContext& solvers, RunFiles files);

}  // namespace quarzel::control
