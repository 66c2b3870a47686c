// The small linear system of a chemical Newton iteration (LUDCMP, LUBKSB).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace quarzel::chemistry {

/// A square matrix and its right-hand side, of any order up to a capacity.
class DenseSystem {
public:
    explicit DenseSystem(std::size_t capacity);

    /// Starts a system of this order with all entries zero.
    void reset(std::size_t order);
    std::size_t order() const { return order_; }

    double& operator()(std::size_t row, std::size_t column) {
        return entries_[row * stride_ + column];
    }
    double& right_side(std::size_t row) { return right_side_[row]; }
    /// Sets a row and its right-hand side to zero.
    void clear_row(std::size_t row);

    /// Solves by LU elimination, choosing each pivot by its size within its own row. A zero pivot
    /// counts as 1e-20. The matrix is used up; the right-hand side is kept. Returns false if a row
    /// of the matrix is all zeros.
    [[nodiscard]] bool solve();
    std::span<double> solution() { return {solution_.data(), order_}; }

private:
    struct Row {
        double* entries;
        double scale;  // the reciprocal of the largest entry that it began with
    };

    bool scale_rows();
    void choose_pivot(std::size_t column);
    void eliminate_below(std::size_t column);
    void substitute_back();

    std::size_t stride_;
    std::size_t order_ = 0;
    std::vector<double> entries_;
    std::vector<double> right_side_;
    std::vector<double> solution_;
    std::vector<Row> rows_;  // in the order of the pivots
};

}  // namespace quarzel::chemistry
