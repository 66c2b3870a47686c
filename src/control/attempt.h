#pragma once

#include "control/clock.h"
#include "model/flow_state.h"

namespace quarzel::control {

/// One try at a time step, with one length.
struct Attempt {
    int step = 0;         // KCYC
    int step_in_run = 0;  // KC
    TimeSpan span;
    int iterations = 0;               // ITER
    int iterations_with_repeats = 0;  // ITERFL
    bool is_retry = false;            // a longer attempt at the step has failed
    bool is_repeat = false;           // the chemistry has asked for the flow once more
    bool printed = false;             // IPRNT: the results go to flow.out and to the plot files
    std::size_t worst_element = 0;    // NER of the latest assembly

    Moment at(double time) const { return {step, iterations, time, span.length}; }
    Moment at_start() const { return at(span.start); }
    Moment at_end() const { return at(span.end); }
};

}  // namespace quarzel::control
