#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "records/printer.h"
#include "solvers/block_matrix.h"

namespace quarzel::solvers {

/// Natural logarithms of the factors of the rows and columns of a matrix.
struct ScalingLogarithms {
    std::vector<double> row;     // R
    std::vector<double> column;  // C
};

/// The scaling of Curtis and Reid (MC19A), which brings the entries near to a magnitude of 1: it
/// minimises the sum of (log|a| + row + column) squared over the entries that are not zero.
/// For an order or an index out of range it prints a message and returns nothing.
std::optional<ScalingLogarithms> find_scaling(std::size_t order, std::span<const Entry> entries,
                                              Printer& out);

}  // namespace quarzel::solvers
