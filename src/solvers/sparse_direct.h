#pragma once

#include <string_view>

#include "model/flow_state.h"
#include "solvers/block_matrix.h"
#include "solvers/context.h"

namespace quarzel::solvers {

/// MATSLV 1 (LINEQ1). The sparse direct solver is not part of the program, so this scales and
/// prints the matrix as the options ask, and ends the run.
[[noreturn]] void hand_to_sparse_direct_solver(SolverContext& context, const BlockMatrix& matrix,
                                               const Moment& moment);

/// What each entry of the sparse direct solver does in its place: notes the entry in VERS, says on
/// the console that the solver is not available, and ends the run.
[[noreturn]] void stop_at_sparse_direct_entry(const SolverContext& context, std::string_view entry,
                                              std::string_view description);

}  // namespace quarzel::solvers
