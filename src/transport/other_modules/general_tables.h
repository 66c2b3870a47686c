// The plot and time-series layouts of all other fluid modules: with pressure, without trapped CO2.
#pragma once

#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

PlotTables general_plot_tables(const OutputSetting& setting);

/// Its layout begins with the element's name and the time, which its rows do not hold.
OutputTable general_series_table(const OutputSetting& setting);

}  // namespace quarzel::transport
