// How long the next step should be. The flow proposes; the chemistry and the Courant limit may
// shorten the proposal.
#pragma once

#include <optional>
#include <string>

#include "control/attempt.h"
#include "model/flow_field.h"
#include "model/mesh.h"
#include "model/options.h"

namespace quarzel::control {

/// No proposal is shorter than this, in seconds. Only a reduction or a landing goes below it.
inline constexpr double shortest_proposal = 0.01;

struct StepProposal {
    double length = 0;                  // DELT, s
    std::string limit = "Flo_Delta_t";  // DTLIM: what set the length, for the iteration file
};

/// The proposal of the flow (CONVER; CONVER2 with chemistry).
double propose_after_flow(const TimeOptions& options, const Attempt& step, bool with_chemistry);

/// How hard the chemistry of a step was.
struct ChemistryEffort {
    int iterations = 0;      // MXITBLK, of the hardest block
    int max_iterations = 0;  // ITCHMX

    bool used_up() const { return iterations >= max_iterations; }
};

/// Shortens the flow's proposal when the chemistry took many iterations (CONVER3).
StepProposal limit_by_chemistry(StepProposal proposal, const TimeOptions& options,
                                const Attempt& step, ChemistryEffort effort);

struct CourantRule {
    double factor = 0;          // COURFAC; negative leaves the gas out
    double min_saturation = 0;  // SLMINCH
    bool gases_transported = false;
};

/// Shortens a proposal to the time in which the fluid crosses a connection (MAX_DELT).
StepProposal limit_by_courant(StepProposal proposal, const TimeOptions& options, const Mesh& mesh,
                              const FlowField& field, CourantRule rule);

// The pieces that other_modules/steady_flow.h shares.

/// The length that DTLIST gives to the step after this one, if the list reaches that far.
std::optional<double> prescribed_after(const TimeOptions& options, const Attempt& step);
/// A length cut to DELTMX and to the time that is left after the step.
double cut_to_limits(double length, const TimeOptions& options, const Attempt& step);

}  // namespace quarzel::control
