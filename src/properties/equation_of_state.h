// The way in to properties/: the fluid of every element, from its primary variables.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/element_failure.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "properties/co2/table.h"
#include "properties/element_fluid.h"
#include "properties/states/thermal_cache.h"
#include "properties/states/transitions.h"
#include "records/run_files.h"

namespace quarzel::properties {

/// EOS: the fluid module for water, NaCl and CO2. It decides the phase state of each element,
/// switches primary variables as phases come and go, and evaluates the secondary parameters.
///
/// The caller keeps the fluids between calls and may alter them: every call rewrites those of the
/// elements that it evaluates, after it has read their phase state from `base`. The moment is only
/// printed. All messages go to flow.out.
class EquationOfState {
public:
    /// Keeps a reference to the model. Reads and prints nothing yet.
    EquationOfState(const FlowModel& model, RunFiles files);

    /// Comes first, and once. Reads CO2TAB, prints the banner and the options, converts the primary
    /// variables to their standard form in place, and evaluates all elements. Any failure is an
    /// Error.
    std::vector<ElementFluid> initialise(FlowState& state, const Moment& moment);

    /// Evaluates the active elements at the state plus the increments (DX). A switch of variables
    /// changes the increments. Ends at the first element that fails.
    [[nodiscard]] std::optional<ElementFailure> update(const FlowState& state,
                                                       std::vector<PrimaryVariables>& increments,
                                                       const Moment& moment,
                                                       std::vector<ElementFluid>& fluids);

    /// Evaluates the active elements at the last converged state again, whatever a failed iteration
    /// has left in their fluids. Switches no variable.
    [[nodiscard]] std::optional<ElementFailure> restore(const FlowState& state,
                                                        const Moment& moment,
                                                        std::vector<ElementFluid>& fluids);

    /// The lowest pressure of CO2TAB, if a gas pressure lies on it. Below it CO2 takes its
    /// properties from the correlation for dilute gas, which does not quite meet the table there.
    std::optional<double> table_seam_at(double gas_pressure) const;

private:
    void convert_all(FlowState& state, std::vector<ElementFluid>& fluids);
    void evaluate_initial(std::size_t n, FlowState& state, ElementFluid& fluid);
    std::optional<Fault> advance(std::size_t n, const Medium& medium, PrimaryVariables& x,
                                 ElementFluid& fluid);
    Setting setting_of(std::size_t n, const Medium& medium, const PrimaryVariables& x);

    void begin_call(const Moment& moment);
    void report_variables(std::size_t n, const PrimaryVariables& x);
    ElementFailure report_fault(std::size_t n, const Fault& fault, const PrimaryVariables& x);
    void end_call(std::span<const ElementFluid> evaluated);
    [[noreturn]] void stop_initialisation(std::size_t n, const std::string& reason);
    const std::string& name_of(std::size_t n) const { return model_.mesh.elements[n].name; }

    const FlowModel& model_;
    RunFiles files_;
    int print_level_;  // MOP(5)
    Co2Table table_;
    SureSolubility sure_solubility_;
    ThermalCache thermal_;
    Usage usage_;
    std::vector<Transition> transitions_;  // of the element in hand
};

}  // namespace quarzel::properties
