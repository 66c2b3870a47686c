/*
 * Turns the primary variables of the elements into fluid properties and keeps the phase states in
 * step with them. Initialisation loads the table, converts all initial conditions and evaluates
 * all elements; later updates and restores handle the active ones. An update may switch variables
 * and hands the change back through the increments, while a restore evaluates a converged state as
 * it stands. Problems during initialisation end in an exception, whereas later ones are returned
 * to the caller with the element's number.
 */
#include "properties/equation_of_state.h"

#include <cmath>

#include "properties/co2/table_file.h"
#include "properties/output/banner.h"
#include "properties/output/messages.h"
#include "properties/output/parameter_dump.h"
#include "properties/output/versions.h"
#include "properties/states/evaluation.h"
#include "properties/states/initial_conditions.h"
#include "records/printer.h"

namespace quarzel::properties {
namespace {

// Any phase state other than aqueous or gas goes to the two-phase evaluation.
std::optional<Fault> evaluate(const Setting& setting, const WorkingState& state,
                              ElementFluid& fluid) {
    if (state.phases == PhaseState::aqueous) return evaluate_aqueous(setting, state, fluid);
    if (state.phases == PhaseState::gas) return evaluate_gas(setting, state, fluid);
    return evaluate_two_phase(setting, state, fluid);
}

}  // namespace

// The model is held by reference and must outlive this object. The table stays empty until
// initialise() loads it.
EquationOfState::EquationOfState(const FlowModel& model, RunFiles files)
    : model_(model),
      files_(files),
      print_level_(model.options.print.properties),
      thermal_(model.options, model.mesh.elements.size()) {}

std::vector<ElementFluid> EquationOfState::initialise(FlowState& state, const Moment& moment) {
    files_.versions.note("EOS", "properties of mixtures of water, NaCl and CO2");
    begin_call(moment);
    // The table must be in place before the solubility bounds are derived from it, and both before
    // the first setting is built for an element.
    table_ = load_co2_table(files_);
    sure_solubility_ = SureSolubility(table_);
    print_banner(files_.flow_out, model_.options);
    note_correlations(files_.versions, model_);

    std::vector<ElementFluid> fluids(model_.mesh.elements.size());
    // Converting is a pass of its own over all elements, so inconsistent input is listed
    // completely before any evaluation can stop the run. The evaluation then finds the phase
    // saturations that this pass left in the fluids.
    convert_all(state, fluids);
    for (std::size_t n = 0; n < fluids.size(); ++n) evaluate_initial(n, state, fluids[n]);
    end_call(fluids);
    return fluids;
}

std::optional<ElementFailure> EquationOfState::update(const FlowState& state,
                                                      std::vector<PrimaryVariables>& increments,
                                                      const Moment& moment,
                                                      std::vector<ElementFluid>& fluids) {
    begin_call(moment);
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        const PrimaryVariables& old = state.primary[n];
        PrimaryVariables proposed;
        // The state itself stays untouched; the sum is worked on in a copy.
        for (std::size_t k = 0; k < variable::count; ++k) proposed[k] = old[k] + increments[n][k];
        report_variables(n, proposed);

        PrimaryVariables x = proposed;
        const auto fault = advance(n, state.medium, x, fluids[n]);
        // Transitions are printed before the fault is looked at, so the log also shows the
        // switches that led to a failure.
        if (print_level_ >= print_level::transitions) {
            for (const Transition& transition : transitions_) {
                print_transition(files_.flow_out, name_of(n), transition);
            }
        }
        // Elements before this one keep their new fluids and changed increments, and end_call() is
        // not reached.
        if (fault) return report_fault(n, *fault, x);
        for (std::size_t k = 0; k < variable::count; ++k) {
            // A switched variable needs an increment that leads from the old value to the new one:
            // from 2 with increment 1, a switch to 10 gives 8. Unswitched variables keep theirs to
            // the last bit, because recomputing would lose digits: 1e7 + 1e-10 rounds to 1e7, and
            // the difference would be 0.
            if (x[k] != proposed[k]) increments[n][k] = x[k] - old[k];
        }
    }
    end_call(std::span(fluids).first(model_.mesh.active_count));
    return std::nullopt;
}

std::optional<ElementFailure> EquationOfState::restore(const FlowState& state, const Moment& moment,
                                                       std::vector<ElementFluid>& fluids) {
    begin_call(moment);
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        const PrimaryVariables& x = state.primary[n];
        report_variables(n, x);
        if (const auto fault = check_range(x)) return report_fault(n, *fault, x);
        const Setting setting = setting_of(n, state.medium, x);
        // The working state comes from converged_state() and not from switch_phases(), so the
        // variables keep their meaning and no transition is recorded.
        if (const auto fault = evaluate(setting, converged_state(setting, x), fluids[n])) {
            return report_fault(n, *fault, x);
        }
    }
    end_call(std::span(fluids).first(model_.mesh.active_count));
    return std::nullopt;
}

std::optional<double> EquationOfState::table_seam_at(double gas_pressure) const {
    // A gas at rest on the seam has no state on either side that balances its mass: at 1 bar its
    // iteration flips between 99999.99 and 100028 Pa, some 3 parts in 1e4 apart.
    constexpr double seam_width = 5e-4;  // as a share of the pressure
    // There is no seam to report before the table is loaded.
    if (table_.pressures.empty()) return std::nullopt;
    const double lowest = table_.pressures.front();
    // Written as a negation so that a NaN pressure gives no seam. With a lowest pressure of 1e5 Pa
    // the band is 50 Pa to either side: 99960 lies on the seam, 100060 does not.
    if (!(std::abs(gas_pressure - lowest) <= seam_width * lowest)) return std::nullopt;
    return lowest;
}

/// Leaves the saturations in the fluids, to tell the first evaluation their phase states. All
/// inconsistent elements are listed before the run stops.
void EquationOfState::convert_all(FlowState& state, std::vector<ElementFluid>& fluids) {
    int converted = 0;
    std::optional<ElementFailure> first_inconsistent;
    for (std::size_t n = 0; n < fluids.size(); ++n) {
        PrimaryVariables& x = state.primary[n];
        const auto initial = convert_initial_conditions(setting_of(n, state.medium, x), x);
        // A fault stops the run at once, unlike an inconsistency, which is printed and leaves the
        // loop running.
        if (!initial) stop_initialisation(n, report_fault(n, initial.fault(), x).reason);
        if (const auto& inconsistency = initial->inconsistency) {
            print_inconsistency(files_.flow_out, name_of(n), *inconsistency);
            // The first inconsistent element is kept, because the final error can point at one
            // element only.
            if (!first_inconsistent) first_inconsistent = {n, describe(*inconsistency)};
        }
        if (initial->converted) print_conversion(files_.flow_out, ++converted, name_of(n), x);
        fluids[n].base.phases[phase::gas].saturation = initial->gas_saturation;
        fluids[n].base.phases[phase::aqueous].saturation = initial->aqueous_saturation;
    }
    print_conversion_summary(files_.flow_out, converted);
    if (first_inconsistent) {
        print_inconsistency_summary(files_.flow_out);
        stop_initialisation(first_inconsistent->element, first_inconsistent->reason);
    }
}

/// The fluid phases must be those that the input gave.
void EquationOfState::evaluate_initial(std::size_t n, FlowState& state, ElementFluid& fluid) {
    // A reference into the state, so the assignment from the working state below changes the
    // caller's variables.
    PrimaryVariables& x = state.primary[n];
    report_variables(n, x);
    if (const auto fault = check_range(x)) {
        stop_initialisation(n, report_fault(n, *fault, x).reason);
    }

    transitions_.clear();
    const Setting setting = setting_of(n, state.medium, x);
    const WorkingState working = switch_phases(setting, x, fluid, transitions_);
    for (const Transition& transition : transitions_) {
        // A transition that changes the fluid phases contradicts the input and is printed at any
        // print level, since the run ends with it. Other transitions are accepted.
        const bool fatal = transition.changes_fluid_phases();
        if (fatal || print_level_ >= print_level::transitions) {
            print_transition(files_.flow_out, name_of(n), transition);
        }
        if (fatal) stop_initialisation(n, describe(transition));
    }
    // Done before the evaluation, so that a fault is reported with the variables it arose from.
    x = working.x;
    if (const auto fault = evaluate(setting, working, fluid)) {
        stop_initialisation(n, report_fault(n, *fault, x).reason);
    }
}

/// Takes one element to the variables of an iteration, which it may switch.
std::optional<Fault> EquationOfState::advance(std::size_t n, const Medium& medium,
                                              PrimaryVariables& x, ElementFluid& fluid) {
    // The list is shared by all elements and would otherwise still hold the transitions of the one
    // before.
    transitions_.clear();
    if (auto fault = check_range(x)) return fault;
    // Compares with the fluid as the caller passed it in, so it has to come before evaluate()
    // overwrites the base. It also precedes the setting, which is built from x.
    if (auto fault = limit_salt_increase(x, fluid.base, transitions_)) return fault;
    const Setting setting = setting_of(n, medium, x);
    WorkingState working = switch_phases(setting, x, fluid, transitions_);
    // Marks the state as one of an iteration; evaluate_initial() does not set this.
    working.is_iterate = true;
    // Handed back before evaluating, so update() has the switched variables even when the
    // evaluation fails.
    x = working.x;
    return evaluate(setting, working, fluid);
}

// The thermal entry is looked up with the temperature in x, so a setting belongs to one element at
// one set of variables. The usage record is passed along here, and end_call() reports from it.
Setting EquationOfState::setting_of(std::size_t n, const Medium& medium,
                                    const PrimaryVariables& x) {
    return {.options = model_.options,
            .table = table_,
            .sure_solubility = sure_solubility_,
            .rock = model_.rock_of(n),
            .porosity = medium.porosity[n],
            .thermal = thermal_.at(n, x[variable::temperature]),
            .usage = usage_};
}

void EquationOfState::begin_call(const Moment& moment) {
    if (print_level_ >= print_level::calls) print_call(files_.flow_out, moment);
}

void EquationOfState::report_variables(std::size_t n, const PrimaryVariables& x) {
    if (print_level_ >= print_level::primary_variables) {
        print_primary_variables(files_.flow_out, n, name_of(n), x);
    }
}

// Prints the fault as well as returning it, so callers must not print it again.
ElementFailure EquationOfState::report_fault(std::size_t n, const Fault& fault,
                                             const PrimaryVariables& x) {
    print_fault(files_.flow_out, name_of(n), fault, x, print_level_);
    return {n, describe(fault, x)};
}

// Reached when all requested elements have succeeded. Updates and restores pass the active
// elements, initialisation passes all of them.
void EquationOfState::end_call(std::span<const ElementFluid> evaluated) {
    note_correlations(files_.versions, usage_);
    if (print_level_ >= print_level::secondary_parameters) {
        print_secondary_parameters(files_.flow_out, model_, evaluated);
    }
}

/// Points at the record that gave the element its initial state, and names its kind unless it is
/// the element's own.
void EquationOfState::stop_initialisation(std::size_t n, const std::string& reason) {
    print_initialisation_stop(files_.flow_out);
    const Element& element = model_.mesh.elements[n];
    const StateOrigin& origin = element.initial_state_from;
    std::string given_by;
    if (origin.record == StateOrigin::Record::defaults) given_by = " (the defaults of PARAM)";
    if (origin.record == StateOrigin::Record::rock) {
        given_by = " (the INDOM record of rock '" + model_.rock_of(n).name + "')";
    }
    // Without a recorded origin the error points at the element's own record. A message may read:
    // initial conditions of element 'A1' (the defaults of PARAM): followed by the reason.
    throw Error(origin.where.file.empty() ? element.where : origin.where,
                "initial conditions of element '" + element.name + "'" + given_by + ": " + reason);
}

}  // namespace quarzel::properties
