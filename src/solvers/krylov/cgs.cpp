#include "solvers/krylov/krylov.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {

KrylovResult solve_by_cgs(const KrylovProblem& problem) {
    // r is the preconditioned residual, and v the preconditioned matrix times p or u.
    const auto [r, shadow, p, q, u, v] = problem.workspace.vectors<6>(problem.b.size());
    problem.factors.solve(problem.b, r);
    std::ranges::copy(r, shadow.begin());
    std::ranges::fill(p, 0.0);
    std::ranges::fill(q, 0.0);
    const double reference = norm(r);
    double error = 1;
    double previous_rho = 1;
    problem.trace.cgs(0, error, 0, 0);

    for (int k = 1; k <= problem.rule.max_iterations; ++k) {
        if (std::abs(previous_rho) < breakdown_threshold) {
            return {ResultCode::rho_breakdown, k, error};
        }
        const double rho = dot(shadow, r);
        const double beta = k == 1 ? 0 : rho / previous_rho;
        for (std::size_t i = 0; i < p.size(); ++i) {
            u[i] = r[i] + beta * q[i];
            p[i] = u[i] + beta * (q[i] + beta * p[i]);
        }

        problem.factors.solve_product(p, v);
        const double sigma = dot(shadow, v);
        if (std::abs(sigma) < breakdown_threshold) return {ResultCode::step_breakdown, k, error};
        const double alpha = rho / sigma;
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i] = u[i] - alpha * v[i];
            u[i] += q[i];
        }
        add_multiple(problem.x, alpha, u);

        problem.factors.solve_product(u, v);
        add_multiple(r, -alpha, v);
        error = norm(r) / reference;
        problem.trace.cgs(k, error, alpha, beta);
        if (const auto result = problem.verdict(k, error)) return *result;
        previous_rho = rho;
    }
    return {ResultCode::iteration_limit, problem.rule.max_iterations + 1, error};
}

}  // namespace quarzel::solvers
