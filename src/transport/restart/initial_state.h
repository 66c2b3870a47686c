// The chemical state with which a run starts, and that which it leaves for the next.
#pragma once

#include <vector>

#include "records/run_files.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// The state at the start of a run: the blocks as the chemical input has set them up, or as inchem
/// gives them when the run continues another. What inchem does not hold is rebuilt from the rest.
GridState initial_state(ReactiveModel model, RunFiles files, const Progress& progress,
                        std::vector<chemistry::BlockState> blocks, const FlowField& flow,
                        const Medium& medium);

/// The blocks as savechem must hold them for `initial_state` to find the same amounts again. The
/// file has no linearly sorbed amounts, so a total that has reacted is shared with the solid anew.
std::vector<chemistry::BlockState> blocks_to_save(ReactiveModel model, const GridState& state);

}  // namespace quarzel::transport
