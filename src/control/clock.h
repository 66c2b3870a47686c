// The simulated time, and the steps that cover it.
#pragma once

#include <optional>

#include "model/flow_state.h"
#include "model/options.h"
#include "records/stopwatch.h"

namespace quarzel::control {

/// The time that one attempt at a step covers, in seconds.
struct TimeSpan {
    double start = 0;
    double length = 0;                // DELTEX
    double end = 0;                   // the very print time or end time when the step lands on one
    bool ends_on_print_time = false;  // IPRTIM; the end time counts as one
};

/// Counts the steps and the simulated time, and knows when the run is over.
class Clock {
public:
    /// `wall` has been running since the start of the run.
    Clock(const TimeOptions& options, Progress progress, Stopwatch wall);

    const Progress& progress() const { return progress_; }
    int steps_of_this_run() const { return steps_of_this_run_; }  // KC

    bool finished() const;
    void stop_after_this_step() { stop_requested_ = true; }
    bool stop_requested() const { return stop_requested_; }

    /// A step from now, cut to land on the next print time (TSTEPT) or on the end time.
    TimeSpan plan(double proposed_length) const;

    void count_step();
    void count_iteration();
    void move_to(double time) { progress_.time = time; }

private:
    std::optional<double> next_print_time() const;
    bool is_on_print_time() const;

    const TimeOptions& options_;
    Progress progress_;
    Stopwatch wall_;
    int steps_of_this_run_ = 0;
    bool stop_requested_ = false;  // ISTOP
};

}  // namespace quarzel::control
