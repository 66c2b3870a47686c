#pragma once

#include "model/flow_state.h"
#include "solvers/block_matrix.h"
#include "solvers/context.h"

namespace quarzel::solvers {

/// MATSLV 1 (LINEQ1). The sparse direct solver is not part of the program, so this scales and
/// prints the matrix as the options ask, and ends the run.
[[noreturn]] void hand_to_sparse_direct_solver(SolverContext& context, const BlockMatrix& matrix,
                                               const Moment& moment);

}  // namespace quarzel::solvers
