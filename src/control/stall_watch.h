#pragma once

#include <optional>
#include <string>

#include "model/options.h"

namespace quarzel::control {

/// Tells a run that failures have brought to a halt from one that is steady, or merely long. A step
/// that is short enough hides any failure, so such a run could go on for ever.
class StallWatch {
public:
    StallWatch(const TimeOptions& options, double start_time)
        : options_(options), time_of_last_check_(start_time) {}

    void note_failure(double step_length, const std::string& reason);
    const std::string& last_failure() const { return last_failure_; }
    /// Whether failures have cut the steps down to this length.
    bool is_cut_short(double step_length) const;

    /// Takes each step as it ends. Returns the reason when failures have long held the run to a
    /// pace at which its end is out of reach.
    [[nodiscard]] std::optional<std::string> check_pace(double time, bool chemistry_failed);

private:
    const TimeOptions& options_;
    double longest_failure_ = 0;
    std::string last_failure_ = "the steps are too short to change the time";

    double time_of_last_check_;
    int steps_since_check_ = 0;
    bool chemistry_always_failed_ = true;  // in those steps
};

}  // namespace quarzel::control
