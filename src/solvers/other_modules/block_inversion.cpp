/*
 * Reduces the main-diagonal block of one element after another to the unit block, by Gauss-Jordan
 * row operations in place. A block with too small a determinant stops the loop with an exception,
 * when the elements before it are already changed.
 */
#include "solvers/other_modules/block_inversion.h"

#include <cmath>
#include <string>

#include "records/error.h"
#include "solvers/equations.h"
#include "solvers/output/solve_report.h"

namespace quarzel::solvers {
namespace {

constexpr double determinant_floor = 1e-25;

/// Gauss-Jordan elimination to a unit block. Returns the magnitude of the block's determinant.
double reduce_to_unit_block(const Equations& equations) {
    const Block own = equations.own();
    double determinant = 1;
    for (std::size_t j = 0; j < equations.count(); ++j) {
        // Successive exchanges leave the largest entry of the column, from row j down, as the
        // pivot.
        for (std::size_t i = j + 1; i < equations.count(); ++i) {
            if (std::abs(own(i, j)) > std::abs(own(j, j))) equations.exchange(i, j);
        }
        if (own(j, j) == 0) return 0;
        // Taken before the scaling makes the pivot 1. Exchanges only flip the sign, which the
        // magnitude drops: the rows (0, 2) and (4, 0) give 4 * 2 = 8.
        determinant *= std::abs(own(j, j));
        equations.scale(j, 1 / own(j, j));
        own(j, j) = 1;
        for (std::size_t i = 0; i < equations.count(); ++i) {
            if (i != j) equations.eliminate(i, j);
        }
    }
    return determinant;
}

}  // namespace

void invert_diagonal_blocks(BlockMatrix& matrix, std::span<double> right_hand_side, Printer& out) {
    for (std::size_t element = 0; element < matrix.rows(); ++element) {
        if (reduce_to_unit_block({matrix, right_hand_side, element}) <= determinant_floor) {
            print_zero_determinant(out);
            throw Error("the main-diagonal block of element " + std::to_string(element + 1) +
                        " cannot be inverted");
        }
    }
}

}  // namespace quarzel::solvers
