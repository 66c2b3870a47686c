#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"

namespace quarzel::solvers {

/// The incomplete LU factorisation without fill that preconditions all the iterative methods
/// (DSILUS): M = F B, with the forward factor F = D (I + L) and the backward factor B = I + U. D is
/// block diagonal; L and U have the pattern of the matrix.
///
/// The blocks are dense, so M is the same matrix as that of the scalar factorisation. Inverting
/// each pivot block with row exchanges only spares it the rounding errors of a tiny diagonal entry.
class IncompleteLu {
public:
    using Input = std::span<const double>;
    using Output = std::span<double>;

    /// Plans the factorisation of matrices with the pattern and block size of this one.
    explicit IncompleteLu(const BlockMatrix& shape);

    /// Returns the block row whose pivot is singular, if there is one. The matrix must stay as it
    /// is while the factors are used.
    std::optional<std::size_t> factorise(const BlockMatrix& matrix);

    // In all solves, b and x may be the same vector.

    /// M x = b (DSLUI).
    void solve(Input b, Output x) const;
    /// transpose(M) x = b (DSLUTI).
    void solve_transposed(Input b, Output x) const;
    /// F x = b
    void solve_forward(Input b, Output x) const;
    /// B x = b
    void solve_backward(Input b, Output x) const;
    /// transpose(B) x = b
    void solve_backward_transposed(Input b, Output x) const;

    /// y = inverse(F) A inverse(B) x, for the factorised matrix A. On most meshes this takes half
    /// the operations of a product and a solve.
    void multiply_split(Input x, Output y, Output scratch) const;
    /// The length of inverse(B) b; or a lower bound of it, as soon as that exceeds `enough`.
    double backward_norm(Input b, double enough, Output scratch) const;

private:
    using Index = Pattern::Index;

    /// L or U, in an array of its own so that a sweep streams through it. The block nearest the
    /// diagonal comes last in its row: a sweep has only just computed its unknowns.
    struct Triangle {
        std::vector<Index> start{0};  // by turn
        std::vector<Index> column;
        std::vector<double> blocks;
    };

    /// One step of the elimination: target -= source * upper, within one row of the matrix.
    struct Update {
        Index target;  // place in the row
        Index source;  // place in the row
        Index upper;   // block of U
    };

    template <std::size_t N>
    struct Kernels;

    void plan_updates(const Pattern& pattern);

    const BlockMatrix* matrix_ = nullptr;
    std::size_t block_size_;
    std::vector<Index> order_;  // the row that has each turn in a sweep; all else is stored by turn
    Triangle lower_;
    Triangle upper_;
    std::vector<double> inverse_pivots_;
    std::vector<Index> update_start_{0};
    std::vector<Update> updates_;
    std::vector<double> row_in_work_;

    // Unless three rows are linked in a ring, the elimination changes only the diagonal blocks, and
    // inverse(D) A = (I + L) + (I + U) - K with a block diagonal K.
    bool changes_only_diagonal_ = true;
    std::vector<double> excess_;  // K
};

}  // namespace quarzel::solvers
