/*
 * Solves a block matrix directly, by copying it into a LAPACK band and factorising that in place.
 * The shape fixes the size of the band once, so each matrix factorised must fit it. Factorising
 * records whether the input was finite and which pivot was zero; solving looks at both before it
 * touches the right-hand side, and can be repeated on the same factors.
 */
#include "solvers/band_solver.h"

#include <algorithm>

#include "solvers/vectors.h"

// NOLINTBEGIN(readability-identifier-naming): the names are LAPACK's
extern "C" {
void dgbtrf_(const int* rows, const int* columns, const int* lower, const int* upper, double* band,
             const int* diagonals, int* exchanges, int* info);
void dgbtrs_(const char* transpose, const int* order, const int* lower, const int* upper,
             const int* right_hand_sides, const double* band, const int* diagonals,
             const int* exchanges, double* b, const int* b_length, int* info,
             std::size_t transpose_length);
}
// NOLINTEND(readability-identifier-naming)

namespace quarzel::solvers {

BandShape::BandShape(const BlockMatrix& matrix) : order(matrix.order()) {
    const Pattern& pattern = matrix.pattern();
    std::size_t reach = 0;  // in blocks; links couple both ways, so it is the same on both sides
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        // The columns of a row are sorted and include the row itself, so the first is the furthest
        // left and the difference is never negative.
        reach = std::max(reach, row - pattern.column[pattern.row_start[row]]);
    }
    // With a reach of 1 and blocks of 2, the furthest entry is (1 + 1) * 2 - 1 = 3 off the
    // diagonal.
    lower = upper = (reach + 1) * matrix.block_size() - 1;
}

BandSolver::BandSolver(const BandShape& shape)
    : order_(static_cast<int>(shape.order)),
      lower_(static_cast<int>(shape.lower)),
      upper_(static_cast<int>(shape.upper)),
      diagonals_(static_cast<int>(shape.diagonals())),
      band_(shape.diagonals() * shape.order),
      exchanges_(shape.order) {}

void BandSolver::fill_band(const BlockMatrix& matrix) {
    const Pattern& pattern = matrix.pattern();
    const auto column_length = static_cast<std::size_t>(diagonals_);
    // Equals lower + upper, which leaves the first `lower` places of each column to the fill. With
    // both 3, there are 10 diagonals and the main one is at 6.
    const std::size_t main_diagonal = column_length - 1 - static_cast<std::size_t>(lower_);
    // The band still holds the factors of the previous matrix.
    std::ranges::fill(band_, 0.0);
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        for (std::size_t slot = pattern.row_start[row]; slot < pattern.row_start[row + 1]; ++slot) {
            for (std::size_t j = 0; j < block_size_; ++j) {
                const std::size_t column = pattern.column[slot] * block_size_ + j;
                const std::size_t top = main_diagonal + row * block_size_ - column;
                std::copy_n(&matrix.block(slot)(0, j), block_size_,
                            &band_[column * column_length + top]);
            }
        }
    }
}

void BandSolver::factorise(const BlockMatrix& matrix) {
    block_size_ = matrix.block_size();
    finite_ = all_finite(matrix.values());
    fill_band(matrix);
    dgbtrf_(&order_, &order_, &lower_, &upper_, band_.data(), &diagonals_, exchanges_.data(),
            &zero_pivot_);
}

Outcome BandSolver::solve(std::span<double> right_hand_side) const {
    if (!finite_) return {Outcome::Status::not_finite};
    if (zero_pivot_ > 0) {
        // Pivots count from 1, block rows from 0: pivot 5 with blocks of 2 gives (5 - 1) / 2 = 2.
        return {Outcome::Status::zero_pivot,
                static_cast<std::size_t>(zero_pivot_ - 1) / block_size_};
    }
    const int one = 1;
    // LAPACK refuses a length below 1, even for an empty system.
    const int length = std::max(order_, 1);
    int info = 0;
    dgbtrs_("N", &order_, &lower_, &upper_, &one, band_.data(), &diagonals_, exchanges_.data(),
            right_hand_side.data(), &length, &info, 1);
    return {all_finite(right_hand_side) ? Outcome::Status::converged : Outcome::Status::not_finite};
}

}  // namespace quarzel::solvers
