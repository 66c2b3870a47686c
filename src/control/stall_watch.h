#pragma once

#include <optional>
#include <string>

#include "control/clock.h"
#include "model/options.h"

namespace quarzel::control {

/// A run at a standstill stops after its next step. It has settled when nothing needs to change; it
/// has stalled when failures hold its steps down, and then `stalled_by` is the last failure.
struct Standstill {
    std::optional<std::string> stalled_by;
};

/// Tells a run that failures have brought to a halt from one that is steady, or merely long. A step
/// that is short enough hides any failure, so such a run could go on for ever. Every way in which a
/// run comes to a standstill is decided here.
class StallWatch {
public:
    StallWatch(const TimeOptions& options, double start_time)
        : options_(options), time_of_last_check_(start_time) {}

    /// Takes each attempt that failed. With MOP(16), a failure after two steps that needed no
    /// update is a standstill. The run has settled unless failures hold its steps down, and those
    /// that needed no update are shorter than one that needed an update.
    [[nodiscard]] std::optional<Standstill> note_failure(double step_length,
                                                         const std::string& reason);
    /// Takes the flow of each step that converged, repeats included. Ten million steps in a row
    /// that needed no update are a standstill.
    [[nodiscard]] std::optional<Standstill> note_convergence(int iterations, bool is_repeat,
                                                             double step_length);
    /// A retry too short to move the clock would succeed in nothing, over and over: it fails again,
    /// for the reason that cut it so short.
    [[nodiscard]] std::optional<std::string> check_motion(const TimeSpan& span,
                                                          bool is_retry) const;

    /// Takes each step as it ends. Returns the reason when failures have long held the run to a
    /// pace at which its end is out of reach.
    [[nodiscard]] std::optional<std::string> check_pace(double time, bool chemistry_failed);

    /// The failure noted last, with its element and balance.
    const std::string& last_failure() const { return last_failure_; }

private:
    /// Whether failures keep the steps from growing past this length.
    bool holds_down(double step_length) const { return step_length <= longest_failure_; }
    Standstill standstill(bool stalled) const;

    const TimeOptions& options_;
    double longest_failure_ = 0;
    std::string last_failure_ = "the steps are too short to change the time";
    int steps_without_update_ = 0;            // NITER1: steps in a row that converged as they began
    double longest_step_without_update_ = 0;  // of those, s
    double longest_step_with_update_ = 0;     // of the whole run, s

    double time_of_last_check_;
    int steps_since_check_ = 0;
    bool chemistry_always_failed_ = true;  // in those steps
};

}  // namespace quarzel::control
