#include "control/time_loop.h"

#include <optional>
#include <utility>
#include <vector>

#include "control/newton.h"
#include "control/output/step_report.h"
#include "control/stall_watch.h"
#include "control/step_control.h"
#include "flow/flow_system.h"
#include "input/side_files/save_file.h"
#include "transport/reactive_transport.h"

namespace quarzel::control {
namespace {

constexpr int max_reductions = 25;
constexpr int steps_between_saves = 100;

Error stall_in(const Attempt& step, const std::string& reason) {
    return Error("the run stalled in step " + std::to_string(step.step) + ", at " +
                 shortest_text(step.span.start) + " s (" + reason + "); see flow.out");
}

class TimeLoop {
public:
    TimeLoop(const FlowModel& model, FlowState initial, const Clock& clock,
             solvers::SolverContext& solvers, RunFiles files);

    std::optional<Error> run();

private:
    bool begin_step();
    Attempt advance();
    Attempt begin_attempt();
    Setback carry_out(Attempt& attempt);
    void accept_flow(Attempt& attempt);
    bool couple(const Attempt& attempt);
    void shorten_step(const Attempt& failed, const std::string& reason);
    void stop_at(const Attempt& attempt, const Standstill& standstill);
    void check_pace(const Attempt& done);
    Setback return_to_start(const Attempt& failed);
    [[noreturn]] void give_up(const Attempt& failed, const std::string& reason);
    void warn_of_settling_before_end() const;
    void propose_next(const Attempt& done);
    void save();

    bool chemistry_feeds_flow() const { return model_.options.reactive.feeds_flow(); }
    bool chemistry_may_repeat_flow() const {
        return transport_ && transport_->options().coupling.scheme ==
                                 chemistry::CouplingOptions::Scheme::with_flow;
    }
    ChemistryEffort chemistry_effort() const {
        return {transport_->most_iterations(), transport_->options().limits.max_iterations};
    }
    flow::Reactions reactions() const;
    transport::FlowStep for_transport(const Attempt& attempt) const;

    const FlowModel& model_;
    RunFiles files_;
    Clock clock_;
    flow::FlowSystem flow_;
    std::optional<transport::ReactiveTransport> transport_;
    StepReport report_;
    NewtonIteration newton_;
    StepProposal next_;
    std::optional<int> saved_step_;  // KCYCSAV
    StallWatch watch_{model_.options.time, clock_.progress().time};
    std::optional<Error> stall_;
    bool settled_ = false;  // the first standstill found the run settled
};

TimeLoop::TimeLoop(const FlowModel& model, FlowState initial, const Clock& clock,
                   solvers::SolverContext& solvers, RunFiles files)
    : model_(model),
      files_(files),
      clock_(clock),
      flow_(model, std::move(initial), files, clock.progress()),
      report_(model, flow_, files),
      newton_(model, flow_, solvers, report_),
      next_{model.options.time.first_step} {
    report_.print_start(clock_.progress());
    if (model.options.reactive.with_chemistry()) {
        transport_.emplace(files, model, flow_.field(), flow_.medium(), clock_.progress(), solvers);
        flow_.set_minimum_liquid_saturation(transport_->options().limits.min_saturation);
    }
}

std::optional<Error> TimeLoop::run() {
    while (begin_step()) {
        const Attempt step = advance();
        propose_next(step);
        check_pace(step);
        if (step.step % steps_between_saves == 0) save();
        files_.folder.flush();
    }
    if (saved_step_ != clock_.progress().step) save();
    if (chemistry_feeds_flow()) transport_->export_waters();
    if (settled_) warn_of_settling_before_end();
    return stall_;
}

/// False when the run is over.
bool TimeLoop::begin_step() {
    report_.print_step_heading(clock_, next_.length);
    if (clock_.finished()) return false;
    clock_.count_step();
    flow_.begin_step();
    if (chemistry_feeds_flow()) flow_.rebuild_old_accumulation(transport_->old_porosity());
    return true;
}

/// Shortens the step until it succeeds.
Attempt TimeLoop::advance() {
    Attempt attempt = begin_attempt();
    Setback setback = carry_out(attempt);
    for (int reductions = 1; setback; ++reductions) {
        shorten_step(attempt, *setback);
        if (reductions > max_reductions) give_up(attempt, *setback);
        const Setback not_restored = return_to_start(attempt);
        attempt = begin_attempt();
        attempt.is_retry = true;
        setback = not_restored ? not_restored : carry_out(attempt);
    }
    return attempt;
}

Attempt TimeLoop::begin_attempt() {
    if (!model_.options.time.print_times.empty()) {
        files_.versions.note("TSTEPT", "land the time steps on the print times");
    }
    flow_.begin_attempt();
    return {clock_.progress().step, clock_.steps_of_this_run(), clock_.plan(next_.length)};
}

/// Flow, then chemistry, and both again for as long as the chemistry asks for it.
Setback TimeLoop::carry_out(Attempt& attempt) {
    while (true) {
        if (Setback setback = newton_.converge(attempt, clock_, reactions())) return setback;
        if (Setback setback = watch_.check_motion(attempt.span, attempt.is_retry)) return setback;
        accept_flow(attempt);
        if (!transport_ || couple(attempt)) {
            report_.print_held_output();
            return std::nullopt;
        }
        flow_.begin_repeat();
        attempt.is_repeat = true;
    }
}

void TimeLoop::accept_flow(Attempt& attempt) {
    flow_.accept_step(attempt.at_start());
    files_.versions.note(transport_ ? "CONVER2" : "CONVER",
                         "update the primary variables and propose the next time step");
    clock_.move_to(attempt.span.end);
    if (const auto standstill =
            watch_.note_convergence(attempt.iterations, attempt.is_repeat, attempt.span.length)) {
        report_.print_standstill();
        stop_at(attempt, *standstill);
    }
    report_.print_step(attempt, clock_, chemistry_may_repeat_flow());
}

/// False when the flow of the step is to be repeated.
bool TimeLoop::couple(const Attempt& attempt) {
    transport::StepResult result;
    try {
        result = transport_->couple(for_transport(attempt), flow_.field(), flow_.medium());
    } catch (...) {
        report_.print_held_output();  // of the flow that the run ends with
        throw;
    }
    // A flow that takes its old-time stock on the pores it converged in keeps both fluids when the
    // pores change: the corrected saturations would change that stock a second time.
    if (!chemistry_feeds_flow()) {
        for (const auto& [element, saturation] : result.corrected_saturations) {
            flow_.set_liquid_saturation(element, saturation);
        }
    }
    // Only other fluid modules jump over a chemical steady state.
    if (result.jump) clock_.move_to(attempt.span.end + result.jump->length);
    return !result.repeat_flow;
}

void TimeLoop::shorten_step(const Attempt& failed, const std::string& reason) {
    next_.length = failed.span.length / model_.options.time.reduction_factor;
    if (const auto standstill = watch_.note_failure(failed.span.length, reason)) {
        report_.print_failure_at_standstill(failed);
        stop_at(failed, *standstill);
    }
    report_.print_reduction(failed, next_.length);
}

/// The first standstill decides how the run ends.
void TimeLoop::stop_at(const Attempt& attempt, const Standstill& standstill) {
    if (!clock_.stop_requested()) {
        if (standstill.stalled_by) stall_ = stall_in(attempt, *standstill.stalled_by);
        settled_ = !standstill.stalled_by;
    }
    clock_.stop_after_this_step();
}

/// Without MOP(16), or with an update forced on every step, a stalled run comes to no standstill.
void TimeLoop::check_pace(const Attempt& done) {
    const bool chemistry_failed = transport_ && chemistry_effort().used_up();
    const auto reason = watch_.check_pace(clock_.progress().time, chemistry_failed);
    if (!reason) return;
    stall_ = stall_in(done, *reason);
    clock_.stop_after_this_step();
}

Setback TimeLoop::return_to_start(const Attempt& failed) {
    clock_.move_to(failed.span.start);
    if (transport_) transport_->abandon_step();
    const Moment before_iterating{failed.step, 0, failed.span.start, failed.span.length};
    return describe(flow_.restore(before_iterating), model_.mesh);
}

/// A run that the MOP(16) rule ends as settled, short of the TIMAX that the deck asks for, ends as
/// a finished run; the user hears what ended it, for a run that only seems to change nothing ends
/// so too.
void TimeLoop::warn_of_settling_before_end() const {
    const std::optional<double>& end = model_.options.time.end;
    const double time = clock_.progress().time;
    if (!end || time >= *end) return;
    files_.folder.warnings().add(
        "runs that the MOP(16) rule ends before TIMAX", {},
        "the run ends at " + rounded_text(time, 6) + " s, short of TIMAX " + rounded_text(*end, 6) +
            " s: a failure (" + watch_.last_failure() +
            ") after two steps that needed no update is taken as a settled state (MOP(16)); see "
            "that the last steps in flow.out have settled");
}

void TimeLoop::give_up(const Attempt& failed, const std::string& reason) {
    report_.print_no_convergence(failed, clock_.progress());
    if (failed.is_repeat) return_to_start(failed);
    save();
    if (transport_) transport_->write_iteration_line(for_transport(failed));
    throw Error("no convergence after " + std::to_string(max_reductions) + " reductions of step " +
                std::to_string(failed.step) + " (" + reason + "); see flow.out");
}

void TimeLoop::propose_next(const Attempt& done) {
    const TimeOptions& time = model_.options.time;
    next_.length = propose_after_flow(time, done, transport_.has_value());
    if (!transport_) return;

    const chemistry::SolverLimits& limits = transport_->options().limits;
    files_.versions.note("CONVER3", "choose the next time step by the chemistry's iterations");
    next_ = limit_by_chemistry(next_, time, done, chemistry_effort());

    if (const double factor = transport_->options().coupling.courant_factor; factor != 0) {
        files_.versions.note("MAX_DELT", "limit the time step by the Courant number");
        next_ = limit_by_courant(next_, time, model_.mesh, flow_.field(),
                                 {factor, limits.min_saturation, limits.gases_transported});
    }
}

/// SAVE and savechem are one pair: both are written before either replaces its old file.
void TimeLoop::save() {
    std::vector<WorkingFolder::Replacement> pair{
        input::draft_save(model_, flow_.state(), clock_.progress(), files_)};
    if (transport_) pair.push_back(transport_->draft_save(clock_.progress().time));
    // The beds' history belongs to the same save: all are replaced together, or none is.
    if (auto beds = flow_.draft_confining_beds()) pair.push_back(std::move(*beds));
    files_.folder.replace(pair);
    input::print_save_written(files_.flow_out, clock_.progress());
    saved_step_ = clock_.progress().step;
}

flow::Reactions TimeLoop::reactions() const {
    if (!chemistry_feeds_flow()) return {};
    return {transport_->reaction_sources(), transport_->options().coupling.feedback};
}

transport::FlowStep TimeLoop::for_transport(const Attempt& attempt) const {
    return {attempt.at(clock_.progress().time), attempt.printed, attempt.iterations_with_repeats,
            next_.limit};
}

}  // namespace

std::optional<Error> march_in_time(const FlowModel& model, FlowState initial, const Clock& clock,
                                   solvers::SolverContext& solvers, RunFiles files) {
    files.versions.note("CYCIT", "march in time");
    // No capillary curve of this fluid module takes the factor: only KREACT(3) shows it.
    if (model.options.reactive.scale_capillary_pressure) {
        files.versions.note("LEVSCALE", "scale the capillary pressure to the pore space");
    }
    TimeLoop loop(model, std::move(initial), clock, solvers, files);
    files.folder.accept_input();  // the chemistry and the restart files too
    return loop.run();
}

}  // namespace quarzel::control
