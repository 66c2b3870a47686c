#include "solvers/krylov/krylov.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

constexpr std::size_t krylov_dimension = 30;
constexpr int restarts_for_a_short_limit = 10;  // when the limit is below one cycle

/// A Givens rotation.
struct Rotation {
    double cosine = 1;
    double sine = 0;

    /// The rotation that turns the second value into zero.
    static Rotation clearing(double first, double second) {
        if (second == 0) return {};
        if (std::abs(second) >= std::abs(first)) {
            const double ratio = first / second;
            const double sine = -1 / std::sqrt(1 + ratio * ratio);
            return {-sine * ratio, sine};
        }
        const double ratio = second / first;
        const double cosine = 1 / std::sqrt(1 + ratio * ratio);
        return {cosine, -cosine * ratio};
    }

    void apply(double& first, double& second) const {
        const double rotated = cosine * first - sine * second;
        second = sine * first + cosine * second;
        first = rotated;
    }
};

/// Whether a thousandth of the term is lost in rounding when it is added to the value.
bool negligible(double term, double value) {
    return value + 0.001 * term == value;
}

/// The restart cycles of one solve (DPIGMR). Between cycles the first basis vector holds the
/// preconditioned residual.
class Cycles {
public:
    enum class End { finished, improved, stalled };

    explicit Cycles(const KrylovProblem& problem)
        : problem_(problem),
          order_(problem.b.size()),
          dimension_(std::min(krylov_dimension, order_)),
          basis_(problem.workspace.numbers((dimension_ + 1) * order_)) {
        problem.factors.solve(problem.b, basis(0));
        reference_ = norm(basis(0));
    }

    const KrylovResult& result() const { return result_; }

    End run_next() {
        const double start_norm = norm(basis(0));
        if (finishes_at(start_norm)) return End::finished;
        scale(basis(0), 1 / start_norm);
        projected_ = {start_norm};

        for (std::size_t j = 0; j < dimension_; ++j) {
            ++result_.iterations;
            problem_.matrix.multiply(basis(j), basis(j + 1));
            problem_.factors.solve(basis(j + 1), basis(j + 1));
            const double length = orthogonalise(j);
            if (!triangulate(j)) return End::stalled;
            if (finishes_at(std::abs(projected_[j + 1]))) {
                correct_solution(j + 1);
                return End::finished;
            }
            scale(basis(j + 1), 1 / length);
        }
        if (std::abs(projected_[dimension_]) >= start_norm) return End::stalled;
        correct_solution(dimension_);
        carry_residual();
        return End::improved;
    }

private:
    using Column = std::array<double, krylov_dimension + 1>;

    std::span<double> basis(std::size_t j) const { return basis_.subspan(j * order_, order_); }

    /// A residual of zero ends the solve even under a negative tolerance: the basis cannot grow.
    bool finishes_at(double residual_norm) {
        result_.error = residual_norm / reference_;
        problem_.trace.gmres(result_.iterations, result_.error, dimension_);
        const auto verdict = problem_.verdict(result_.iterations, result_.error);
        if (verdict) result_ = *verdict;
        return verdict || residual_norm == 0;
    }

    /// Modified Gram-Schmidt on basis vector j + 1, twice if it is all but cancelled (DORTH). Fills
    /// column j of the Hessenberg matrix and returns the length that is left.
    double orthogonalise(std::size_t j) {
        const std::span<double> y = basis(j + 1);
        Column& h = hessenberg_[j];
        const double length_before = norm(y);
        for (std::size_t i = 0; i <= j; ++i) {
            h[i] = dot(basis(i), y);
            add_multiple(y, -h[i], basis(i));
        }
        h[j + 1] = norm(y);
        if (!negligible(h[j + 1], length_before)) return h[j + 1];

        double removed = 0;
        for (std::size_t i = 0; i <= j; ++i) {
            const double rest = dot(basis(i), y);
            if (negligible(-rest, h[i])) continue;
            h[i] += rest;
            add_multiple(y, -rest, basis(i));
            removed += rest * rest;
        }
        if (removed != 0) h[j + 1] = std::sqrt(std::max(0.0, h[j + 1] * h[j + 1] - removed));
        return h[j + 1];
    }

    /// Brings the new column j into the triangular factor (DHEQR); false if that is singular.
    bool triangulate(std::size_t j) {
        Column& h = hessenberg_[j];
        for (std::size_t i = 0; i < j; ++i) rotations_[i].apply(h[i], h[i + 1]);
        rotations_[j] = Rotation::clearing(h[j], h[j + 1]);
        rotations_[j].apply(h[j], h[j + 1]);
        rotations_[j].apply(projected_[j], projected_[j + 1]);
        return h[j] != 0;
    }

    /// Adds the combination of the first basis vectors that minimises the residual (DHELS).
    void correct_solution(std::size_t steps) const {
        Column weights = projected_;
        for (std::size_t k = steps; k-- > 0;) {
            weights[k] /= hessenberg_[k][k];
            for (std::size_t i = 0; i < k; ++i) weights[i] -= weights[k] * hessenberg_[k][i];
            add_multiple(problem_.x, weights[k], basis(k));
        }
    }

    /// The residual after a full cycle follows from the rotations, without another product.
    void carry_residual() const {
        const std::span<double> residual = basis(0);
        for (std::size_t j = 0; j < dimension_; ++j) {
            scale(residual, rotations_[j].sine);
            add_multiple(residual, rotations_[j].cosine, basis(j + 1));
        }
        scale(residual, projected_[dimension_]);
    }

    const KrylovProblem& problem_;
    std::size_t order_;
    std::size_t dimension_;
    std::span<double> basis_;
    double reference_ = 0;
    std::array<Column, krylov_dimension> hessenberg_{};
    std::array<Rotation, krylov_dimension> rotations_;
    Column projected_{};  // the cycle's first residual in the basis, rotated; its last is the rest
    KrylovResult result_;
};

}  // namespace

KrylovResult solve_by_gmres(const KrylovProblem& problem) {
    int restarts_left = problem.rule.max_iterations / static_cast<int>(krylov_dimension);
    if (restarts_left == 0) restarts_left = restarts_for_a_short_limit;

    Cycles cycles(problem);
    Cycles::End end = cycles.run_next();
    while (end == Cycles::End::improved && restarts_left-- > 0) end = cycles.run_next();

    KrylovResult result = cycles.result();
    if (end == Cycles::End::improved) result.code = ResultCode::restart_limit;
    // A cycle is never cut short, so this code can stand beside an estimate that has converged.
    if (end == Cycles::End::stalled || result.iterations > problem.rule.max_iterations) {
        result.code = ResultCode::iteration_limit;
    }
    return result;
}

}  // namespace quarzel::solvers
