// The further plot files of KREACT(8), the same for all fluid modules.
#pragma once

#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

OutputTable saturation_index_table(const OutputSetting& setting);  // min_SI.out
OutputTable kinetic_rate_table(const OutputSetting& setting);      // rctn_rate.out
OutputTable reactive_area_table(const OutputSetting& setting);     // rct_sfarea.out

}  // namespace quarzel::transport
