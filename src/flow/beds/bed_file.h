// TABLE: the temperature profiles of the confining beds, kept from one run for the next.
#pragma once

#include <cstddef>
#include <vector>

#include "records/working_folder.h"

namespace quarzel::flow {

/// One profile integral for each active element. Those that the file lacks are zero.
std::vector<double> read_bed_file(const WorkingFolder& folder, std::size_t active_count);

void write_bed_file(const WorkingFolder& folder, const std::vector<double>& integrals);

}  // namespace quarzel::flow
