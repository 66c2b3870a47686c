// Conjugate gradients squared on inverse(M) A x = inverse(M) b, where M = F B.
//
// The iteration keeps each of its vectors multiplied by B. That leaves its coefficients and
// iterates as they are, and turns its matrix into inverse(F) A inverse(B), which costs half as much
// to apply.
#include <limits>

#include "solvers/krylov/krylov.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

/// Iterates on B x from the residual r. Only a result that has converged comes with its error.
KrylovResult iterate(const KrylovProblem& problem, const std::array<std::span<double>, 7>& vectors,
                     double reference) {
    const auto [r, shadow, p, q, u, v, scratch] = vectors;
    std::ranges::fill(p, 0.0);
    std::ranges::fill(q, 0.0);
    // To go on, it is enough to know that the residual is clearly too large.
    const double too_large =
        problem.trace.is_printed() ? unbounded : 2 * problem.rule.tolerance * reference;
    double previous_rho = 1;
    problem.trace.cgs(0, 1, 0, 0);

    for (int k = 1; k <= problem.rule.max_iterations; ++k) {
        if (std::abs(previous_rho) < breakdown_threshold) return {ResultCode::rho_breakdown, k};
        const double rho = dot(shadow, r);
        const double beta = k == 1 ? 0 : rho / previous_rho;
        for (std::size_t i = 0; i < p.size(); ++i) {
            u[i] = r[i] + beta * q[i];
            p[i] = u[i] + beta * (q[i] + beta * p[i]);
        }

        problem.factors.multiply_split(p, v, scratch);
        const double sigma = dot(shadow, v);
        if (std::abs(sigma) < breakdown_threshold) return {ResultCode::step_breakdown, k};
        const double alpha = rho / sigma;
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i] = u[i] - alpha * v[i];
            u[i] += q[i];
            problem.x[i] += alpha * u[i];
        }

        problem.factors.multiply_split(u, v, scratch);
        add_multiple(r, -alpha, v);
        const double error = problem.factors.backward_norm(r, too_large, scratch) / reference;
        problem.trace.cgs(k, error, alpha, beta);
        if (const auto result = problem.verdict(k, error)) return *result;
        previous_rho = rho;
    }
    return {ResultCode::iteration_limit, problem.rule.max_iterations + 1};
}

}  // namespace

KrylovResult solve_by_cgs(const KrylovProblem& problem) {
    const IncompleteLu& factors = problem.factors;
    const auto vectors = problem.workspace.vectors<7>(problem.b.size());
    const std::span<double> r = vectors[0];
    const std::span<double> shadow = vectors[1];
    factors.solve_forward(problem.b, r);
    factors.solve_backward(r, shadow);
    const double reference = norm(shadow);
    factors.solve_backward_transposed(shadow, shadow);  // so that its inner products undo B

    KrylovResult result = iterate(problem, vectors, reference);
    if (result.code != ResultCode::converged) {
        result.error = factors.backward_norm(r, unbounded, shadow) / reference;
    }
    factors.solve_backward(problem.x, problem.x);
    return result;
}

}  // namespace quarzel::solvers
