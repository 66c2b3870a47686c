// One attempt at the flow of a time step.
#pragma once

#include <optional>
#include <string>

#include "control/attempt.h"
#include "control/clock.h"
#include "control/output/step_report.h"
#include "flow/flow_system.h"
#include "solvers/flow_solver.h"

namespace quarzel::control {

/// Why an attempt at a step has failed, in words: "element A11 1, CO2 balance".
using Setback = std::optional<std::string>;

Setback describe(const std::optional<ElementFailure>& failure, const Mesh& mesh);

/// The Newton-Raphson iteration of the flow equations over one attempt at a step.
class NewtonIteration {
public:
    NewtonIteration(const FlowModel& model, flow::FlowSystem& flow, solvers::SolverContext& solvers,
                    const StepReport& report);

    /// Iterates until the residuals are small enough, or says why they are not.
    [[nodiscard]] Setback converge(Attempt& attempt, Clock& clock,
                                   const flow::Reactions& reactions);

private:
    std::string balance_of(const flow::LargestResidual& residual) const;
    bool has_converged(const flow::LargestResidual& residual, const Attempt& attempt) const;
    Setback improve(const Moment& moment);

    const Mesh& mesh_;
    const NewtonOptions& options_;
    flow::FlowSystem& flow_;
    solvers::FlowSolver solver_;
    const StepReport& report_;
};

}  // namespace quarzel::control
