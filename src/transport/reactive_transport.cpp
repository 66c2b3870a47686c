/*
 * Joins the flow to the transport and chemistry of a step, and decides whether the step is
 * complete. `couple` copies the flow's results into `now_`, iterates, and feeds the changed
 * minerals back to the medium. While the iteration has not converged, `old_` stays at the start of
 * the step and the caller is asked to repeat the flow. Once it has, `finish` writes the output and
 * makes `now_` the new `old_`. Saving and exporting read `old_` alone, so they see complete steps.
 */
#include "transport/reactive_transport.h"

#include <utility>
#include <vector>

#include "transport/output/debug_prints.h"
#include "transport/restart/initial_state.h"
#include "transport/restart/restart_file.h"

namespace quarzel::transport {
namespace {

// Without boundary waters the span is empty; otherwise it views the first of them inside `input`,
// which must therefore outlive the model.
ReactiveModel reactive_model_of(const FlowModel& flow_model,
                                const chemistry::ChemistryInput& input) {
    const auto& waters = input.initial.boundary_waters;
    return {flow_model,
            *input.system,
            input.options,
            input.initial.settings,
            waters.empty() ? std::span<const double>() : waters.front(),
            input.initial.one_co2_zone};
}

}  // namespace

// The order of the members matters: `model_` is built from `input_`, and `old_` takes the initial
// block states out of `input_` by a move, so nothing after it can find them there. `now_` starts
// as a copy of `old_`.
ReactiveTransport::ReactiveTransport(RunFiles files, const FlowModel& flow_model,
                                     const FlowField& flow, const Medium& medium,
                                     const Progress& progress, solvers::SolverContext& solvers)
    : files_(files),
      input_(chemistry::read_chemistry_input(files, flow_model, medium, flow.elements)),
      model_(reactive_model_of(flow_model, input_)),
      continued_(progress.step > 0),
      old_(initial_state(model_, files, progress, std::move(input_.initial.states), flow, medium)),
      now_(old_),
      details_(model_),
      iteration_(model_, input_.initial, solvers,
                 {model_.system, files, input_.reports.run_log, input_.dump}, details_),
      feedback_(model_, medium),
      balance_(model_),
      output_(model_, files, input_.reports, details_),
      ledger_(model_.block_count()) {
    if (!continued_) write_iteration_line({});
}

StepResult ReactiveTransport::couple(const FlowStep& flow_step, const FlowField& flow,
                                     Medium& medium) {
    files_.versions.note("COUPLE", "couple solute transport and chemical reactions");
    now_.time = flow_step.moment.time;
    now_.fluid = flow.elements;
    now_.porosity = medium.porosity;
    const CoupledStep step{flow_step.moment, flow_step.printed, flow, old_, now_};

    iteration_.begin(step);
    // `calls_` also counts the calls that repeat a step, so the initial state is written once,
    // before the first iteration, and not at all in a continued run.
    if (++calls_ == 1 && !continued_) output_.write_initial_state(old_, medium);
    const bool converged = iteration_.iterate(step);
    feedback_.note_units(files_.versions);
    if (converged) iteration_.finish(step, balance_);
    feedback_.update(now_, medium);
    // The medium has been updated by now in either case, so the repeated flow meets the changed
    // pores.
    if (!converged) {
        ledger_.repeat_with(now_.released_sources);
        return StepResult{.repeat_flow = true};
    }
    ledger_.settle(now_.released_sources);
    return finish(flow_step, step, medium);
}

StepResult ReactiveTransport::finish(const FlowStep& flow_step, const CoupledStep& step,
                                     const Medium& medium) {
    files_.versions.note("COMPUTE_MASS", "Compute mass input to and output from the system",
                         "COMPUTE_MASS 1.0   30 July     2003");
    output_.write_mass_balance(step, balance_);
    if (model_.flow.options.reactive.print_chemistry) {
        print_new_medium(input_.reports.run_log, model_, medium);
    }

    StepResult result{.corrected_saturations = feedback_.corrected_saturations(now_, medium)};
    if (steady_state_) result.jump = steady_state_->test(step, details_.kinetic_rates);
    // Up to here `old_` holds the start of the step, which the mass balance and the steady-state
    // test need beside `now_`. The output below takes `old_` as the finished state.
    old_ = now_;
    output_.write_step(flow_step, calls_, old_, medium, result, iteration_.statistics());
    return result;
}

// Between steps `now_` already equals `old_`, so the copy changes nothing.
void ReactiveTransport::abandon_step() {
    iteration_.abandon();
    now_ = old_;
    ledger_.reopen();
}

void ReactiveTransport::write_iteration_line(const FlowStep& step) {
    output_.iteration_file().write(step, old_.time, iteration_.statistics());
}

WorkingFolder::Replacement ReactiveTransport::draft_save(double time) const {
    return draft_restart(files_, model_.system, model_.flow.module, time,
                         blocks_to_save(model_, old_));
}

void ReactiveTransport::export_waters() {
    std::vector<chemistry::ExportedWater> waters;
    for (const std::size_t n : input_.options.output.blocks) {
        waters.push_back({n, model_.flow.mesh.elements[n].name, old_.fluid[n].temperature,
                          old_.blocks[n].molality, old_.blocks[n].molal_total});
    }
    input_.dump.export_waters(old_.time, waters);
}

}  // namespace quarzel::transport
