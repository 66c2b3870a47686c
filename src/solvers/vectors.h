// Operations on the long vectors of a linear system.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <span>

namespace quarzel::solvers {

/// The inner product. Several partial sums keep each addition from waiting for the one before.
inline double dot(std::span<const double> x, std::span<const double> y) {
    constexpr std::size_t lanes = 8;
    std::array<double, lanes> sums{};
    std::size_t i = 0;
    for (; i + lanes <= x.size(); i += lanes) {
        for (std::size_t lane = 0; lane < lanes; ++lane) sums[lane] += x[i + lane] * y[i + lane];
    }
    double sum = std::accumulate(sums.begin(), sums.end(), 0.0);
    for (; i < x.size(); ++i) sum += x[i] * y[i];
    return sum;
}

inline double norm(std::span<const double> x) {
    return std::sqrt(dot(x, x));
}

/// y += factor x
inline void add_multiple(std::span<double> y, double factor, std::span<const double> x) {
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += factor * x[i];
}

inline void scale(std::span<double> x, double factor) {
    for (double& value : x) value *= factor;
}

inline bool all_finite(std::span<const double> x) {
    return std::ranges::all_of(x, [](double value) { return std::isfinite(value); });
}

}  // namespace quarzel::solvers
