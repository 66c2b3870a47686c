// Which of the chemical output files is written when.
#pragma once

#include <span>
#include <vector>

#include "chemistry/output/report_files.h"
#include "records/run_files.h"
#include "transport/flow_step.h"
#include "transport/grid/block_details.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/mass_balance.h"
#include "transport/output/iteration_file.h"
#include "transport/output/plots/block_view.h"
#include "transport/output/plots/plot_files.h"
#include "transport/output/plots/time_series.h"

namespace quarzel::transport {

class ChemicalOutput {
public:
    ChemicalOutput(ReactiveModel model, RunFiles files, const chemistry::ReportFiles& reports,
                   const BlockDetails& details);

    /// The plots and the heading of the time series, for time 0: the state, on the pores that it
    /// holds, and the permeability of the medium.
    void write_initial_state(const GridState& state, const Medium& medium);

    /// mbalance.out, if it is due in this step.
    void write_mass_balance(const CoupledStep& step, const MassBalance& balance);

    /// What is due after a complete step of the plots, the time series and the iteration file.
    /// `calls` counts the calls of the coupling in this run.
    void write_step(const FlowStep& step, int calls, const GridState& state, const Medium& medium,
                    const StepResult& result, const StepStatistics& statistics);

    IterationFile& iteration_file() { return iteration_file_; }

private:
    std::span<const BlockView> views(const GridState& state, const Medium& medium,
                                     std::span<const CorrectedSaturation> corrections);
    std::span<const double> swollen_volumes(const chemistry::BlockState& state, std::size_t block);

    ReactiveModel model_;
    RunFiles files_;
    const BlockDetails& details_;
    PlotFiles plots_;
    TimeSeries series_;
    IterationFile iteration_file_;
    Printer* mass_balance_file_ = nullptr;  // opened for its first report
    // What the views point into.
    std::vector<ElementFlow> fluid_;
    Array2d swollen_volumes_;
    std::vector<BlockView> views_;
};

}  // namespace quarzel::transport
