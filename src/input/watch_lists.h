// Matches the names that the input singles out for output. Unknown ones are reported, in flow.out
// and on standard error, and left out.
#pragma once

#include "input/flow_input.h"
#include "input/name_index.h"
#include "model/flow_model.h"

namespace quarzel::input {

/// ELST, the gas observations and FOFT.
void watch_elements(const FlowInput& input, const NameIndex& element_index, FlowModel& model,
                    RunFiles files);
/// COFT.
void watch_connections(const WatchedNames& names, FlowModel& model, RunFiles files);
/// GOFT.
void watch_sources(const WatchedNames& names, FlowModel& model, RunFiles files);

}  // namespace quarzel::input
