/*
 * Drives the flow equations of one attempt to convergence by Newton iteration. converge assembles
 * the residual, tests it, and has improve solve for increments and update the fluid before the
 * next round. A Setback without a value means success; otherwise it holds the text of what went
 * wrong.
 */
#include "control/newton.h"

#include <cmath>

namespace quarzel::control {
namespace {

// Indexed by the equation of a residual, so the order must be that of the equations.
constexpr ByEquation<const char*> balance_names{"water", "salt", "CO2", "heat"};

std::string at_element(const Mesh& mesh, std::size_t element, const std::string& what) {
    return "element " + mesh.elements[element].name + ", " + what;
}

}  // namespace

Setback describe(const std::optional<ElementFailure>& failure, const Mesh& mesh) {
    if (!failure) return std::nullopt;
    return at_element(mesh, failure->element, failure->reason);
}

NewtonIteration::NewtonIteration(const FlowModel& model, flow::FlowSystem& flow,
                                 solvers::SolverContext& solvers, const StepReport& report)
    : mesh_(model.mesh),
      options_(model.options.newton),
      flow_(flow),
      solver_(solvers),
      report_(report) {}

Setback NewtonIteration::converge(Attempt& attempt, Clock& clock,
                                  const flow::Reactions& reactions) {
    // Starts again from 1 in a repeat, while iterations_with_repeats runs on.
    for (attempt.iterations = 1;; ++attempt.iterations) {
        ++attempt.iterations_with_repeats;
        clock.count_iteration();
        const auto [failure, residual] = flow_.assemble(attempt.at_start(), reactions);
        if (failure) return describe(failure, mesh_);
        attempt.worst_element = residual.element;
        // Tested before solving, so on success the latest assembly belongs to the state that is
        // kept.
        if (has_converged(residual, attempt)) return std::nullopt;

        report_.print_iteration_line(attempt, residual);
        // A residual that is not a number fails the comparison in has_converged and ends up here.
        // An undefined curve is the more telling reason, so it is looked for first.
        if (!std::isfinite(residual.value)) {
            return describe(flow_.find_undefined_curve(), mesh_)
                .value_or(balance_of(residual) + " not finite");
        }
        // With a limit of 8 there are eight solves; the ninth assembly still has its chance to
        // converge, and then the attempt fails.
        if (attempt.iterations > options_.max_iterations) return balance_of(residual);
        if (const Setback setback = improve(attempt.at_start())) {
            return balance_of(residual) + "; " + *setback;
        }
        report_.print_iterate(attempt, clock.progress());
    }
}

/// The balance furthest off, and why it may not close: "element A11 1, CO2 balance".
std::string NewtonIteration::balance_of(const flow::LargestResidual& residual) const {
    std::string text =
        at_element(mesh_, residual.element, balance_names[residual.equation]) + " balance";
    if (const auto seam = flow_.gas_on_table_seam(residual.element)) {
        text +=
            "; its gas lies at " + shortest_text(*seam) +
            " Pa, the lowest pressure of CO2TAB, where the table meets the correlation below it";
    }
    return text;
}

bool NewtonIteration::has_converged(const flow::LargestResidual& residual,
                                    const Attempt& attempt) const {
    // A repeat too, for the chemistry has given it sources and pores of its own: at its first
    // iteration they may lie within the tolerance, and it would take up none of them.
    const bool must_go_on = options_.force_second_iteration && attempt.iterations == 1;
    return residual.value <= options_.relative_tolerance && !must_go_on;
}

Setback NewtonIteration::improve(const Moment& moment) {
    const solvers::Outcome outcome = solver_.solve(flow_.jacobian(), flow_.residual(), moment);
    if (outcome.failed()) return to_string(outcome);
    // The solver has left the increments in the place of the residual, so the residual itself can
    // no longer be read there.
    flow_.add_increments(flow_.residual());
    // Fluid properties must follow the new variables before the next assembly. If this fails, the
    // increments have already been added.
    return describe(flow_.update_fluid(moment), mesh_);
}

}  // namespace quarzel::control
