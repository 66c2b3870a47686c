// The flow problem, put together from flow.inp and the side files (RFILE).
#pragma once

#include <optional>

#include "input/flow_input.h"
#include "model/flow_model.h"
#include "model/flow_state.h"

namespace quarzel::input {

struct Problem {
    FlowModel model;  // its options are those of the input, but a restart record resets MOP(19)
    FlowState state;  // one entry for each element, also when the problem is refused
    Progress progress;

    /// Why the simulation is to be skipped (NSKIP): a capacity is exceeded, INCON is improper, or
    /// no step could give a sound result. The model then holds what was loaded up to that point.
    std::optional<Error> refusal;
};

/// Loads MESH or MINC, GENER and INCON, and gives the first two their index blocks.
Problem load_problem(const FlowInput& input, RunFiles files);

}  // namespace quarzel::input
