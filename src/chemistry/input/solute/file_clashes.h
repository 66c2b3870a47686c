#pragma once

#include "chemistry/input/solute/solute_records.h"
#include "model/flow_model.h"
#include "records/working_folder.h"

namespace quarzel::chemistry {

/// Stops the run if a file that solute.inp names would overwrite another file of the run or be
/// overwritten by it, under any spelling and through links.
void refuse_file_clashes(const WorkingFolder& folder, const FileRecords& named,
                         const FlowModel& model);

/// The part of that check which cannot wait until flow.inp has been read: stops the run if there is
/// a solute.inp whose database is one of the files that the flow writes.
void protect_database(const WorkingFolder& folder);

}  // namespace quarzel::chemistry
