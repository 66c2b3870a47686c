// Gaussian elimination with unscaled partial pivoting (SLUD, SBS). The program does not call it:
// the solvers use DenseSystem, whose scaling suits rows that differ by many orders of magnitude.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quarzel::chemistry {

struct PlainFactors {
    std::vector<std::vector<double>> rows;  // the multipliers below the diagonal, U on and above it
    std::vector<std::size_t> pivots;        // the row exchanged with each row in turn
    int permutation_sign = 1;
};

/// The factors of a square matrix, or none when a pivot is zero.
std::optional<PlainFactors> factorise_plainly(std::vector<std::vector<double>> rows);

/// The solution for a right-hand side.
std::vector<double> substitute(const PlainFactors& factors, std::vector<double> values);

}  // namespace quarzel::chemistry
