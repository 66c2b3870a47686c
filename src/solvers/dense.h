// Arithmetic on blocks whose size the compiler knows, so that it unrolls the loops and keeps the
// values in registers.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quarzel::solvers::dense {

template <std::size_t N>
using Vector = std::array<double, N>;

/// Column after column, like the blocks of a BlockMatrix.
template <std::size_t N>
using Matrix = std::array<double, N * N>;

/// Calls the action with the block size as a compile-time constant.
template <typename Action>
auto with_block_size(std::size_t size, Action action) {
    switch (size) {
        case 1:
            return action(std::integral_constant<std::size_t, 1>{});
        case 3:
            return action(std::integral_constant<std::size_t, 3>{});
        case 4:
            return action(std::integral_constant<std::size_t, 4>{});
        default:
            throw std::invalid_argument("the block size must be 1, 3 or 4");
    }
}

/// Item `index` of an array of items of N numbers.
template <std::size_t N>
inline Vector<N> load(const double* items, std::size_t index) {
    Vector<N> item;
    for (std::size_t i = 0; i < N; ++i) item[i] = items[index * N + i];
    return item;
}

template <std::size_t N>
inline void store(const Vector<N>& item, double* items, std::size_t index) {
    for (std::size_t i = 0; i < N; ++i) items[index * N + i] = item[i];
}

template <std::size_t N>
inline void add(Vector<N>& sum, const Vector<N>& term) {
    for (std::size_t i = 0; i < N; ++i) sum[i] += term[i];
}

template <std::size_t N>
inline void subtract(Vector<N>& sum, const Vector<N>& term) {
    for (std::size_t i = 0; i < N; ++i) sum[i] -= term[i];
}

/// A x
template <std::size_t N>
inline Vector<N> times(const double* a, const double* x) {
    Vector<N> y;
    for (std::size_t i = 0; i < N; ++i) y[i] = a[i] * x[0];
    for (std::size_t j = 1; j < N; ++j) {
        for (std::size_t i = 0; i < N; ++i) y[i] += a[j * N + i] * x[j];
    }
    return y;
}

/// transpose(A) x
template <std::size_t N>
inline Vector<N> transposed_times(const double* a, const double* x) {
    Vector<N> y{};
    for (std::size_t j = 0; j < N; ++j) {
        for (std::size_t i = 0; i < N; ++i) y[j] += a[j * N + i] * x[i];
    }
    return y;
}

/// A B
template <std::size_t N>
inline Matrix<N> product(const double* a, const double* b) {
    Matrix<N> c;
    for (std::size_t j = 0; j < N; ++j) store(times<N>(a, b + j * N), c.data(), j);
    return c;
}

/// The inverse by Gauss-Jordan elimination with row exchanges; nothing for a singular matrix.
template <std::size_t N>
inline std::optional<Matrix<N>> inverse(const Matrix<N>& a) {
    std::array<Vector<2 * N>, N> rows{};  // A beside the unit matrix
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < N; ++j) rows[i][j] = a[j * N + i];
        rows[i][N + i] = 1;
    }
#pragma GCC unroll 4  // or the rows would not stay in registers
    for (std::size_t k = 0; k < N; ++k) {
        for (std::size_t i = k + 1; i < N; ++i) {
            if (std::abs(rows[i][k]) > std::abs(rows[k][k])) std::swap(rows[i], rows[k]);
        }
        if (rows[k][k] == 0) return std::nullopt;
        const double reciprocal = 1 / rows[k][k];
        for (double& value : rows[k]) value *= reciprocal;
        for (std::size_t i = 0; i < N; ++i) {
            if (i == k) continue;
            const double factor = rows[i][k];
            for (std::size_t j = 0; j < 2 * N; ++j) rows[i][j] -= factor * rows[k][j];
        }
    }
    Matrix<N> result;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < N; ++j) result[j * N + i] = rows[i][N + j];
    }
    return result;
}

}  // namespace quarzel::solvers::dense
