#pragma once

#include <memory>
#include <span>

#include "model/flow_state.h"
#include "solvers/block_matrix.h"
#include "solvers/context.h"
#include "solvers/outcome.h"

namespace quarzel::solvers {

class BandSolver;
class IterativeSolver;

/// Solves the linear systems of the flow's Newton iteration (LINEQ). Block row n is element n, and
/// all matrices given to one solver have the same pattern.
class FlowSolver {
public:
    explicit FlowSolver(SolverContext& context);
    ~FlowSolver();

    /// Replaces the first `jacobian.order()` residuals by the solution. Preprocessing may change
    /// the matrix. An outcome that has `failed()` calls for a shorter step; any other is to be
    /// applied.
    [[nodiscard]] Outcome solve(BlockMatrix& jacobian, std::span<double> residuals,
                                const Moment& moment);

private:
    void take_census(const BlockMatrix& jacobian, const Moment& moment);
    void preprocess(BlockMatrix& jacobian, std::span<double> residuals);
    Outcome solve_directly(const BlockMatrix& jacobian, std::span<double> residuals);
    Outcome solve_iteratively(BlockMatrix& jacobian, std::span<double> residuals,
                              const Moment& moment);

    SolverContext& context_;
    std::unique_ptr<BandSolver> band_;
    std::unique_ptr<IterativeSolver> iterative_;
    std::size_t diagonal_zeros_ = 0;  // IZEROD
    long long total_iterations_ = 0;  // ITC
};

}  // namespace quarzel::solvers
