#pragma once

#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/run_files.h"

namespace quarzel::input {

/// The text of SAVE, which continues the run when it is copied to INCON; says in flow.out that it
/// is written (WRIFI). The caller replaces SAVE with it, together with savechem if there is
/// chemistry.
WorkingFolder::Replacement draft_save(const FlowModel& model, const FlowState& state,
                                      const Progress& progress, RunFiles files);

}  // namespace quarzel::input
