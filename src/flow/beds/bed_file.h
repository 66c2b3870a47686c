// TABLE: the temperature profiles of the confining beds, kept from one run for the next.
#pragma once

#include <cstddef>
#include <vector>

#include "model/flow_state.h"
#include "model/mesh.h"
#include "records/working_folder.h"

namespace quarzel::flow {

/// One profile integral for each active element. Those that the file lacks are zero.
std::vector<double> read_bed_file(const WorkingFolder& folder, std::size_t active_count);

/// The text of TABLE, which replaces the old file together with SAVE and savechem.
WorkingFolder::Replacement draft_bed_file(const std::vector<double>& integrals);

/// Refuses profiles from TABLE that the first step would take as the history of a run that starts
/// at time 0: a restart whose saved time has reached TIMAX starts again from 0 with its step count.
/// Only the elements with a heat-exchange area have beds, and so a history.
void refuse_history_at_time_zero(const std::vector<double>& integrals, const Mesh& mesh,
                                 const Moment& first_step);

}  // namespace quarzel::flow
