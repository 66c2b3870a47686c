/*
 * Writes the progress lines of the time loop and decides when full tables follow. Lines go to
 * flow.out at once, whereas the tables and gas records of a step that may be repeated wait in
 * held_ until print_held_output releases them or the next print_step discards them. The mark
 * attempt.printed carries the decision from the iterates to the finished step. Model and flow
 * system are kept by reference and must outlive the report.
 */
#include "control/output/step_report.h"

#include "flow/output/balance_tables.h"
#include "flow/output/gas_observations.h"
#include "flow/output/tables.h"

namespace quarzel::control {

StepReport::StepReport(const FlowModel& model, const flow::FlowSystem& flow, RunFiles files)
    : model_(model),
      options_(model.options.print),
      flow_(flow),
      out_(files.flow_out),
      versions_(files.versions) {
    // The file is opened only on request; afterwards the null pointer is what tells the other
    // methods that there are no gas observations.
    if (model.watched.gas_observations_wanted) {
        gas_observations_ = &files.folder.open_report("GASOBS.DAT");
    }
}

void StepReport::print_start(const Progress& progress) const {
    if (gas_observations_) flow::print_gas_observation_heading(*gas_observations_);
    print_balances(out_, {.step = progress.step, .time = progress.time});
}

void StepReport::print_step_heading(const Clock& clock, double proposed_length) const {
    if (options_.time_loop == 0) return;
    // The clock still stands at the last completed step, hence the + 1 on both counters.
    out_.print("\n CYCIT ..........  KC ={I4}  KCYC ={I4}  DELT = {E12.6}  SUMTIM = {E12.6}\n",
               clock.steps_of_this_run() + 1, clock.progress().step + 1, proposed_length,
               clock.progress().time);
}

void StepReport::print_iteration_line(const Attempt& attempt,
                                      const flow::LargestResidual& residual) const {
    if (options_.iterations < 1) return;
    // Equations are numbered from 0 in the code and from 1 in the output.
    out_.print(
        " ...ITERATING...  AT [{I4},{I3}] --- DELTEX = {E12.6}   MAX. RES. = {E12.6}"
        "  AT ELEMENT {A5}  EQUATION {I3}",
        attempt.step, attempt.iterations, attempt.span.length, residual.value,
        model_.mesh.elements[residual.element].name, residual.equation + 1);
    if (options_.iterations < 2) return;
    const std::string& name = model_.mesh.elements[followed_element(attempt)].name;
    print_with_summary(formatted("{31X}     AT *{A5}* ...  ", name), attempt);
}

void StepReport::print_iterate(Attempt& attempt, const Progress& progress) const {
    // The mark is only ever added to: once one iterate of an attempt has been printed, the later
    // ones are too. On the last step by count, iterates are printed even without every_iteration.
    attempt.printed |= (options_.every_iteration && interval_is_due(attempt.step)) ||
                       is_last_by_count(attempt.step);
    if (attempt.printed) print_tables(out_, attempt.at(progress.time), progress.iterations);
}

void StepReport::print_step(Attempt& attempt, const Clock& clock, bool may_be_repeated) {
    const std::string& name = model_.mesh.elements[followed_element(attempt)].name;
    // The step line is not held back, so a step whose flow is repeated shows one line for each
    // flow.
    print_with_summary(formatted(" {A5}({I6},{I3}) ST = {E12.6} DT = {E12.6}", name, attempt.step,
                                 attempt.iterations, attempt.span.end, attempt.span.length),
                       attempt);
    // Dropping what an earlier flow of this step left behind is what makes the last flow the one
    // printed. It also means that print_held_output must run before the next step, or this step's
    // tables are lost.
    held_.reset();
    if (may_be_repeated) held_.emplace();
    // Gas records are written for every step, before the test of whether tables are due.
    if (gas_observations_) {
        flow::print_gas_observation_records(held_ ? held_->gas_records : *gas_observations_,
                                            flow_.conditions(attempt.at_end()));
    }

    // A step whose iterates were printed keeps its mark and so gets its final tables as well,
    // whatever the interval says.
    attempt.printed |= clock.stop_requested() || attempt.span.ends_on_print_time ||
                       interval_is_due(attempt.step) || is_last_by_count(attempt.step);
    if (!attempt.printed) return;
    Printer& out = held_ ? held_->tables : out_;
    print_tables(out, attempt.at_end(), clock.progress().iterations);
    print_balances(out, attempt.at_end());
}

void StepReport::print_held_output() {
    if (!held_) return;
    const auto copy = [](const TextBuffer& held, Printer& to) {
        const std::string& text = held.text();
        // The held text ends with a line break and line adds another, so the last character is
        // cut: "a\nb\n" is passed on as "a\nb". Without the test, an empty buffer would leave a
        // blank line.
        if (!text.empty()) to.line(std::string_view(text).substr(0, text.size() - 1));
    };
    copy(held_->tables, out_);
    if (gas_observations_) copy(held_->gas_records, *gas_observations_);
    held_.reset();
}

void StepReport::print_reduction(const Attempt& failed, double new_length) const {
    out_.print(" +++++++++ REDUCE TIME STEP AT ({I4},{I3}) ++++++++++++++++   NEW DELT = {E12.6}",
               failed.step, failed.iterations, new_length);
}

void StepReport::print_standstill() const {
    // The count is plain text and has to follow max_steps_without_update in stall_watch.cpp.
    out_.line(
        " +++++++++ FOR 10000000 CONSECUTIVE TIME STEPS HAVE CONVERGENCE ON ITER = 1\n"
        "           WRITE OUT CURRENT DATA, THEN STOP EXECUTION");
}

void StepReport::print_failure_at_standstill(const Attempt& failed) const {
    out_.print(
        "\n +++++++++ CONVERGENCE FAILURE ON TIME STEP #{I4} WITH DT = {E12.6} SECONDS,"
        " FOLLOWING TWO STEPS THAT CONVERGED ON ITER = 1\n"
        "           STOP EXECUTION AFTER NEXT TIME STEP",
        failed.step, failed.span.length);
}

void StepReport::print_no_convergence(const Attempt& failed, const Progress& progress) const {
    out_.print(
        "\n\n NO CONVERGENCE AFTER 25 REDUCTIONS OF TIME STEP SIZE\n"
        " LAST TIME STEP WAS {E12.6} SECONDS \n\n !!!!!!!!!! STOP EXECUTION !!!!!!!!!!",
        failed.span.length);
    // The tables carry the time the clock has reached, not the end of the failed span, which was
    // never attained.
    print_tables(out_, failed.at(progress.time), progress.iterations);
}

bool StepReport::interval_is_due(int step) const {
    // The interval is a divisor and must not be 0. With 5, steps 5, 10 and 15 are due.
    return options_.step_interval != unlimited_count && step % options_.step_interval == 0;
}

bool StepReport::is_last_by_count(int step) const {
    // An unlimited interval silences this rule too; tables then come from print times, a requested
    // stop or an earlier mark.
    return options_.step_interval != unlimited_count && step == model_.options.time.max_steps;
}

void StepReport::print_tables(Printer& out, const Moment& moment, int total_iterations) const {
    versions_.note("OUT", "print the elements, connections and sources");
    flow::print_result_tables(out, flow_.results(moment, total_iterations));
}

void StepReport::print_balances(Printer& out, const Moment& moment) const {
    versions_.note("BALLA", "print the volume, mass and heat balances");
    flow::print_balance_tables(out, flow_.conditions(moment));
}

// The start must name the element that followed_element gives for the same attempt, since the
// values are looked up here again.
void StepReport::print_with_summary(const std::string& start, const Attempt& attempt) const {
    const flow::Results results = flow_.results(attempt.at_start());
    const std::size_t element = followed_element(attempt);
    const PrimaryVariables& increments = results.increments[element];
    const flow::FluidProperties& fluid = results.fluid(element);
    out_.print("{A} DX1= {E12.6} DX2= {E12.6} T = {F7.3} P = {F9.0} S = {E12.6}", start,
               increments[variable::pressure], increments[variable::salt], fluid.temperature,
               fluid.pressure, fluid.phases[phase::gas].saturation);
}

std::size_t StepReport::followed_element(const Attempt& attempt) const {
    // Unless the input picks an element, the lines follow the worst one, which can change between
    // iterations.
    return model_.watched.step_line_element.value_or(attempt.worst_element);
}

}  // namespace quarzel::control
