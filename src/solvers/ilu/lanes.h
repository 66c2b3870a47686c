// The unknowns of one block row side by side in a vector register. The sweeps are most of the time
// of a large run, and compilers do not find this form by themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include "solvers/dense.h"

namespace quarzel::solvers {

/// How many numbers hold the unknowns of a block row. Three are padded with a fourth, whose value
/// is arbitrary and never reaches the others.
constexpr std::size_t padded_size(std::size_t block_size) {
    return block_size == 3 ? 4 : block_size;
}

template <std::size_t N>
class Lanes {
public:
    static constexpr std::size_t width = padded_size(N);

    Lanes() = default;
    /// Not the default, so that a value is passed in the same way by functions compiled with and
    /// without AVX.
    Lanes(const Lanes& other) : values_(other.values_) {}
    Lanes& operator=(const Lanes&) = default;

    /// Reads exactly N numbers, where `load` and `store` take `width`.
    static Lanes of(const double* x) {
        if constexpr (N == 3) return Lanes(Register{x[0], x[1], x[2], 0});
        return load(x);
    }
    static Lanes load(const double* from) {
        Lanes result;
        std::memcpy(&result.values_, from, sizeof(Register));
        return result;
    }
    void store(double* to) const {
        // Not memcpy, after which the compiler would fetch every pointer of a loop again.
        reinterpret_cast<Stored*>(to)->values = values_;
    }

    double operator[](std::size_t lane) const {
        if constexpr (N == 1) {
            return values_;
        } else {
            return values_[lane];
        }
    }

    double sum() const {
        double total = 0;
        for (std::size_t lane = 0; lane < N; ++lane) total += (*this)[lane];
        return total;
    }

    void operator+=(const Lanes& term) { values_ += term.values_; }
    void operator-=(const Lanes& term) { values_ -= term.values_; }
    friend Lanes operator+(const Lanes& a, const Lanes& b) { return Lanes(a.values_ + b.values_); }
    friend Lanes operator-(const Lanes& a, const Lanes& b) { return Lanes(a.values_ - b.values_); }
    friend Lanes operator*(const Lanes& a, const Lanes& b) { return Lanes(a.values_ * b.values_); }
    friend Lanes operator*(double factor, const Lanes& a) { return Lanes(factor * a.values_); }

private:
    using FourDoubles [[gnu::vector_size(4 * sizeof(double))]] = double;
    using Register = std::conditional_t<N == 1, double, FourDoubles>;

    struct [[gnu::packed]] Stored {
        Register values;
    };

    explicit Lanes(const Register& values) : values_(values) {}

    Register values_{};
};

/// A block, by columns.
template <std::size_t N>
class LaneBlock {
public:
    explicit LaneBlock(const dense::Matrix<N>& numbers) {
        for (std::size_t j = 0; j < N; ++j) columns_[j] = Lanes<N>::of(&numbers[j * N]);
    }
    static LaneBlock diagonal(double value) {
        dense::Matrix<N> numbers{};
        for (std::size_t i = 0; i < N; ++i) numbers[i * N + i] = value;
        return LaneBlock(numbers);
    }

    /// In memory a block is not padded, so with N = 3 these two also touch the number after it.
    static LaneBlock load(const double* from) {
        LaneBlock block;
        for (std::size_t j = 0; j < N; ++j) block.columns_[j] = Lanes<N>::load(from + j * N);
        return block;
    }
    void store(double* to) const {
        for (std::size_t j = 0; j < N; ++j) columns_[j].store(to + j * N);
    }

    dense::Matrix<N> numbers() const {
        dense::Matrix<N> result;
        for (std::size_t j = 0; j < N; ++j) {
            for (std::size_t i = 0; i < N; ++i) result[j * N + i] = columns_[j][i];
        }
        return result;
    }

    template <typename Vector>
    Lanes<N> times(const Vector& x) const {
        Lanes<N> sum = x[0] * columns_[0];
        for (std::size_t j = 1; j < N; ++j) sum += x[j] * columns_[j];
        return sum;
    }

    friend LaneBlock operator*(const LaneBlock& a, const double* block) {
        LaneBlock result;
        for (std::size_t j = 0; j < N; ++j) result.columns_[j] = a.times(block + j * N);
        return result;
    }
    void operator-=(const LaneBlock& term) {
        for (std::size_t j = 0; j < N; ++j) columns_[j] -= term.columns_[j];
    }
    friend LaneBlock operator-(const LaneBlock& a, const LaneBlock& b) {
        LaneBlock result = a;
        result -= b;
        return result;
    }

private:
    LaneBlock() = default;

    std::array<Lanes<N>, N> columns_;
};

/// A view of a vector of padded block rows.
template <std::size_t N>
class LaneVector {
public:
    LaneVector(std::span<double> numbers) : numbers_(numbers.data()) {}

    Lanes<N> operator[](std::size_t row) const { return Lanes<N>::load(address(row)); }
    void set(std::size_t row, const Lanes<N>& value) const { value.store(address(row)); }
    double* address(std::size_t row) const { return numbers_ + row * Lanes<N>::width; }

private:
    double* numbers_;
};

}  // namespace quarzel::solvers
