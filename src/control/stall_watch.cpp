#include "control/stall_watch.h"

#include <algorithm>
#include <utility>

#include "control/step_control.h"

namespace quarzel::control {
namespace {

constexpr int steps_between_checks = 10'000;  // more than any limit in MCYC
constexpr double most_steps_to_wait_for = 1e7;
constexpr int max_steps_without_update = 10'000'000;

}  // namespace

std::optional<Standstill> StallWatch::note_failure(double step_length, const std::string& reason) {
    // Steps that change nothing, doubled until one fails, are the mark of a steady state. But if
    // no step can grow past one that has failed before, and those that changed nothing are shorter
    // than one that needed an update, they may only be too short to show the change: the failures
    // hold the run where it is. A settled run changes nothing in steps as long as any that changed.
    last_failure_ = reason;
    std::optional<Standstill> result;
    if (steps_without_update_ >= 2 && options_.doubling_iterations != 0) {
        result = standstill(holds_down(step_length) &&
                            longest_step_without_update_ < longest_step_with_update_);
    }
    longest_failure_ = std::max(longest_failure_, step_length);
    return result;
}

std::optional<Standstill> StallWatch::note_convergence(int iterations, bool is_repeat,
                                                       double step_length) {
    // A repeat that changes nothing is no further step, and no sign of a steady flow.
    if (iterations > 1) {
        steps_without_update_ = 0;
        longest_step_without_update_ = 0;
        longest_step_with_update_ = std::max(longest_step_with_update_, step_length);
    } else if (!is_repeat) {
        ++steps_without_update_;
        longest_step_without_update_ = std::max(longest_step_without_update_, step_length);
    }
    if (steps_without_update_ != max_steps_without_update) return std::nullopt;
    // Doubled steps that change nothing show a steady flow. Without MOP(16) a step that a failure
    // has shortened never grows again, and changes nothing only because it is short.
    return standstill(options_.doubling_iterations == 0 && holds_down(step_length));
}

std::optional<std::string> StallWatch::check_motion(const TimeSpan& span, bool is_retry) const {
    if (is_retry && span.end == span.start) return last_failure_;
    return std::nullopt;
}

std::optional<std::string> StallWatch::check_pace(double time, bool chemistry_failed) {
    chemistry_always_failed_ = chemistry_always_failed_ && chemistry_failed;
    if (++steps_since_check_ < steps_between_checks) return std::nullopt;

    const double mean_length = (time - time_of_last_check_) / steps_between_checks;
    const bool held_by_chemistry = std::exchange(chemistry_always_failed_, true);
    time_of_last_check_ = time;
    steps_since_check_ = 0;

    if (options_.end && *options_.end - time <= most_steps_to_wait_for * mean_length) {
        return std::nullopt;
    }
    if (held_by_chemistry) return "the chemistry uses up ITCHMX in every step, as runlog.out shows";
    if (mean_length < shortest_proposal / 2) return last_failure_;  // no proposal is that short
    return std::nullopt;
}

Standstill StallWatch::standstill(bool stalled) const {
    if (!stalled) return {};
    return {last_failure_};
}

}  // namespace quarzel::control
