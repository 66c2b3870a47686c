// The file CO2TAB.
#pragma once

#include "properties/co2/table.h"
#include "records/reader.h"
#include "records/run_files.h"

namespace quarzel::properties {

Co2Table read_co2_table(Reader& in);

/// Reads the table of the working folder, and tells flow.out how that went.
Co2Table load_co2_table(RunFiles files);

}  // namespace quarzel::properties
