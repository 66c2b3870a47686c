#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "solvers/block_matrix.h"

namespace quarzel::solvers {

/// The equations of one element: its row of blocks and its right-hand sides. The operations work on
/// whole equations, so they leave the solution as it is.
class Equations {
public:
    Equations(BlockMatrix& matrix, std::span<double> right_hand_side, std::size_t element)
        : count_(matrix.block_size()),
          own_(matrix.diagonal(element)),
          row_(matrix.block(matrix.pattern().row_start[element])),
          columns_(count_ *
                   (matrix.pattern().row_start[element + 1] - matrix.pattern().row_start[element])),
          right_(right_hand_side.subspan(element * count_, count_)) {}

    std::size_t count() const { return count_; }
    /// The main-diagonal block: the coefficients of the element's own unknowns.
    Block own() const { return own_; }
    /// All coefficients, as one block of `columns()` columns.
    Block all() const { return row_; }
    std::size_t columns() const { return columns_; }

    void add_multiple(std::size_t target, double factor, std::size_t source) const {
        for (std::size_t j = 0; j < columns_; ++j) row_(target, j) += factor * row_(source, j);
        right_[target] += factor * right_[source];
    }

    void scale(std::size_t target, double factor) const {
        for (std::size_t j = 0; j < columns_; ++j) row_(target, j) *= factor;
        right_[target] *= factor;
    }

    void exchange(std::size_t first, std::size_t second) const {
        for (std::size_t j = 0; j < columns_; ++j) std::swap(row_(first, j), row_(second, j));
        std::swap(right_[first], right_[second]);
    }

    /// Clears the coefficient of an own unknown in the target, by the equation of that unknown.
    void eliminate(std::size_t target, std::size_t unknown) const {
        add_multiple(target, -own_(target, unknown) / own_(unknown, unknown), unknown);
        own_(target, unknown) = 0;
    }

private:
    std::size_t count_;
    Block own_;
    Block row_;
    std::size_t columns_;
    std::span<double> right_;
};

}  // namespace quarzel::solvers
