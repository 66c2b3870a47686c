// Conjugate gradients squared on inverse(M) A x = inverse(M) b, where M = F B.
//
// The iteration keeps each of its vectors multiplied by B. That leaves its coefficients and
// iterates as they are, and turns its matrix into inverse(F) A inverse(B), which costs half as much
// to apply.
#include <limits>
#include <tuple>

#include "solvers/ilu/split_product.h"
#include "solvers/krylov/krylov.h"

namespace quarzel::solvers {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

/// The sweep vectors of a solve, and the two passes over them that make an iteration.
template <typename Row>
struct Recurrences {
    LaneVector<Row> x;
    LaneVector<Row> r;
    LaneVector<Row> shadow;
    LaneVector<Row> p;
    LaneVector<Row> q;  // holds u between the two passes
    SplitProduct<Row> v;

    /// u = r + beta q, p = u + beta (q + beta p), v = A p. Returns sigma = shadow . v
    double turn_direction(double beta) const {
        Row sigma;
        v.multiply(
            [&](std::size_t i) {
                const Row u = r[i] + beta * q[i];
                const Row direction = u + beta * (q[i] + beta * p[i]);
                q.set(i, u);
                p.set(i, direction);
                return direction;
            },
            [&](std::size_t i, const Row& product) { sigma += shadow[i] * product; });
        return sigma.sum();
    }

    /// q = u - alpha v, x += alpha (u + q), r -= alpha A (u + q). Returns rho = shadow . r
    double advance(double alpha) const {
        Row rho;
        v.multiply(
            [&](std::size_t i) {
                const Row u = q[i];
                q.set(i, u - alpha * v[i]);
                const Row step = alpha * (u + q[i]);
                x.set(i, x[i] + step);
                return step;
            },
            [&](std::size_t i, const Row& product) {
                r.set(i, r[i] - product);
                rho += shadow[i] * r[i];
            });
        return rho.sum();
    }
};

/// `error_of(enough)` is the error estimate, or a lower bound of it that exceeds `enough`. Only a
/// result that has converged comes with its error.
template <typename Row, typename Estimate>
KrylovResult iterate(const KrylovProblem& problem, const Recurrences<Row>& vectors, double rho,
                     const Estimate& error_of) {
    // To go on, it is enough to know that the residual is clearly too large.
    const double too_large = problem.trace.is_printed() ? unbounded : 2 * problem.rule.tolerance;
    double previous_rho = 1;
    problem.trace.cgs(0, 1, 0, 0);

    for (int k = 1; k <= problem.rule.max_iterations; ++k) {
        if (std::abs(previous_rho) < breakdown_threshold) return {ResultCode::rho_breakdown, k};
        const double beta = k == 1 ? 0 : rho / previous_rho;
        const double sigma = vectors.turn_direction(beta);
        if (std::abs(sigma) < breakdown_threshold) return {ResultCode::step_breakdown, k};

        const double alpha = rho / sigma;
        previous_rho = rho;
        rho = vectors.advance(alpha);
        const double error = error_of(too_large);
        problem.trace.cgs(k, error, alpha, beta);
        if (const auto result = problem.verdict(k, error)) return *result;
    }
    return {ResultCode::iteration_limit, problem.rule.max_iterations + 1};
}

}  // namespace

KrylovResult solve_by_cgs(const KrylovProblem& problem) {
    const IncompleteLu& factors = problem.factors;
    std::span<double> x, r, shadow, p, q, z, t;
    std::tie(x, r, shadow, p, q, z, t) =
        std::tuple_cat(problem.workspace.vectors<7>(factors.sweep_vector_length()));
    for (const auto zero_at_first : {x, p, q}) std::ranges::fill(zero_at_first, 0.0);

    factors.solve_forward(problem.b, r);
    const double reference = factors.backward_norm(r, unbounded, shadow);
    factors.solve_backward_transposed(shadow);  // so that its inner products undo B
    const auto error_of = [&](double enough) {
        return factors.backward_norm(r, enough * reference, z) / reference;
    };

    KrylovResult result = with_lanes(problem.matrix.block_size(), [&]<typename Row>(const Row&) {
        const Recurrences<Row> recurrences{x, r, shadow, p, q, {factors, z, t}};
        return iterate(problem, recurrences, reference * reference, error_of);
    });
    if (result.code != ResultCode::converged) result.error = error_of(unbounded);
    factors.solve_backward(x, problem.x);
    return result;
}

}  // namespace quarzel::solvers
