#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/flow_state.h"
#include "solvers/block_matrix.h"
#include "solvers/context.h"
#include "solvers/outcome.h"

namespace quarzel::solvers {

class BandSolver;
class IterativeSolver;

/// Solves transport systems, one equation for each element (LINEQC). A matrix is factorised once,
/// however many components are solved with it. All matrices given to one solver have the same
/// pattern; a run may keep several solvers, one for each matrix that it wants to keep factorised.
class TransportSolver {
public:
    /// `choice` is ITRSOLV; a value outside 2 to 6 stands for 5.
    TransportSolver(SolverContext& context, int choice);
    ~TransportSolver();

    /// Takes a copy of the matrix for the solves that follow.
    void set_matrix(const BlockMatrix& matrix);

    /// Replaces the right-hand side by the solution. The caller stops the run when the outcome has
    /// `failed()`, and logs any other that has not `converged()`.
    [[nodiscard]] Outcome solve(std::span<double> right_hand_side, const Moment& moment);

private:
    void report_diagonal_zeros(const Moment& moment);
    Outcome solve_directly(const BlockMatrix& matrix, std::span<double> right_hand_side);
    Outcome solve_iteratively(BlockMatrix& matrix, std::span<double> right_hand_side);

    SolverContext& context_;
    Method method_;
    std::optional<BlockMatrix> matrix_;    // the first solve repairs its zeros
    std::vector<Entry> entries_as_given_;  // kept only when they are printed
    std::size_t diagonal_zeros_ = 0;       // IZEROD
    bool factorised_ = false;
    std::unique_ptr<BandSolver> band_;
    std::unique_ptr<IterativeSolver> iterative_;
};

}  // namespace quarzel::solvers
