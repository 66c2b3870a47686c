// The way in to flow/: the state of the flow, and the life of a time step.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "flow/assembly.h"
#include "flow/assembly_result.h"
#include "flow/conditions.h"
#include "flow/results.h"
#include "model/flow_field.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "properties/equation_of_state.h"
#include "records/run_files.h"
#include "solvers/block_matrix.h"

namespace quarzel::flow {

/// The flow problem as the time loop drives it. One step goes like this:
///
///     begin_step();
///     begin_attempt();
///     while (assemble(...) has not converged) { solve; add_increments(...); update_fluid(...); }
///     accept_step(...);
///
/// After a failure, restore() and begin_attempt() again. While a step is iterated or repeated,
/// the time of a Moment is the step's start; for printing it is the time to be shown.
class FlowSystem {
public:
    /// Checks and converts the initial conditions, evaluates the fluid and refuses a TABLE that the
    /// confining beds cannot use. The run begins at `start`.
    FlowSystem(const FlowModel& model, FlowState initial, RunFiles files,
               const Progress& start = {});

    /// Takes the present state as the start of a step, to which restore() returns.
    void begin_step();
    /// EVALUATE_DOLD. Needed after begin_step() when the chemistry feeds back to the flow.
    void rebuild_old_accumulation(std::span<const double> old_porosity);
    /// Starts the Newton iteration with zero increments.
    void begin_attempt();
    /// Iterates an accepted step again from its end state, against the same old time level.
    void begin_repeat();
    /// Returns to the very start of the step, also from a repeat: state, medium, beds and fluid.
    [[nodiscard]] std::optional<ElementFailure> restore(const Moment& moment);

    [[nodiscard]] AssemblyResult assemble(const Moment& moment, const Reactions& reactions = {});
    /// The negated derivatives of the residual. A solver may overwrite both.
    solvers::BlockMatrix& jacobian() { return assembly_.system().jacobian; }
    std::span<double> residual() { return assembly_.system().residual; }
    /// Adds the solution of the linear system, weighted by WNR.
    void add_increments(std::span<const double> solution);
    [[nodiscard]] std::optional<ElementFailure> update_fluid(const Moment& moment);
    /// Advances the confining beds, the porosity and the primary variables.
    void accept_step(const Moment& moment);

    const FlowState& state() const { return state_; }
    Medium& medium() { return state_.medium; }
    /// Corrects the liquid for a change of the pore volume (IPORPERM 3); gas takes the room that it
    /// and the solid leave. This holds until the fluid is next evaluated.
    void set_liquid_saturation(std::size_t element, double saturation);
    /// SLMINCH, for the active-fracture factor.
    void set_minimum_liquid_saturation(double saturation);
    /// The fluid now, with the flows of the last assembly; before the first, nothing flows.
    const FlowField& field();
    /// The last converged state and the working fluids, as seen at a moment.
    Conditions conditions(const Moment& moment) const { return {model_, state_, fluids_, moment}; }
    /// The same with the increments and the flows, for printing. `total_iterations` is ITERC.
    Results results(const Moment& moment, int total_iterations = 0) const;
    /// The first element for which the parameters of a rock curve give no number: the usual reason
    /// for a residual that is not finite.
    std::optional<ElementFailure> find_undefined_curve() const;
    /// The lowest pressure of CO2TAB, if the element holds gas at it in its working fluid: there
    /// the table meets the correlation below it, and a gas at rest may find no state that
    /// balances its mass.
    std::optional<double> gas_on_table_seam(std::size_t element) const;

    /// The text of TABLE when heat is exchanged with confining beds, to be replaced with the save.
    std::optional<WorkingFolder::Replacement> draft_confining_beds() const;

private:
    std::optional<ElementFailure> scale_capillary_pressures(const Moment& moment);

    const FlowModel& model_;
    properties::EquationOfState equation_of_state_;

    FlowState state_;
    std::vector<ElementFluid> fluids_;          // PAR
    std::vector<PrimaryVariables> increments_;  // DX
    FlowState step_start_;
    bool accepted_ = false;           // the state includes the increments
    bool repeating_ = false;          // and the old time level lies before it
    bool boundaries_scaled_ = false;  // the capillary pressures of the inactive elements

    Assembly assembly_;
    FlowField field_;
};

}  // namespace quarzel::flow
