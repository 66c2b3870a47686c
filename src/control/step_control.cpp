/*
 * Turns the outcome of a finished step into the length of the next one and a label for what set
 * it. propose_after_flow makes the first length, from the prescribed list or by doubling or
 * keeping the last step. limit_by_chemistry and then limit_by_courant take that proposal and
 * return one that may be shorter and relabelled, each applying the bounds again. Nothing is kept
 * between calls.
 */
#include "control/step_control.h"

#include <algorithm>
#include <cmath>

namespace quarzel::control {
namespace {

constexpr int prescribed_steps_without_chemistry = 99;
constexpr double least_velocity = 1e-15;  // m/s

bool converged_quickly(const TimeOptions& options, const Attempt& step) {
    return step.iterations <= options.doubling_iterations;
}

/// The next step over the last. A block that used up its iterations halves the step, whatever the
/// band that their number falls in.
std::optional<double> chemistry_factor(ChemistryEffort effort, bool may_grow) {
    if (effort.used_up()) return 0.5;
    if (effort.iterations >= 100) return 0.6;
    if (effort.iterations >= 75) return 0.8;
    if (effort.iterations >= 50) return 1.0;
    // Below 50 iterations the chemistry has a say only after a flow that converged quickly;
    // without a factor the flow's length stands.
    if (!may_grow) return std::nullopt;
    return effort.iterations >= 30 ? 1.5 : 2.0;
}

/// Applies the longest and the shortest step, and names the one that holds.
StepProposal clamped(StepProposal proposal, const TimeOptions& options) {
    if (options.longest_step) proposal.length = std::min(proposal.length, *options.longest_step);
    // The floor comes after the cap, so 0.01 s wins over a longest step that is shorter still.
    proposal.length = std::max(proposal.length, shortest_proposal);
    if (proposal.length == options.longest_step) proposal.limit = "Max_Delta_t";
    if (proposal.length == shortest_proposal) proposal.limit = "Min_Delta_t";
    return proposal;
}

}  // namespace

std::optional<double> prescribed_after(const TimeOptions& options, const Attempt& step) {
    const auto next = static_cast<std::size_t>(step.step_in_run);
    if (next >= options.prescribed_steps.size()) return std::nullopt;
    return options.prescribed_steps[next];
}

double cut_to_limits(double length, const TimeOptions& options, const Attempt& step) {
    // The next step starts where this one ended, so the time left can be 0 or less;
    // propose_after_flow then applies its floor.
    if (options.end) length = std::min(length, *options.end - step.span.end);
    if (options.longest_step) length = std::min(length, *options.longest_step);
    return length;
}

double propose_after_flow(const TimeOptions& options, const Attempt& step, bool with_chemistry) {
    const bool list_applies =
        with_chemistry || step.step_in_run < prescribed_steps_without_chemistry;
    // An entry of 0 counts like a missing one and leaves the choice to the automatic rule. Without
    // chemistry, step 98 is the last to read the list, at index 98.
    double length = list_applies ? prescribed_after(options, step).value_or(0) : 0;
    if (length == 0) length = step.span.length * (converged_quickly(options, step) ? 2 : 1);
    return std::max(cut_to_limits(length, options, step), shortest_proposal);
}

StepProposal limit_by_chemistry(StepProposal proposal, const TimeOptions& options,
                                const Attempt& step, ChemistryEffort effort) {
    const std::optional<double> factor = chemistry_factor(effort, converged_quickly(options, step));
    const double by_flow = proposal.length;
    // The factor applies to the step just made, not to the flow's proposal. After 100 s with a
    // quick flow and 40 chemistry iterations, the flow offers 200 s, the chemistry 150 s, and the
    // shorter is taken.
    const double by_chemistry =
        factor ? std::max(*factor * step.span.length, shortest_proposal) : by_flow;

    // For the label a missing TIMAX is a time of 0, which a run past its start has already passed.
    // The length is never cut to it.
    const double time_left = options.end.value_or(0) - step.span.end;
    if (by_chemistry == by_flow) {
        proposal.limit = "Flo_Delta_t";
    } else if (by_chemistry < by_flow) {
        proposal.limit = "Chm_Delta_t";
    } else if (time_left < by_flow) {
        proposal.limit = "Tot_time_Dt";
    }
    proposal.length = std::min(by_chemistry, by_flow);
    return clamped(std::move(proposal), options);
}

StepProposal limit_by_courant(StepProposal proposal, const TimeOptions& options, const Mesh& mesh,
                              const FlowField& field, CourantRule rule) {
    for (std::size_t n = 0; n < mesh.connections.size(); ++n) {
        const Connection& connection = mesh.connections[n];
        const auto limit_by = [&](std::size_t moving_phase, const char* label) {
            const double speed = std::abs(field.connections[n].pore_velocity[moving_phase]);
            if (speed <= least_velocity) return;
            // Crossing 2 m at 0.001 m/s with a factor of 0.5 gives 1000 s. Each call compares with
            // the shortest length so far, so the tightest connection names the limit.
            const double time = mesh.crossing_length(connection) * std::abs(rule.factor) / speed;
            if (time >= proposal.length) return;
            proposal = {time, mesh.elements[connection.first].name +
                                  mesh.elements[connection.second].name + label};
        };
        // Liquid counts if either element holds enough, gas only if even the wetter one does. With
        // saturations 0.9 and 0.3 and a minimum of 0.2, the liquid is tested and the gas, at 0.1,
        // is not.
        const double wetter = std::max(field.elements[connection.first].liquid_saturation,
                                       field.elements[connection.second].liquid_saturation);
        if (wetter > rule.min_saturation) limit_by(phase::aqueous, " V_liq");
        if (rule.factor > 0 && rule.gases_transported && 1 - wetter > rule.min_saturation) {
            limit_by(phase::gas, " V_gas");
        }
    }
    proposal = clamped(std::move(proposal), options);
    // Here the longest step is the one named when the two bounds are equal.
    if (proposal.length == options.longest_step) proposal.limit = "Max_Delta_t";
    return proposal;
}

}  // namespace quarzel::control
