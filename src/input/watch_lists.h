// Matches the names that the input singles out for output. Unknown ones are reported and left out.
#pragma once

#include "input/flow_input.h"
#include "input/name_index.h"
#include "model/flow_model.h"

namespace quarzel::input {

/// ELST, the gas observations and FOFT.
void watch_elements(const WatchedNames& names, const NameIndex& element_index, FlowModel& model,
                    Printer& flow_out);
/// COFT.
void watch_connections(const WatchedNames& names, FlowModel& model, Printer& flow_out);
/// GOFT.
void watch_sources(const WatchedNames& names, FlowModel& model, Printer& flow_out);

}  // namespace quarzel::input
