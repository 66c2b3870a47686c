#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/outcome.h"

namespace quarzel::solvers {

/// The most numbers that the band of one matrix may take (nrwork).
inline constexpr std::size_t band_capacity = 1345000;

/// The band that holds all entries of a matrix.
struct BandShape {
    explicit BandShape(const BlockMatrix& matrix);

    /// LDA: the diagonals to be stored, with room for the fill of the row exchanges.
    std::size_t diagonals() const { return 2 * lower + upper + 1; }
    std::size_t available_diagonals() const { return band_capacity / order; }
    bool fits() const { return order == 0 || diagonals() <= available_diagonals(); }

    std::size_t order;      // N
    std::size_t lower = 0;  // ML
    std::size_t upper = 0;  // MU
};

/// LU factorisation with partial pivoting in band storage, by LAPACK (LUBAND).
class BandSolver {
public:
    explicit BandSolver(const BandShape& shape);

    void factorise(const BlockMatrix& matrix);
    /// INFO: the first pivot that is exactly zero, counted from 1, or else 0.
    int zero_pivot() const { return zero_pivot_; }
    /// Replaces the right-hand side by the solution.
    Outcome solve(std::span<double> right_hand_side) const;

private:
    void fill_band(const BlockMatrix& matrix);

    int order_;
    int lower_;
    int upper_;
    int diagonals_;
    std::size_t block_size_ = 1;
    std::vector<double> band_;  // column after column
    std::vector<int> exchanges_;
    int zero_pivot_ = 0;
    bool finite_ = true;
};

}  // namespace quarzel::solvers
