/*
 * Solves A x = b by bi-conjugate gradients, with one recurrence for the residual and a second for
 * a shadow residual under the transposed matrix and factors. Each iteration turns both directions,
 * takes a step along p and asks for the problem's verdict; inner products across the two systems
 * give its coefficients.
 */
#include "solvers/krylov/krylov.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {

KrylovResult solve_by_bicg(const KrylovProblem& problem) {
    // Residual, preconditioned residual and direction, and their shadows in the transposed system.
    const auto [r, z, p, shadow_r, shadow_z, shadow_p] =
        problem.workspace.vectors<6>(problem.b.size());
    std::ranges::copy(problem.b, r.begin());
    std::ranges::copy(problem.b, shadow_r.begin());
    std::ranges::fill(p, 0.0);
    std::ranges::fill(shadow_p, 0.0);
    const double reference = norm(problem.b);
    double error = 1;
    double previous_rho = 1;
    problem.trace.bicg(0, error, 0, 0);

    for (int k = 1; k <= problem.rule.max_iterations; ++k) {
        problem.factors.solve(r, z);
        problem.factors.solve_transposed(shadow_r, shadow_z);
        const double rho = dot(z, shadow_r);
        if (std::abs(rho) <= breakdown_threshold) return {ResultCode::step_breakdown, k, error};
        // There is no earlier rho at k = 1. Later, a rho of 2 after one of 8 gives beta = 0.25.
        const double beta = k == 1 ? 0 : rho / previous_rho;
        for (std::size_t i = 0; i < p.size(); ++i) {
            p[i] = z[i] + beta * p[i];
            shadow_p[i] = shadow_z[i] + beta * shadow_p[i];
        }

        // z is free once p has taken it up, and now holds A p.
        problem.matrix.multiply(p, z);
        const double sigma = dot(shadow_p, z);
        if (std::abs(sigma) <= breakdown_threshold) return {ResultCode::step_breakdown, k, error};
        const double alpha = rho / sigma;
        add_multiple(problem.x, alpha, p);
        add_multiple(r, -alpha, z);
        error = norm(r) / reference;
        problem.trace.bicg(k, error, alpha, beta);
        if (const auto result = problem.verdict(k, error)) return *result;

        // Left until after the verdict, as only a further iteration needs it.
        problem.matrix.multiply_transposed(shadow_p, shadow_z);
        add_multiple(shadow_r, -alpha, shadow_z);
        previous_rho = rho;
    }
    return {ResultCode::iteration_limit, problem.rule.max_iterations + 1, error};
}

}  // namespace quarzel::solvers
