// Step control for a flow that has stopped changing while the chemistry goes on. Only other fluid
// modules would enter that state, so the program never comes here. Its steps land on print times
// like any other (TSTEPT1 is Clock::plan).
#pragma once

#include "chemistry/solute_options.h"
#include "control/step_control.h"

namespace quarzel::control {

/// Whether the flow counts as steady from now on, which also switches on the test for a chemical
/// quasi-steady state (ISTEADY).
bool flow_becomes_steady(int steps_without_update, const ReactiveOptions& reactive,
                         const chemistry::CouplingOptions& coupling, FluidModule module);

/// The next step, from the chemistry alone (CONVER1, CONVER1_PLOVER).
double propose_in_steady_flow(const TimeOptions& options, const Attempt& step,
                              ChemistryEffort effort, bool chemistry_is_steady);

}  // namespace quarzel::control
