// The plot and time-series layouts of the fluid modules for water, salt and CO2.
#pragma once

#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

PlotTables brine_plot_tables(const OutputSetting& setting);

/// Its layout begins with the element's name and the time, which its rows do not hold.
OutputTable brine_series_table(const OutputSetting& setting);

}  // namespace quarzel::transport
