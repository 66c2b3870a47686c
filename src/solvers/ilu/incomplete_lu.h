#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/ilu/sweep_matrix.h"

namespace quarzel::solvers {

/// The incomplete LU factorisation without fill that preconditions all the iterative methods
/// (DSILUS): M = F B, with the forward factor F = D (I + L) and the backward factor B = I + U. D is
/// block diagonal; L and U have the pattern of the matrix.
///
/// The blocks are dense, so in exact arithmetic M is the matrix of the factorisation by single
/// equations. In floating point it is not, where Z1 has put 1e-25 on the diagonal of an equation
/// that no earlier row is linked to: taken as a pivot, the stand-in turns the entries below it into
/// factors 1e25 times their size, and the element's later pivots lose all their digits, down to an
/// exact 0 and a preconditioner that is not finite. So each pivot block is inverted with row
/// exchanges, and where such stand-ins stand, as in a run that dries out, the factors and the
/// iteration counts are not those of the factorisation by single equations, which fails there.
///
/// Between F and B a vector is kept as a "sweep vector": its block rows are padded (see lanes.h)
/// and stand in the order in which a sweep visits them.
class IncompleteLu {
public:
    using Input = std::span<const double>;
    using Output = std::span<double>;
    using SweepVector = std::span<double>;

    /// Plans the factorisation of matrices with the pattern and block size of this one.
    explicit IncompleteLu(const BlockMatrix& shape);

    /// Returns the block row whose pivot is singular, if there is one.
    std::optional<std::size_t> factorise(const BlockMatrix& matrix);

    /// M x = b (DSLUI). b and x may be the same vector.
    void solve(Input b, Output x);
    /// transpose(M) x = b (DSLUTI). Likewise.
    void solve_transposed(Input b, Output x);

    std::size_t sweep_vector_length() const { return order_.size() * padded_size(block_size_); }
    /// F y = b
    void solve_forward(Input b, SweepVector y) const;
    /// B x = y. Leaves x in y as well, as a sweep vector.
    void solve_backward(SweepVector y, Output x) const;
    /// y = inverse(transpose(B)) y
    void solve_backward_transposed(SweepVector y) const;
    /// Solves B z = y and returns the length of z; but gives up, with a lower bound of the length,
    /// as soon as that exceeds `enough`.
    double backward_norm(SweepVector y, double enough, SweepVector z) const;

private:
    template <typename Row>
    friend class SplitProduct;
    template <typename Row>
    struct Kernels;

    using Index = Pattern::Index;

    /// Three rows that are linked to each other, where the elimination changes a block off the
    /// diagonal of the last two: target -= source * upper. Rectangular meshes have none.
    struct Ring {
        Index target;  // place in the row
        Index source;  // place in the row
        Index upper;   // block of U
    };

    void plan_row(std::span<const Index> columns, Index turn, std::vector<Index>& place_of_column);
    bool has_rings() const { return !rings_.empty(); }

    std::size_t block_size_;
    std::vector<Index> order_;  // the row that has each turn in a sweep; all else is stored by turn
    SweepMatrix lower_;
    SweepMatrix upper_;
    std::vector<Index> mirror_;  // by block of L: the block of U with row and column exchanged
    std::vector<Index> ring_start_{0};
    std::vector<Ring> rings_;
    std::vector<double> inverse_pivots_;

    // K = (I + L) + (I + U) - inverse(D) A has blocks only where the elimination changes A.
    std::vector<double> excess_;  // its diagonal
    SweepMatrix ring_excess_;     // the rest

    std::vector<double> row_in_work_;
    std::vector<double> vector_in_work_;
};

}  // namespace quarzel::solvers
