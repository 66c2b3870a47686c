#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "flow/accumulation.h"
#include "flow/assembly_result.h"
#include "flow/beds/confining_beds.h"
#include "flow/conditions.h"
#include "flow/connections/connection_terms.h"
#include "flow/linear_system.h"
#include "flow/sources/source_terms.h"
#include "flow/variant.h"
#include "model/flow_field.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "properties/equation_of_state.h"
#include "records/run_files.h"
#include "solvers/block_matrix.h"

namespace quarzel::flow {

/// What the iteration and step lines of flow.out show of an element.
struct ElementSummary {
    PrimaryVariables increments{};  // DX of the step
    double pressure = 0;            // Pa
    double temperature = 0;         // degrees C
    double gas_saturation = 0;
};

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
    /// Checks and converts the initial conditions and evaluates the fluid. `last_step` is KCYC.
    FlowSystem(const FlowModel& model, FlowState initial, RunFiles files, int last_step = 0);

    /// Takes the present state as the start of a step, to which restore() returns.
    void begin_step();
    /// EVALUATE_DOLD. Needed after begin_step() when the chemistry feeds back to the flow.
    void rebuild_old_accumulation(std::span<const double> old_porosity);
    /// Starts the Newton iteration with zero increments.
    void begin_attempt();
    /// Iterates an accepted step again from its end state, against the same old time level.
    void begin_repeat();
    /// Returns to the very start of the step, also from a repeat: state, medium, beds and fluid.
    [[nodiscard]] std::optional<Failure> restore(const Moment& moment);

    [[nodiscard]] AssemblyResult assemble(const Moment& moment, const Reactions& reactions = {});
    /// The negated derivatives of the residual. A solver may overwrite both.
    solvers::BlockMatrix& jacobian() { return system_.jacobian; }
    std::span<double> residual() { return system_.residual; }
    /// Adds the solution of the linear system, weighted by WNR.
    void add_increments(std::span<const double> solution);
    [[nodiscard]] std::optional<Failure> update_fluid(const Moment& moment);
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
    ElementSummary summary(std::size_t element) const;
    /// The first element for which the parameters of a rock curve give no number: the usual reason
    /// for a residual that is not finite.
    std::optional<Failure> find_undefined_curve() const;

    /// OUT. `total_iterations` is ITERC.
    void print_tables(const Moment& moment, int total_iterations) const;
    /// BALLA.
    void print_balances(const Moment& moment) const;
    /// The records of GASOBS.DAT for one time, in seconds.
    void print_gas_observations(Printer& file, double time) const;
    /// Replaces TABLE when heat is exchanged with confining beds, and does nothing otherwise.
    void save_confining_beds() const;

private:
    Conditions conditions(const Moment& moment) const { return {model_, state_, fluids_, moment}; }
    void take_old_level(const Conditions& now);
    void start_confining_beds();
    std::optional<Failure> scale_capillary_pressures(const Moment& moment);

    const FlowModel& model_;
    RunFiles files_;
    Variant variant_;
    properties::EquationOfState equation_of_state_;

    FlowState state_;
    std::vector<ElementFluid> fluids_;          // PAR
    std::vector<PrimaryVariables> increments_;  // DX
    FlowState step_start_;
    bool accepted_ = false;   // the state includes the increments
    bool repeating_ = false;  // and the old time level lies before it

    Accumulation accumulation_;
    SourceTerms sources_;
    ConnectionTerms connections_;
    std::optional<ConfiningBeds> beds_;
    bool beds_pending_;  // they are asked for, and start with the first assembly
    bool boundaries_scaled_ = false;
    std::optional<std::size_t> short_of_co2_;  // an element, as of the last assembly
    bool shortage_reported_ = false;

    LinearSystem system_;
    LargestResidual largest_;
    FlowField field_;
};

}  // namespace quarzel::flow
