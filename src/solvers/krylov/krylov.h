// The four Krylov methods. Each starts from zero and is preconditioned by the incomplete factors.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/ilu/incomplete_lu.h"
#include "solvers/krylov/iteration_trace.h"
#include "solvers/settings.h"

namespace quarzel::solvers {

/// IERR, as the file LINEQ shows it.
enum class ResultCode {
    converged = 0,
    restart_limit = 1,     // GMRES
    iteration_limit = 2,   // or, for GMRES, a cycle that did not reduce the residual
    tolerance_raised = 4,  // and then converged
    rho_breakdown = 5,     // the residual has become orthogonal to the shadow residual
    step_breakdown = 6,    // the length of the next step is undefined
};

struct KrylovResult {
    ResultCode code = ResultCode::converged;
    int iterations = 0;  // one more than the limit when that was reached
    double error = 0;    // ERR, the method's estimate, relative to the right-hand side
};

/// Stands where the machine's precision would, but is far smaller.
inline constexpr double breakdown_unit = 1.1101827117665e-30;
inline constexpr double breakdown_threshold = breakdown_unit * breakdown_unit;
inline constexpr double tolerance_floor = 500 * breakdown_unit;

/// The work vectors of a method. They are allocated by its first solve.
class Workspace {
public:
    std::span<double> numbers(std::size_t count) {
        // They begin at a cache line, so that no padded block row lies across two.
        constexpr std::size_t line = 64;  // bytes
        storage_.resize(std::max(storage_.size(), count + line / sizeof(double)));
        void* first = storage_.data();
        std::size_t room = storage_.size() * sizeof(double);
        return {static_cast<double*>(std::align(line, count * sizeof(double), first, room)), count};
    }

    template <std::size_t Count>
    std::array<std::span<double>, Count> vectors(std::size_t length) {
        const std::span<double> all = numbers(Count * length);
        std::array<std::span<double>, Count> result;
        for (std::size_t k = 0; k < Count; ++k) result[k] = all.subspan(k * length, length);
        return result;
    }

private:
    std::vector<double> storage_;
};

/// A x = b, and the means to solve it.
struct KrylovProblem {
    const BlockMatrix& matrix;
    IncompleteLu& factors;
    std::span<const double> b;  // not zero
    std::span<double> x;        // zero on entry, the last iterate on return
    StoppingRule rule;
    Workspace& workspace;
    IterationTrace trace;

    /// The result with which the solve ends at this error estimate, if it does.
    std::optional<KrylovResult> verdict(int iteration, double error) const {
        if (error <= rule.tolerance) return {{ResultCode::converged, iteration, error}};
        if (!std::isfinite(error)) return {{ResultCode::step_breakdown, iteration, error}};
        return std::nullopt;
    }
};

/// Bi-conjugate gradients (DBCG). The error estimate is that of the true residual.
KrylovResult solve_by_bicg(const KrylovProblem& problem);
/// Conjugate gradients squared (DCGS). The estimate is that of the preconditioned residual.
KrylovResult solve_by_cgs(const KrylovProblem& problem);
/// Restarted GMRES (DGMRES). The estimate is that of the preconditioned residual.
KrylovResult solve_by_gmres(const KrylovProblem& problem);
/// Stabilised bi-conjugate gradients (DCGSTB). The estimate is that of the true residual.
KrylovResult solve_by_bicgstab(const KrylovProblem& problem);

}  // namespace quarzel::solvers
