#include "solvers/preprocessing.h"

#include <cmath>

#include "solvers/equations.h"

namespace quarzel::solvers {
namespace {

constexpr double combination_factor = 1.75;

/// Z2: an equation with a zero on the diagonal receives a multiple of the first that has none in
/// that column.
void combine(const Equations& equations) {
    const Block own = equations.own();
    for (std::size_t k = 0; k < equations.count(); ++k) {
        // The diagonal is tested again on each pass, so the search ends with the first equation
        // that helps. For rows (0, 2) and (3, 4), equation 0 gains 1.75 times equation 1 and its
        // diagonal becomes 5.25. If the whole column is zero, the diagonal stays zero.
        for (std::size_t other = 0; other < equations.count() && own(k, k) == 0; ++other) {
            if (own(other, k) != 0) equations.add_multiple(k, combination_factor, other);
        }
    }
}

/// Z3, Z4: each equation is divided by the coefficient of the largest magnitude that it or an
/// earlier equation has among those searched.
void normalise(const Equations& equations, Block searched, std::size_t columns) {
    // Kept across equations and with its sign. Rows (2, -4) and (1, 3) are both divided by -4, as
    // 3 does not exceed 4 in magnitude. Leading equations without a coefficient are left unscaled.
    double largest = 0;
    for (std::size_t k = 0; k < equations.count(); ++k) {
        for (std::size_t j = 0; j < columns; ++j) {
            if (std::abs(searched(k, j)) > std::abs(largest)) largest = searched(k, j);
        }
        if (largest != 0) equations.scale(k, 1 / largest);
    }
}

/// Eliminating by the stand-in would drown the other equations in multiples of this one.
bool usable_as_pivot(double value) {
    return std::abs(value) > diagonal_stand_in;
}

/// O1. Returns whether the block has become triangular.
bool eliminate_lower_half(const Equations& equations) {
    const Block own = equations.own();
    for (std::size_t j = 0; j < equations.count(); ++j) {
        // Equations change places only when the pivot is unusable, not whenever a larger one
        // exists.
        if (!usable_as_pivot(own(j, j))) {
            std::size_t best = j;
            for (std::size_t i = j + 1; i < equations.count(); ++i) {
                if (std::abs(own(i, j)) > std::abs(own(best, j))) best = i;
            }
            // Steps already made on earlier columns are not undone, so the block stays partly
            // eliminated.
            if (!usable_as_pivot(own(best, j))) return false;
            equations.exchange(j, best);
        }
        for (std::size_t i = j + 1; i < equations.count(); ++i) equations.eliminate(i, j);
    }
    return true;
}

/// O2
void eliminate_upper_half(const Equations& equations) {
    // Runs from the last column down to 1, and not at all for a single equation. In this order the
    // equation used for eliminating has already lost its entries to the right of the diagonal and
    // brings none back. It relies on the lower half being cleared and the pivots being usable.
    for (std::size_t j = equations.count(); j-- > 1;) {
        for (std::size_t i = 0; i < j; ++i) equations.eliminate(i, j);
    }
}

/// O3
void scale_to_minus_one(const Equations& equations) {
    for (std::size_t k = 0; k < equations.count(); ++k) {
        equations.scale(k, -1 / equations.own()(k, k));
        // Stored outright, because the product above may miss -1 by rounding.
        equations.own()(k, k) = -1;
    }
}

}  // namespace

std::size_t count_diagonal_zeros(const BlockMatrix& matrix) {
    std::size_t zeros = 0;
    for (std::size_t row = 0; row < matrix.rows(); ++row) {
        const ConstBlock own = matrix.diagonal(row);
        for (std::size_t k = 0; k < own.size; ++k) zeros += own(k, k) == 0 ? 1 : 0;
    }
    return zeros;
}

void replace_diagonal_zeros(BlockMatrix& matrix) {
    for (std::size_t row = 0; row < matrix.rows(); ++row) {
        const Block own = matrix.diagonal(row);
        for (std::size_t k = 0; k < own.size; ++k) {
            if (own(k, k) == 0) own(k, k) = diagonal_stand_in;
        }
    }
}

void preprocess(ZeroRepair repair, BlockMatrix& matrix, std::span<double> right_hand_side) {
    if (repair == ZeroRepair::none) return;
    if (repair == ZeroRepair::replace) return replace_diagonal_zeros(matrix);
    for (std::size_t element = 0; element < matrix.rows(); ++element) {
        const Equations equations(matrix, right_hand_side, element);
        // The two normalising repairs differ only in the columns searched. Both then go on to
        // combine, since scaling cannot remove a zero.
        if (repair == ZeroRepair::normalise_by_block) {
            normalise(equations, equations.own(), equations.count());
        } else if (repair == ZeroRepair::normalise_by_row) {
            normalise(equations, equations.all(), equations.columns());
        }
        combine(equations);
    }
}

void preprocess(Elimination elimination, BlockMatrix& matrix, std::span<double> right_hand_side) {
    if (elimination == Elimination::none) return;
    if (elimination == Elimination::normalise_by_row) {
        return preprocess(ZeroRepair::normalise_by_row, matrix, right_hand_side);
    }
    for (std::size_t element = 0; element < matrix.rows(); ++element) {
        const Equations equations(matrix, right_hand_side, element);
        // A singular block skips the later stages, which divide by its pivots; the other elements
        // are still treated.
        if (!eliminate_lower_half(equations)) continue;
        // Depends on the order of the enumerators. Normalising by row, the highest, has already
        // returned above.
        if (elimination >= Elimination::lower_and_upper) eliminate_upper_half(equations);
        if (elimination == Elimination::unit_diagonal) scale_to_minus_one(equations);
    }
}

bool elimination_is_unsafe(const SolverSettings& settings, std::size_t zeros, std::size_t order) {
    // Whole numbers avoid rounding, and exactly a fifth still passes: of 10 diagonal entries, 2
    // zeros are accepted and 3 are not. Only the repairs up to replace count here, as they do not
    // combine equations.
    const bool over_a_fifth = 5 * zeros > order;
    return settings.elimination != Elimination::none &&
           settings.zero_repair <= ZeroRepair::replace && over_a_fifth;
}

}  // namespace quarzel::solvers
