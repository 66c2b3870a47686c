#pragma once

#include "records/printer.h"
#include "records/working_folder.h"

namespace quarzel::control {

/// Lists the side files in flow.out and creates those that are absent, empty (IO).
void prepare_side_files(const WorkingFolder& folder, Printer& flow_out);

}  // namespace quarzel::control
