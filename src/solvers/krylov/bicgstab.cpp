/*
 * Solves A x = b in iterations of two half steps: a bi-conjugate one of length alpha along the
 * preconditioned direction, then a stabilising one of length omega along the preconditioned
 * residual. Both update x and r together, so the verdict can end the solve after either.
 */
#include "solvers/krylov/krylov.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {

KrylovResult solve_by_bicgstab(const KrylovProblem& problem) {
    // y is the preconditioned direction of a half step; v and t are the matrix times it.
    const auto [r, p, y, v, t] = problem.workspace.vectors<5>(problem.b.size());
    const std::span<const double> shadow = problem.b;
    std::ranges::copy(problem.b, r.begin());
    std::ranges::copy(problem.b, p.begin());
    const double reference = norm(problem.b);
    double error = 1;
    double previous_rho = 1;
    double alpha = 1;
    double omega = 1;
    problem.trace.bicgstab(0, error, alpha, 0, omega);

    for (int k = 1; k <= problem.rule.max_iterations; ++k) {
        if (std::abs(previous_rho) < breakdown_threshold) {
            return {ResultCode::rho_breakdown, k, error};
        }
        const double rho = dot(shadow, r);
        const double beta = (alpha / omega) * (rho / previous_rho);
        // At k = 1, p already holds r, and v has not been computed yet; beta then only reaches the
        // trace.
        if (k > 1) {
            for (std::size_t i = 0; i < p.size(); ++i) p[i] = r[i] + beta * (p[i] - omega * v[i]);
        }

        // The bi-conjugate half step, which is enough when the factors are exact.
        problem.factors.solve(p, y);
        problem.matrix.multiply(y, v);
        const double sigma = dot(shadow, v);
        if (std::abs(sigma) < breakdown_threshold) return {ResultCode::step_breakdown, k, error};
        alpha = rho / sigma;
        add_multiple(problem.x, alpha, y);
        add_multiple(r, -alpha, v);
        error = norm(r) / reference;
        // A solve that ends here prints its line now, with the omega of the iteration before;
        // otherwise the line waits for the second half step.
        if (const auto result = problem.verdict(k, error)) {
            problem.trace.bicgstab(k, error, alpha, beta, omega);
            return *result;
        }

        // The stabilising half step, which minimises the residual along t.
        problem.factors.solve(r, y);
        problem.matrix.multiply(y, t);
        const double overlap = dot(t, r);
        // A zero t gives a zero overlap too, so the test comes before the division by t . t. A
        // zero omega would also leave the next beta undefined.
        if (overlap == 0) return {ResultCode::step_breakdown, k, error};
        omega = overlap / dot(t, t);
        add_multiple(problem.x, omega, y);
        add_multiple(r, -omega, t);
        error = norm(r) / reference;
        problem.trace.bicgstab(k, error, alpha, beta, omega);
        if (const auto result = problem.verdict(k, error)) return *result;
        previous_rho = rho;
    }
    return {ResultCode::iteration_limit, problem.rule.max_iterations + 1, error};
}

}  // namespace quarzel::solvers
