#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace quarzel::transport {

/// Rows of equal length that lie together in memory. They start at zero.
class Array2d {
public:
    Array2d(std::size_t rows, std::size_t columns)
        : rows_(rows), columns_(columns), values_(rows * columns) {}

    std::size_t rows() const { return rows_; }
    std::span<double> operator[](std::size_t row) {
        return {values_.data() + row * columns_, columns_};
    }
    std::span<const double> operator[](std::size_t row) const {
        return {values_.data() + row * columns_, columns_};
    }

    void set_to_zero() { std::ranges::fill(values_, 0.0); }

private:
    std::size_t rows_;
    std::size_t columns_;
    std::vector<double> values_;
};

/// Adds `factor` times each value to its place in `sums`.
inline void add_scaled(std::span<double> sums, double factor, std::span<const double> values) {
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += factor * values[i];
}

}  // namespace quarzel::transport
