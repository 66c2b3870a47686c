// The tables of all blocks at one time, in the point format of plotting programs.
#pragma once

#include <span>
#include <vector>

#include "chemistry/output/report_files.h"
#include "records/version_log.h"
#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

/// Writes the plot files in the layout of the fluid module (WRITE_PLOT_BRINA, WRITE_PLOT).
class PlotFiles {
public:
    PlotFiles(OutputSetting setting, chemistry::PlotPrinters out, VersionLog& versions);

    /// Adds a zone for the time in seconds, after the headers at the first call and at time 0.
    void write(double time, std::span<const BlockView> blocks);

private:
    FluidModule module_;
    VersionLog& versions_;
    std::vector<TableFile> main_files_;
    std::vector<TableFile> further_files_;  // these have nothing to show at time 0
};

}  // namespace quarzel::transport
