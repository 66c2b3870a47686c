/*
 * Runs a solver's factorisation and solution under stopwatches and prints the times. A null matrix
 * pointer skips the factorisation, so the same solver must have factorised before. The band
 * version times the two phases apart, the iterative one as a whole.
 */
#include "solvers/timed_solves.h"

#include "records/stopwatch.h"
#include "solvers/output/solve_report.h"

namespace quarzel::solvers {

Outcome timed_solve(const SolverContext& context, BandSolver& solver, const BlockMatrix* new_matrix,
                    std::span<double> right_hand_side) {
    context.files.versions.note("LUBAND", "solve a banded system by LU factorisation");
    note_timer(context);
    const Stopwatch factorising;
    if (new_matrix != nullptr) solver.factorise(*new_matrix);
    print_factorisation_time(context, factorising.seconds(), solver.zero_pivot());

    const Stopwatch solving;
    const Outcome outcome = solver.solve(right_hand_side);
    // After a zero pivot only the factorisation time is printed. The solve is still called,
    // because the outcome comes from it.
    if (solver.zero_pivot() == 0) print_solution_time(context, solving.seconds());
    return outcome;
}

IterativeResult timed_solve(SolverContext& context, IterativeSolver& solver,
                            const BlockMatrix* new_matrix, std::span<double> right_hand_side) {
    note_timer(context);
    // Started before the factorisation, so the printed time includes it when a new matrix is
    // given.
    const Stopwatch solving;
    if (new_matrix != nullptr) solver.factorise(*new_matrix);
    const IterativeResult result = solver.solve(right_hand_side, context.settings.stopping);
    print_solution_time(context, solving.seconds());
    return result;
}

std::string band_complaint(const BandShape& shape) {
    return "the band solver needs " + std::to_string(shape.diagonals()) +
           " diagonals for this mesh and has room for " +
           std::to_string(shape.available_diagonals());
}

}  // namespace quarzel::solvers
