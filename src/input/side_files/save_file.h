#pragma once

#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/run_files.h"

namespace quarzel::input {

/// The text of SAVE, which continues the run when it is copied to INCON (WRIFI). The caller
/// replaces SAVE with it, together with savechem if there is chemistry.
WorkingFolder::Replacement draft_save(const FlowModel& model, const FlowState& state,
                                      const Progress& progress, RunFiles files);
/// Says in flow.out that SAVE has been written; only once it has replaced the old one, so that a
/// save that fails is never claimed.
void print_save_written(Printer& flow_out, const Progress& progress);

}  // namespace quarzel::input
