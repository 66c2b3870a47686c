// The way into the reactive transport: what the time loop drives after every converged flow step.
#pragma once

#include <optional>
#include <span>

#include "chemistry/input/chemistry_input.h"
#include "records/run_files.h"
#include "solvers/context.h"
#include "transport/feedback/medium_feedback.h"
#include "transport/feedback/source_ledger.h"
#include "transport/flow_step.h"
#include "transport/grid/block_details.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/mass_balance.h"
#include "transport/other_modules/steady_state.h"
#include "transport/output/chemical_output.h"
#include "transport/sequential_iteration.h"

namespace quarzel::transport {

/// Transports the dissolved components and solves the chemistry of every block (COUPLE).
class ReactiveTransport {
public:
    /// Reads the chemistry input. A run that continues another (`progress.step` above 0) then reads
    /// inchem; any other starts the iteration file. The model and the solver context must outlive
    /// this object.
    ReactiveTransport(RunFiles files, const FlowModel& flow_model, const FlowField& flow,
                      const Medium& medium, const Progress& progress,
                      solvers::SolverContext& solvers);
    ReactiveTransport(const ReactiveTransport&) = delete;
    ReactiveTransport& operator=(const ReactiveTransport&) = delete;

    /// ISTEADY: from now on a step may end in a jump. Only a steady flow calls for this.
    void enable_steady_state_test() { steady_state_.emplace(model_, files_.versions); }

    /// Follows a converged flow step, and writes the chemical output that is due. The minerals may
    /// change `medium`. After the answer `repeat_flow`, the next call continues the same step.
    [[nodiscard]] StepResult couple(const FlowStep& step, const FlowField& flow, Medium& medium);

    /// Returns to the start of a step whose flow was to be repeated, and does nothing between
    /// steps. The caller restores the medium.
    void abandon_step();

    const chemistry::SoluteOptions& options() const { return input_.options; }
    /// What the flow is to take up in the step that it converges next, by element: all that the
    /// minerals have released, less what those of dry blocks have taken, and no complete step has
    /// taken up. The span stays valid for the whole run.
    std::span<const ReactionSource> reaction_sources() const { return ledger_.due(); }
    /// PHIOLD, by element: the porosity with which the flow of the last complete step converged.
    std::span<const double> old_porosity() const { return old_.porosity; }
    /// MXITBLK: the most iterations that the chemistry of a block took in this step.
    int most_iterations() const { return iteration_.statistics().most_iterations; }

    const ReactiveModel& model() const { return model_; }
    /// After the last complete step.
    const GridState& state() const { return old_; }
    const MassBalance& balance() const { return balance_; }

    /// Adds a line to the iteration file out of turn, before a fatal stop (WRITE_ITER).
    void write_iteration_line(const FlowStep& step);
    /// The text of savechem, with the state after the last complete step; the time is in seconds.
    WorkingFolder::Replacement draft_save(double time) const;
    /// Appends the waters of the time-series blocks to chdump.out (WATERCHEM).
    void export_waters();

private:
    StepResult finish(const FlowStep& flow_step, const CoupledStep& step, const Medium& medium);

    RunFiles files_;
    chemistry::ChemistryInput input_;
    ReactiveModel model_;
    bool continued_;  // the run goes on from inchem
    GridState old_;
    GridState now_;
    BlockDetails details_;
    SequentialIteration iteration_;
    MediumFeedback feedback_;
    MassBalance balance_;
    std::optional<SteadyStateTest> steady_state_;
    ChemicalOutput output_;
    int calls_ = 0;
    SourceLedger ledger_;
};

}  // namespace quarzel::transport
