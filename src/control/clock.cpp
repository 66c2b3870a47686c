/*
 * Plans the time span of the next step and decides when the run is over. plan shortens a proposed
 * length to land on a print time or the end time, but moves nothing; the caller advances the clock
 * through move_to and the counters.
 */
#include "control/clock.h"

#include <algorithm>
#include <cmath>

#include "records/error.h"

namespace quarzel::control {
namespace {

constexpr int max_iteration_count = 9'999'999;

/// Ends the span on the target if it reaches it. A span that falls short by no more than the
/// rounding of the summed time reaches it too, so that no sliver of a step is left over.
void land_on(double target, TimeSpan& span) {
    const double rounding = std::min(1e-11 * std::abs(target), 1e-6 * span.length);
    // From 999990 to a target of 1e6 the distance is 10. A length of 9.999995 falls short by 5e-6,
    // within the rounding of about 1e-5, so it is stretched to 10.
    const double distance = target - span.start;
    if (span.length + rounding < distance && span.end < target) return;
    span = {span.start, distance, target, true};
}

}  // namespace

Clock::Clock(const TimeOptions& options, Progress progress, Stopwatch wall)
    : options_(options), progress_(progress), wall_(wall) {}

bool Clock::finished() const {
    // A missing end time, a step count of unlimited_count and a wall time of 0 each mean no limit.
    return stop_requested_ || (options_.end && progress_.time >= *options_.end) ||
           (options_.max_steps < unlimited_count && steps_of_this_run_ >= options_.max_steps) ||
           (options_.max_wall_seconds != 0 && wall_.whole_seconds() > options_.max_wall_seconds);
}

TimeSpan Clock::plan(double proposed_length) const {
    const std::optional<double> print_time = next_print_time();
    double length = proposed_length;
    if (print_time && is_on_print_time() && options_.longest_step_after_print > 0) {
        length = std::min(length, options_.longest_step_after_print);
    }
    TimeSpan span{progress_.time, length, progress_.time + length};
    if (print_time) land_on(*print_time, span);
    // Comes second so that an end time before the print time cuts the span again. Past the end the
    // length would be negative, so finished must be checked first.
    if (options_.end) land_on(*options_.end, span);
    if (!std::isfinite(span.end)) {
        throw Error("the simulated time overflows in step " + std::to_string(progress_.step) +
                    "; set TIMAX or DELTMX in flow.inp");
    }
    return span;
}

void Clock::count_step() {
    ++progress_.step;
    ++steps_of_this_run_;
}

void Clock::count_iteration() {
    if (progress_.iterations < max_iteration_count) ++progress_.iterations;
}

std::optional<double> Clock::next_print_time() const {
    std::optional<double> next;
    for (const double time : options_.print_times) {
        if (time > progress_.time && (!next || time < *next)) next = time;
    }
    return next;
}

bool Clock::is_on_print_time() const {
    // Exact equality works because land_on stores the target itself as the end, not a rounded sum.
    return std::ranges::find(options_.print_times, progress_.time) != options_.print_times.end();
}

}  // namespace quarzel::control
