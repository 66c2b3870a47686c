// Polynomials and whole powers.
#pragma once

#include <array>
#include <cstddef>

namespace quarzel::properties {

/// c[0] + c[1] x + c[2] x^2 + ...
template <std::size_t N>
constexpr double polynomial(double x, const std::array<double, N>& c) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i > 0; --i) sum = sum * x + c[i - 1];
    return sum;
}

/// The same, with the coefficients written in place.
template <typename... Higher>
constexpr double polynomial(double x, double constant, Higher... higher) {
    return polynomial(x, std::array<double, 1 + sizeof...(Higher)>{constant, higher...});
}

/// x^n for a whole n that is not negative; many times faster than std::pow.
constexpr double power(double x, int n) {
    double product = 1;
    for (; n > 0; n /= 2, x *= x) {
        if (n % 2 == 1) product *= x;
    }
    return product;
}

constexpr double square(double x) {
    return x * x;
}

constexpr double cube(double x) {
    return x * x * x;
}

}  // namespace quarzel::properties
