#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"

namespace quarzel::solvers {

/// The incomplete LU factorisation without fill, M = D (I + L) (I + U), that preconditions all the
/// iterative methods (DSILUS). D is block diagonal; L and U have the pattern of the matrix.
///
/// The blocks are dense, so M is the same matrix as that of the scalar factorisation. Inverting
/// each pivot block with row exchanges only spares it the rounding errors of a tiny diagonal entry.
class IncompleteLu {
public:
    /// Plans the factorisation of matrices with the pattern and block size of this one.
    explicit IncompleteLu(const BlockMatrix& shape);

    /// Returns the block row whose pivot is singular, if there is one. The matrix must stay as it
    /// is while the factors are used.
    std::optional<std::size_t> factorise(const BlockMatrix& matrix);

    /// x = inverse(M) b (DSLUI). The two may be the same vector.
    void solve(std::span<const double> b, std::span<double> x) const;
    /// x = inverse(transpose(M)) b (DSLUTI).
    void solve_transposed(std::span<const double> b, std::span<double> x) const;
    /// y = inverse(M) A x for the factorised matrix A, on most meshes in three quarters of the
    /// operations of a product and a solve.
    void solve_product(std::span<const double> x, std::span<double> y) const;

private:
    using Index = Pattern::Index;

    /// L or U by rows, each in an array of its own so that a sweep streams through it. The block
    /// nearest the diagonal comes last in its row: a sweep has only just computed its unknowns.
    struct Triangle {
        std::vector<Index> row_start{0};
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
    std::size_t rows_;
    std::size_t block_size_;
    Triangle lower_;
    Triangle upper_;
    std::vector<double> inverse_pivots_;
    std::vector<Index> update_start_{0};  // by row
    std::vector<Update> updates_;
    std::vector<double> row_in_work_;

    // Unless three rows are linked in a ring, the elimination changes only the diagonal blocks, and
    // inverse(D) A = I + L + U + K with a block diagonal K.
    bool changes_only_diagonal_ = true;
    std::vector<double> remainder_;  // K
};

}  // namespace quarzel::solvers
