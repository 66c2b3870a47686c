// The unknowns of one block row side by side in a vector register. The sweeps are most of the time
// of a large run, and compilers do not find this form by themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include "solvers/dense.h"
#include "solvers/ilu/registers.h"

namespace quarzel::solvers {

/// How many numbers hold the unknowns of a block row. Three are padded with a fourth, whose value
/// is arbitrary and never reaches the others.
constexpr std::size_t padded_size(std::size_t block_size) {
    return block_size == 3 ? 4 : block_size;
}

template <std::size_t N, typename Register>
class Lanes {
public:
    static constexpr std::size_t size = N;
    static constexpr std::size_t area = N * N;  // of a block
    static constexpr std::size_t width = padded_size(N);

    Lanes() = default;
    /// Not the default, so that a value is passed in the same way by functions compiled with and
    /// without AVX2.
    Lanes(const Lanes& other) : values_(other.values_) {}
    Lanes& operator=(const Lanes&) = default;

    /// Reads exactly N numbers, where `load` and `store` take `width`.
    static Lanes of(const double* x) {
        if constexpr (N == 3) return Lanes(Register{x[0], x[1], x[2], 0});
        return load(x);
    }
    static Lanes load(const double* from) {
        // Each is the form that compilers turn into plain loads of those registers.
        if constexpr (std::is_same_v<Register, RegisterPair>) {
            return Lanes(Register{from[0], from[1], from[2], from[3]});
        } else {
            Lanes result;
            std::memcpy(&result.values_, from, sizeof(Register));
            return result;
        }
    }
    void store(double* to) const {
        for (std::size_t lane = 0; lane < width; ++lane) to[lane] = (*this)[lane];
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

    void operator+=(const Lanes& term) { values_ = values_ + term.values_; }
    void operator-=(const Lanes& term) { values_ = values_ - term.values_; }
    friend Lanes operator+(const Lanes& a, const Lanes& b) { return Lanes(a.values_ + b.values_); }
    friend Lanes operator-(const Lanes& a, const Lanes& b) { return Lanes(a.values_ - b.values_); }
    friend Lanes operator*(const Lanes& a, const Lanes& b) { return Lanes(a.values_ * b.values_); }
    friend Lanes operator*(double factor, const Lanes& a) { return Lanes(a.values_ * factor); }

private:
    explicit Lanes(const Register& values) : values_(values) {}

    Register values_{};
};

/// A block, by columns.
template <typename Row>
class LaneBlock {
    static constexpr std::size_t n = Row::size;

public:
    explicit LaneBlock(const dense::Matrix<n>& numbers) {
        for (std::size_t j = 0; j < n; ++j) columns_[j] = Row::of(&numbers[j * n]);
    }
    static LaneBlock diagonal(double value) {
        dense::Matrix<n> numbers{};
        for (std::size_t i = 0; i < n; ++i) numbers[i * n + i] = value;
        return LaneBlock(numbers);
    }

    /// In memory a block is not padded, so with three rows these two also touch the number after
    /// it.
    static LaneBlock load(const double* from) {
        LaneBlock block;
        for (std::size_t j = 0; j < n; ++j) block.columns_[j] = Row::load(from + j * n);
        return block;
    }
    void store(double* to) const {
        for (std::size_t j = 0; j < n; ++j) columns_[j].store(to + j * n);
    }

    dense::Matrix<n> numbers() const {
        dense::Matrix<n> result;
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t i = 0; i < n; ++i) result[j * n + i] = columns_[j][i];
        }
        return result;
    }

    template <typename Vector>
    Row times(const Vector& x) const {
        Row sum = x[0] * columns_[0];
        for (std::size_t j = 1; j < n; ++j) sum += x[j] * columns_[j];
        return sum;
    }

    friend LaneBlock operator*(const LaneBlock& a, const double* block) {
        LaneBlock result;
        for (std::size_t j = 0; j < n; ++j) result.columns_[j] = a.times(block + j * n);
        return result;
    }
    void operator-=(const LaneBlock& term) {
        for (std::size_t j = 0; j < n; ++j) columns_[j] -= term.columns_[j];
    }
    friend LaneBlock operator-(const LaneBlock& a, const LaneBlock& b) {
        LaneBlock result = a;
        result -= b;
        return result;
    }

private:
    LaneBlock() = default;

    std::array<Row, n> columns_;
};

/// A view of a vector of padded block rows.
template <typename Row>
class LaneVector {
public:
    LaneVector(std::span<double> numbers) : numbers_(numbers.data()) {}

    Row operator[](std::size_t row) const { return Row::load(address(row)); }
    void set(std::size_t row, const Row& value) const { value.store(address(row)); }
    double* address(std::size_t row) const { return numbers_ + row * Row::width; }

private:
    double* numbers_;
};

/// Calls the action with zeros of the type of Lanes that suits the block size and the processor.
template <typename Action>
auto with_lanes(std::size_t block_size, const Action& action) {
    return dense::with_block_size(
        block_size, [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
            if constexpr (N == 1) {
                return action(Lanes<1, double>{});
            } else {
                return with_best_registers([&]<typename Register>(std::type_identity<Register>) {
                    return action(Lanes<N, Register>{});
                });
            }
        });
}

}  // namespace quarzel::solvers
