// The entries of the sparse direct solver that only its factorisation would lead to. The program
// has no such solver, and its first entry ends the run, so nothing calls these.
#pragma once

#include "solvers/context.h"

namespace quarzel::solvers {

/// MA28B: would factorise a matrix again with the pattern of the first one. Ends the run.
[[noreturn]] void refactorise_sparse_direct(const SolverContext& context);

/// MA28C: would solve with the factors. Ends the run.
[[noreturn]] void solve_sparse_direct(const SolverContext& context);

}  // namespace quarzel::solvers
