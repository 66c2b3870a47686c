// What the time loop tells the coupling about a step, and what it hears back.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/flow_state.h"

namespace quarzel::transport {

/// A flow step that has converged.
struct FlowStep {
    Moment moment;                           // its time is the end of the step
    bool printed = false;                    // IPRNT
    int flow_iterations = 0;                 // ITERFL, those of repeats included
    std::string_view limit = "Flo_Delta_t";  // DTLIM: what limited the length of the step
};

/// The liquid of an element in the pore space that the minerals have left (IPORPERM 3).
struct CorrectedSaturation {
    std::size_t element = 0;
    double liquid_saturation = 0;
};

/// Time that the chemistry has skipped in a quasi-steady state.
struct SteadyJump {
    double length = 0;  // TSTEADY, s
    // What is the first to run out; nothing when no mineral dissolves.
    std::optional<std::size_t> block;    // nstdy1
    std::optional<std::size_t> mineral;  // nstdy2
};

struct StepResult {
    /// ISEQIT 3 has not converged: iterate the flow of this step again, and couple it again.
    bool repeat_flow = false;
    std::vector<CorrectedSaturation> corrected_saturations;
    /// The clock of the flow is to skip it too. Its note is already in the iteration file.
    std::optional<SteadyJump> jump;
};

}  // namespace quarzel::transport
