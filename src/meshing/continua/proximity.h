// The proximity function: the share of the rock matrix within a given distance of the fractures.
#pragma once

#include <array>
#include <optional>

namespace quarzel::meshing {

/// The blocks of matrix that the fractures leave between them.
struct MatrixBlocks {
    /// ONE-D, TWO-D, THRED: that many orthogonal sets of fractures. STANA, STANB, STANT: fits.
    enum class Shape { slabs, columns, boxes, standard_a, standard_b, standard_t };

    Shape shape = Shape::slabs;
    std::array<double, 3> spacing{};  // SHP, of each set of fractures, m
};

/// PROX; the distance is in metres.
double proximity(const MatrixBlocks& blocks, double distance);

/// Two distances that enclose the one sought.
struct Bracket {
    double lower, upper;
};

/// The distance at which the proximity function reaches `share`, if it does (INVER). The bracket is
/// widened upward as needed, and is left closed around the result.
std::optional<double> distance_holding(const MatrixBlocks& blocks, double share, Bracket& bracket);

}  // namespace quarzel::meshing
