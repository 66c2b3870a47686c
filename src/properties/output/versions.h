// The version records of the correlations, which are pure and so write none themselves.
#pragma once

#include "model/flow_model.h"
#include "properties/states/phase_state.h"
#include "records/version_log.h"

namespace quarzel::properties {

/// Those that the initialisation of this model needs whatever its state.
void note_correlations(VersionLog& versions, const FlowModel& model);

/// Those that the states met so far have needed.
void note_correlations(VersionLog& versions, const Usage& usage);

}  // namespace quarzel::properties
