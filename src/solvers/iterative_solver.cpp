/*
 * Solves one linear system with the chosen Krylov method, preconditioned by the incomplete
 * factors. factorise must come first: it keeps a pointer to the matrix, which has to outlive the
 * solves, and remembers a singular row for solve to report. solve replaces the right-hand side by
 * the solution, working on a scaled copy, and iterate settles the tolerance and picks the method.
 * The status is judged from the error and the solution rather than from the result code alone.
 */
#include "solvers/iterative_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

using Status = Outcome::Status;

/// What the file LINEQ shows for a solve that could not begin.
constexpr KrylovResult not_started{ResultCode::step_breakdown, 0, 1};

/// The sum of the magnitudes, which is not finite if any of the values is not.
double magnitude(std::span<const double> values) {
    return std::transform_reduce(values.begin(), values.end(), 0.0, std::plus<>(),
                                 [](double value) { return std::abs(value); });
}

Status status_of(const KrylovResult& result, std::span<const double> solution, double tolerance) {
    // Comes first, so that a small error cannot pass off a solution with infinities as converged.
    if (!std::isfinite(result.error) || !all_finite(solution)) return Status::not_finite;
    // An error within the tolerance counts as converged even if the method reports a breakdown.
    // The sign is dropped because GMRES may be given a negative tolerance, which iterate leaves
    // alone.
    if (result.error <= std::abs(tolerance)) return Status::converged;
    return result.code == ResultCode::rho_breakdown || result.code == ResultCode::step_breakdown
               ? Status::broke_down
               : Status::out_of_iterations;
}

}  // namespace

IterativeSolver::IterativeSolver(Method method, const BlockMatrix& shape, Printer* trace)
    : method_(method), trace_(trace), factors_(shape), scaled_right_hand_side_(shape.order()) {}

void IterativeSolver::factorise(const BlockMatrix& matrix) {
    matrix_ = &matrix;
    singular_row_ = factors_.factorise(matrix);
}

IterativeResult IterativeSolver::solve(std::span<double> right_hand_side, StoppingRule& rule) {
    if (singular_row_) return {{Status::zero_pivot, *singular_row_}, not_started};
    const double size = magnitude(right_hand_side);
    if (!std::isfinite(size)) return {{Status::not_finite}, not_started};
    // The vector is all zeros and so already holds the solution.
    if (size == 0) return {};

    // The breakdown tests are absolute, and would take a trace component for a breakdown. Scaling
    // by a power of two brings every right-hand side to the same size without any rounding.
    const double unit =
        std::max(std::ldexp(1.0, std::ilogb(size)), std::numeric_limits<double>::min());
    std::ranges::copy(right_hand_side, scaled_right_hand_side_.begin());
    // A size of 10 gives a unit of 8 and a scaled size of 1.25. The lower limit on the unit keeps
    // 1 / unit finite when the size is subnormal.
    scale(scaled_right_hand_side_, 1 / unit);

    // The solution shares the caller's memory, so the copy above must be made before this is
    // cleared.
    const std::span<double> solution = right_hand_side;
    std::ranges::fill(solution, 0.0);
    const KrylovResult result = iterate(solution, rule);
    scale(solution, unit);
    // Judged after scaling back, so an overflow in that step is seen, and with the tolerance that
    // iterate may have raised.
    return {{status_of(result, solution, rule.tolerance)}, result};
}

KrylovResult IterativeSolver::iterate(std::span<double> solution, StoppingRule& rule) {
    const bool gmres = method_ == Method::gmres;
    // GMRES replaces only a tolerance of exactly zero, the others any below the floor. The new
    // value is written to the caller's rule.
    const bool raise_tolerance = gmres ? rule.tolerance == 0 : rule.tolerance < tolerance_floor;
    if (raise_tolerance) rule.tolerance = tolerance_floor;

    const KrylovProblem problem{.matrix = *matrix_,
                                .factors = factors_,
                                .b = scaled_right_hand_side_,
                                .x = solution,
                                .rule = rule,
                                .workspace = workspace_,
                                .trace = {trace_, solution.size()}};
    if (gmres) return solve_by_gmres(problem);
    KrylovResult result = method_ == Method::bicg  ? solve_by_bicg(problem)
                          : method_ == Method::cgs ? solve_by_cgs(problem)
                                                   : solve_by_bicgstab(problem);
    // Tells the caller that convergence was reached only by the raised tolerance. GMRES has
    // returned by now, so its code stays as it is.
    if (raise_tolerance && result.code == ResultCode::converged) {
        result.code = ResultCode::tolerance_raised;
    }
    return result;
}

}  // namespace quarzel::solvers
