// The history of the blocks that solute.inp lists.
#pragma once

#include <span>

#include "records/printer.h"
#include "records/version_log.h"
#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

/// Writes the time-series file in the layout of the fluid module (WRITE_TIME_BRINA, WRITE_TIME).
class TimeSeries {
public:
    TimeSeries(OutputSetting setting, Printer& out, VersionLog& versions);

    /// Adds a row for each listed block, after the header at the first call. At time 0 there is the
    /// header only. `blocks` holds all blocks of the mesh; the time is in seconds.
    void write(double time, std::span<const BlockView> blocks);

private:
    OutputSetting setting_;
    VersionLog& versions_;
    TableFile file_;
};

}  // namespace quarzel::transport
