// The steps of a solve that the flow and the transport have in common, with their timing lines.
#pragma once

#include <span>
#include <string>

#include "solvers/band_solver.h"
#include "solvers/context.h"
#include "solvers/iterative_solver.h"

namespace quarzel::solvers {

/// Both factorise `new_matrix` first. Without one they use the factors that the solver has.
Outcome timed_solve(const SolverContext& context, BandSolver& solver, const BlockMatrix* new_matrix,
                    std::span<double> right_hand_side);
IterativeResult timed_solve(SolverContext& context, IterativeSolver& solver,
                            const BlockMatrix* new_matrix, std::span<double> right_hand_side);

/// Why the band solver cannot take a matrix of this shape.
std::string band_complaint(const BandShape& shape);

}  // namespace quarzel::solvers
