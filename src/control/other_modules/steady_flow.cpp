/*
 * Decides when the flow counts as steady, then picks later step lengths without looking at the
 * flow. A length comes from the user's list where it gives one, otherwise from the chemistry's
 * iteration count, and cut_to_limits has the last word on both.
 */
#include "control/other_modules/steady_flow.h"

#include <algorithm>
#include <array>

namespace quarzel::control {
namespace {

constexpr int steps_to_steady_flow = 100;
constexpr std::array modules_never_steady{module_number::water_co2, module_number::hydrogen,
                                          module_number::halvap, module_number::simple_brine_co2,
                                          module_number::brine_co2};
constexpr int last_step_that_skips_zeros = 99;

// The first match wins, so hitting the iteration limit halves the step even if that limit is below
// 20. The floor of 1.0 can lengthen a short step: 0.4 becomes 1.0.
double automatic_length(double last, ChemistryEffort effort, bool chemistry_is_steady) {
    if (chemistry_is_steady) return 0.01 * last;
    if (effort.iterations >= effort.max_iterations) return std::max(0.5 * last, 1.0);
    if (effort.iterations <= 20) return 2 * last;
    if (effort.iterations <= 30) return 1.6 * last;
    return effort.iterations <= 50 ? 1.3 * last : last;
}

}  // namespace

bool flow_becomes_steady(int steps_without_update, const ReactiveOptions& reactive,
                         const chemistry::CouplingOptions& coupling, FluidModule module) {
    // Equality makes this true at the 100th step alone, so the caller must remember the answer.
    return steps_without_update == steps_to_steady_flow &&
           coupling.steady_concentration_tolerance != 0 && coupling.steady_rate_tolerance != 0 &&
           reactive.feeds_flow() && std::ranges::count(modules_never_steady, module.number) == 0;
}

double propose_in_steady_flow(const TimeOptions& options, const Attempt& step,
                              ChemistryEffort effort, bool chemistry_is_steady) {
    const std::optional<double> prescribed = prescribed_after(options, step);
    // A listed zero leaves the choice to the chemistry through step 99 of the run; from step 100
    // on it is taken as the length.
    const bool follows_list =
        prescribed && (*prescribed != 0 || step.step_in_run > last_step_that_skips_zeros);
    const double length = follows_list
                              ? *prescribed
                              : automatic_length(step.span.length, effort, chemistry_is_steady);
    return cut_to_limits(length, options, step);
}

}  // namespace quarzel::control
