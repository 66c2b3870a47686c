// The file GENER.
#pragma once

#include "input/side_files/index_block.h"
#include "model/flow_model.h"
#include "records/run_files.h"

namespace quarzel::input {

/// Fills the model's sources; its mesh must be there. Wellbore tables come from the folder.
ListOutcome read_source_file(Reader& in, FlowModel& model, RunFiles files);

}  // namespace quarzel::input
