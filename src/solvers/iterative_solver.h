#pragma once

#include <optional>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/ilu/incomplete_lu.h"
#include "solvers/krylov/krylov.h"
#include "solvers/outcome.h"
#include "solvers/settings.h"

namespace quarzel::solvers {

struct IterativeResult {
    Outcome outcome;
    KrylovResult krylov;
};

/// A Krylov method with its preconditioner and work space, for matrices of one pattern (DSLUBC,
/// DSLUCS, DSLUGM, DLUSTB).
class IterativeSolver {
public:
    /// `trace`, if given, receives a line for each iteration.
    IterativeSolver(Method method, const BlockMatrix& shape, Printer* trace = nullptr);

    /// The matrix must stay as it is for the solves that follow.
    void factorise(const BlockMatrix& matrix);

    /// Replaces the right-hand side by the solution. A tolerance that the method cannot use is
    /// raised in the caller's rule.
    IterativeResult solve(std::span<double> right_hand_side, StoppingRule& rule);

private:
    KrylovResult iterate(std::span<double> solution, StoppingRule& rule);

    Method method_;
    Printer* trace_;
    const BlockMatrix* matrix_ = nullptr;
    IncompleteLu factors_;
    std::optional<std::size_t> singular_row_;
    std::vector<double> scaled_right_hand_side_;
    Workspace workspace_;
};

}  // namespace quarzel::solvers
