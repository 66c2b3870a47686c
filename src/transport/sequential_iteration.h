// Transport and chemistry in turn, until the chemistry stops changing.
#pragma once

#include "chemistry/input/chemistry_input.h"
#include "chemistry/output/solver_reports.h"
#include "transport/grid/block_details.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/mass_balance.h"
#include "transport/reactions/chemistry_pass.h"
#include "transport/reactions/gas_supply.h"
#include "transport/solutes/dry_out.h"
#include "transport/solutes/solute_transport.h"
#include "transport/step_statistics.h"

namespace quarzel::transport {

class SequentialIteration {
public:
    SequentialIteration(ReactiveModel model, const chemistry::InitialChemistry& initial,
                        solvers::SolverContext& solvers, chemistry::SolverReports reports,
                        BlockDetails& details);

    /// Takes over a converged flow: that of a new step, or the repeated one of an unfinished step.
    void begin(const CoupledStep& step);
    /// Runs the passes. False asks for the flow to be repeated before the next one (ISEQIT 3).
    [[nodiscard]] bool iterate(const CoupledStep& step);
    /// Settles the deposits of the dry blocks, and counts what has entered and left the grid.
    void finish(const CoupledStep& step, MassBalance& balance);
    /// Makes the next `begin` that of a new step.
    void abandon() { repeating_ = false; }

    /// Before the first step, those of the waters of the chemical input.
    const StepStatistics& statistics() const { return statistics_; }

private:
    void keep_solutes_in_place(const CoupledStep& step) const;
    bool has_converged(double change) const;

    ReactiveModel model_;
    GasSupply gases_;
    SoluteTransport transport_;
    DryOut dry_out_;
    ChemistryPass chemistry_;
    StepStatistics statistics_;
    bool repeating_ = false;
};

}  // namespace quarzel::transport
