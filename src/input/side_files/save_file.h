#pragma once

#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/run_files.h"

namespace quarzel::input {

/// Replaces SAVE, which continues the run when it is copied to INCON, and says so in flow.out
/// (WRIFI).
void write_save(const FlowModel& model, const FlowState& state, const Progress& progress,
                RunFiles files);

}  // namespace quarzel::input
