// Two writers of plot files in a compact layout. The program itself selects neither.
#pragma once

#include <span>
#include <vector>

#include "records/working_folder.h"
#include "transport/output/plots/plot_files.h"

namespace quarzel::transport {

/// For meshes in which each fracture element, named F..., is followed by its matrix element, named
/// M... (WRITE_PLOT_FM). A zone shows the fractures, the matrix, and their mean by volume.
class DualContinuumPlots {
public:
    DualContinuumPlots(OutputSetting setting, chemistry::PlotPrinters out, Printer& run_log,
                       VersionLog& versions);

    /// A call after the 200th is an error. The time is in seconds.
    void write(double time, std::span<const BlockView> blocks);

private:
    std::vector<TableFile> files_;
    Printer& run_log_;
    VersionLog& versions_;
    int calls_ = 0;
};

/// What the caller has derived of the silica in the first element.
struct SilicaScaling {
    double saturation_temperature = 0;  // Tsio2, degrees C
    double flow_rate = 0;               // kg/s
    double index = 0;
    double volume_fraction = 0;  // Vsio2-1
};

/// For single continua, with the history of silica scaling in index.out (WRITE_PLOT_BELMAR).
class SilicaScalingPlots {
public:
    SilicaScalingPlots(OutputSetting setting, chemistry::PlotPrinters out, Printer& run_log,
                       WorkingFolder& folder, VersionLog& versions);

    /// A call after the 600th is an error. The time is in seconds.
    void write(double time, std::span<const BlockView> blocks, const SilicaScaling& silica);

private:
    std::vector<TableFile> files_;
    Printer& index_file_;
    Printer& run_log_;
    VersionLog& versions_;
    int calls_ = 0;
};

}  // namespace quarzel::transport
