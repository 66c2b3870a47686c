// The files MESH and MINC.
#pragma once

#include "input/flow_input.h"
#include "input/side_files/index_block.h"
#include "model/flow_model.h"

namespace quarzel::input {

/// Fills the model's mesh, and its lists of watched elements and connections.
/// What it leaves aside goes to flow.out and to the folder's warnings.
ListOutcome read_mesh_file(Reader& in, const FlowInput& input, FlowModel& model, RunFiles files);

}  // namespace quarzel::input
