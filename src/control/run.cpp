#include "control/run.h"

#include <exception>
#include <functional>
#include <initializer_list>

#include "chemistry/input/solute/file_clashes.h"
#include "control/output/run_report.h"
#include "control/precision.h"
#include "control/side_files.h"
#include "control/time_loop.h"
#include "input/flow_input.h"
#include "input/modifiers.h"
#include "input/output/echo.h"
#include "input/problem.h"
#include "properties/rock/curve_checks.h"
#include "records/stopwatch.h"
#include "solvers/context.h"

namespace quarzel::control {
namespace {

/// What is left to report when the simulation is over or has been skipped.
struct Ending {
    double input_seconds = 0;
    std::optional<Error> failure;
};

void settle_derivative_factor(NewtonOptions& newton, RunFiles files) {
    files.versions.note("FLOP", "find the precision of the floating-point arithmetic");
    const MachinePrecision precision = probe_precision();
    print_precision(files.flow_out, precision, newton.derivative_factor);
    if (newton.derivative_factor == 0) newton.derivative_factor = precision.derivative_factor;
}

Ending load_and_simulate(const input::FlowInput& deck, FluidModule module, RunFiles files,
                         Printer& solver_log, Stopwatch wall) {
    input::Problem problem = input::load_problem(deck, files);
    FlowModel& model = problem.model;
    model.module = module;
    print_problem_size(files.flow_out, model);

    solvers::SolverContext solvers =
        solvers::set_up_solvers(model.options, model.mesh, files, solver_log);
    if (model.options.print.input_echo) input::print_echo(deck, problem, files);
    const double input_seconds = wall.whole_seconds();
    print_input_time(files.flow_out, input_seconds);
    print_option_table(files.flow_out, model.options.mop_as_written);

    // Like the checks of the loading, those of the curves refuse only a run that is to take steps.
    if (!problem.refusal && model.options.time.max_steps > 0) {
        problem.refusal = properties::flaw_in_curves(model);
    }
    if (problem.refusal) return {input_seconds, problem.refusal};

    input::apply_start_factors(model.options.reactive.start_factors, model.mesh,
                               problem.state.medium);
    const Clock clock(model.options.time, problem.progress, wall);
    return {input_seconds, march_in_time(model, std::move(problem.state), clock, solvers, files)};
}

/// Everything after flow.out is open. Returns the reason for which the run is refused, which is
/// told in flow.out before its closing lines.
std::optional<Error> run_from_input(WorkingFolder& folder, Reader& flow_inp, Printer& flow_out,
                                    Printer& console, FluidModule module) {
    folder.hold_reports();  // flow.out alone tells of a run that is refused at input
    console.line("   --> reading multiphase flow input data");
    print_front_matter(flow_out);

    prepare_side_files(folder, flow_out);
    VersionLog versions(folder.open_report("VERS"));
    Printer& solver_log = folder.open_report("LINEQ");
    const RunFiles files{folder, console, flow_out, versions};
    const Stopwatch wall;
    versions.note("IO", "open the side files");
    versions.note("SECOND", "read the wall clock");
    versions.note("QUARZEL", "main program");

    input::FlowInput deck = input::read_flow_input(flow_inp, files);
    settle_derivative_factor(deck.options.newton, files);
    const Ending ending = deck.bypass_simulation
                              ? Ending{}
                              : load_and_simulate(deck, module, files, solver_log, wall);

    if (!ending.failure) folder.accept_input();  // when the simulation has been bypassed
    if (ending.failure) print_failure(flow_out, ending.failure->what());
    folder.summarise_repeats();
    if (deck.options.print.version_summary) print_version_summary(flow_out, versions);
    print_run_time(flow_out, wall.whole_seconds(), ending.input_seconds);
    folder.flush();
    return ending.failure;
}

/// Standard error tells of the failure in any case: a failure to tell it elsewhere too must not
/// take its place.
void tell_of_failure(WorkingFolder& folder, Printer& flow_out, const std::exception& failure) {
    for (const auto& tell : std::initializer_list<std::function<void()>>{
             [&] { print_failure(flow_out, failure.what()); },
             [&] { folder.summarise_repeats(); },
             [&] { folder.flush(); },
         }) {
        try {
            tell();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

void run(const std::filesystem::path& folder_path, Printer& console, Printer& warnings,
         FluidModule module) {
    WorkingFolder folder(folder_path, &warnings);
    Reader flow_inp = folder.read("flow.inp");
    chemistry::protect_database(folder);
    Printer& flow_out = folder.open_report("flow.out");
    std::optional<Error> refusal;
    try {
        refusal = run_from_input(folder, flow_inp, flow_out, console, module);
    } catch (const std::exception& failure) {
        tell_of_failure(folder, flow_out, failure);
        throw;
    }
    if (refusal) throw Error(*refusal);
}

}  // namespace quarzel::control
