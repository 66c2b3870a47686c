/*
 * Both entries pass their name and purpose to one shared stop and, being declared [[noreturn]],
 * rely on it not to return.
 */
#include "solvers/other_modules/sparse_direct_entries.h"

#include "solvers/sparse_direct.h"

namespace quarzel::solvers {

void refactorise_sparse_direct(const SolverContext& context) {
    stop_at_sparse_direct_entry(context, "MA28B", "stands in for the sparse refactorisation");
}

void solve_sparse_direct(const SolverContext& context) {
    stop_at_sparse_direct_entry(context, "MA28C", "stands in for the sparse direct solve");
}

}  // namespace quarzel::solvers
