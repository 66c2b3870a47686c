/*
 * Solves one transport equation per block for a component, in place, and decides what a poor
 * result means for the run. `set_matrix` has to come before `solve`, and many right-hand sides may
 * follow it. Small or unconnected meshes are solved directly from the matrix entries, the others
 * by the iterative or direct solver chosen at construction.
 */
#include "transport/solutes/equation_solver.h"

#include <array>
#include <string>

#include "records/error.h"

namespace quarzel::transport {

EquationSolver::EquationSolver(solvers::SolverContext& context, int choice, Printer& run_log)
    : mesh_(context.mesh),
      folder_(context.files.folder),
      run_log_(run_log),
      solver_(context, choice) {}

bool EquationSolver::by_formula() const {
    // Two blocks count even without a connection, and `solve` then still takes the two-block
    // formula.
    return mesh_.elements.size() == 2 || mesh_.connections.empty();
}

void EquationSolver::set_matrix(const solvers::BlockMatrix& matrix) {
    // Only the address is kept, so the matrix must outlive the solves that follow.
    matrix_ = &matrix;
    if (!by_formula()) solver_.set_matrix(matrix);
}

void EquationSolver::solve(std::span<double> values, const Moment& moment,
                           std::string_view species) {
    if (by_formula()) {
        return values.size() == 2 ? solve_two_blocks(values) : solve_unconnected(values);
    }
    const solvers::Outcome outcome = solver_.solve(values, moment);
    if (outcome.converged()) return;

    const std::string what = "transport of " + std::string(species) + " in step " +
                             std::to_string(moment.step) + ": " + to_string(outcome);
    // An outcome that neither converged nor failed gives only a warning, and the run goes on with
    // the values as the solver left them.
    if (outcome.failed()) {
        run_log_.line("  Error: " + what);
        throw Error(what);
    }
    // Each pass of each step may repeat it.
    if (folder_.repeats_on(run_log_).admit("Warning: transport of " + std::string(species), "")) {
        run_log_.line("  Warning: " + what);
    }
}

void EquationSolver::solve_unconnected(std::span<double> values) const {
    for (std::size_t n = 0; n < values.size(); ++n) {
        const double diagonal = matrix_->diagonal(n)(0, 0);
        // Checked before the division, which would otherwise spread infinities or NaN into the
        // totals.
        if (diagonal == 0) stop_on_zero(n);
        values[n] /= diagonal;
    }
}

void EquationSolver::solve_two_blocks(std::span<double> values) const {
    const solvers::Pattern& pattern = matrix_->pattern();
    // Starts at zero because the pattern may hold no entry for a missing connection.
    std::array<std::array<double, 2>, 2> a{};
    for (std::size_t row = 0; row < 2; ++row) {
        for (auto slot = pattern.row_start[row]; slot < pattern.row_start[row + 1]; ++slot) {
            a[row][pattern.column[slot]] = matrix_->values()[slot];
        }
    }
    const double determinant = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    // Both divisors are tested before `values` is touched. A zero determinant is reported against
    // the first block.
    if (a[1][1] == 0) stop_on_zero(1);
    if (a[0][0] == 0 || determinant == 0) stop_on_zero(0);

    // The first line needs both original right-hand sides, and the second then uses the new
    // `values[0]`, so they cannot be swapped. For rows (3, -1) and (-1, 2) with right-hand sides 4
    // and 2, the determinant is 5, the first value (8 + 2) / 5 = 2 and the second (2 + 2) / 2 = 2.
    values[0] = (a[1][1] * values[0] - a[0][1] * values[1]) / determinant;
    values[1] = (values[1] - a[1][0] * values[0]) / a[1][1];
}

void EquationSolver::stop_on_zero(std::size_t block) const {
    run_log_.line("  Error: Divided by zero in solving solute transport equations");
    const Element& element = mesh_.elements[block];
    throw Error(element.where, "the transport equation of block '" + element.name +
                                   "' has no solution: the block has no pore space");
}

}  // namespace quarzel::transport
