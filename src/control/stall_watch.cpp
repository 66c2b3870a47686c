#include "control/stall_watch.h"

#include <algorithm>
#include <utility>

#include "control/step_control.h"

namespace quarzel::control {
namespace {

constexpr double stalled_share = 1e-3;        // of the longest step that has failed
constexpr int steps_between_checks = 10'000;  // more than any limit in MCYC
constexpr double most_steps_to_wait_for = 1e7;

}  // namespace

void StallWatch::note_failure(double step_length, const std::string& reason) {
    longest_failure_ = std::max(longest_failure_, step_length);
    last_failure_ = reason;
}

bool StallWatch::is_cut_short(double step_length) const {
    return step_length < stalled_share * longest_failure_;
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

}  // namespace quarzel::control
